#pragma once

#include "import_source.h"
#include "text_encoding.h"

#include <QFile>

namespace tilvex::import {

// A CSV (or TSV, or other delimited text) file: one table, read in chunks.
class CsvSource final : public ImportSource {
public:
    // Reads the start of the open `file` (positioned at 0) to detect the encoding,
    // the delimiter and the header; reads the rest once to check that it is UTF-8
    // when it has no BOM. `path` is where read() opens the file again.
    static Expected<std::unique_ptr<ImportSource>> open(const QString& path, QFile& file);

    Expected<void> read(int index, const std::function<bool(const SourceRecord&)>& receive,
                        const std::stop_token& stop = {},
                        const std::function<void(double)>& onProgress = {}) const override;

private:
    struct Layout;
    CsvSource(const QString& path, TextEncoding encoding, const Layout& layout);

    QString _path;
    TextEncoding _encoding;
    char _delimiter;
    qint64 _headerIndex; // the header's place among the file's records (0-based)
};

} // namespace tilvex::import
