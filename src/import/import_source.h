#pragma once

#include "expected.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stop_token>

namespace tilvex::import {

// One record of a file: its fields, and the 1-based line of the file where it starts
// (a workbook's row number).
struct SourceRecord {
    qint64 line = 0;
    QStringList fields;
};

// One table of a file: a CSV file has one; a workbook one per sheet to import.
struct SourceTable {
    QString name;            // the sheet's name; empty for a CSV file
    QStringList header;      // the header row's fields
    qint64 headerLine = 0;   // where the header stands (1-based); lines above it are a preamble, skipped
    qint64 recordCount = -1; // records below the header when known cheaply, else -1
};

// A file opened for import: what it is and how it is read. Opening reads enough
// of it to detect the encoding (UTF-8 with or without a BOM, UTF-16 with a BOM,
// else Windows-1252), the delimiter (, ; tab |) and the header row; it never holds
// the whole file. Used by one thread at a time (the pipeline's worker); it owns
// no thread and touches no QObject.
class ImportSource {
public:
    enum class Kind {
        Csv,
        // Every sheet but "Sheet1" and header-only ones starts ID, Type, Amount, Notes, Date.
        OwnWorkbook,
        // Any other xlsx: read from its first sheet, as a CSV file would be.
        Workbook,
    };

    // The largest file taken, in bytes (2 GiB).
    static constexpr qint64 MaxFileSize = qint64(2) << 30;

    virtual ~ImportSource();
    ImportSource(const ImportSource&) = delete;
    ImportSource& operator=(const ImportSource&) = delete;

    // Refusals are texts for the user: "This file is too large to import" (over
    // MaxFileSize), an empty file, a binary file, a file that is not a valid xlsx,
    // one that cannot be read.
    static Expected<std::unique_ptr<ImportSource>> open(const QString& path);

    Kind kind() const { return _kind; }
    // OwnWorkbook: the sheets to import; else one table.
    QList<SourceTable> tables() const { return _tables; }
    // For the summary, e.g. "UTF-8", "UTF-8 with BOM", "Windows-1252"; "xlsx" for a workbook.
    QString encodingName() const { return _encodingName; }

    // Streams table `index`'s records below its header, in file order, on the
    // calling thread. `receive` gives false to stop; so does `stop`. `onProgress`,
    // when given, hears the share of the table read (0..1) now and then. Fails with
    // a text for the user when the file cannot be read any more (vanished, damaged),
    // naming the line where it can.
    virtual Expected<void> read(int index, const std::function<bool(const SourceRecord&)>& receive,
                                const std::stop_token& stop = {},
                                const std::function<void(double)>& onProgress = {}) const = 0;

protected:
    ImportSource(Kind kind, QList<SourceTable> tables, QString encodingName);

private:
    Kind _kind;
    QList<SourceTable> _tables;
    QString _encodingName;
};

} // namespace tilvex::import
