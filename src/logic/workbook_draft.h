#pragma once

#include "record.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

class QTemporaryDir;
struct lxw_workbook;
struct lxw_worksheet;

namespace tilvex {

class DatabaseHelper;

namespace spreadsheet_export {

// The header row of every block, which the import knows its own workbook by. Never
// translated: the workbook is read by other programs, and its rows hold the stored
// texts ("Cash In", the timestamp text) in any language.
inline constexpr std::array<const char*, 5> Header = {"ID", "Type", "Amount", "Notes", "Date"};

// The most characters (UTF-16 units) a cell holds; a longer text is cut to it.
inline constexpr qsizetype MaxCellText = 32767;

// Moves the finished file `from` to `to` in one step, replacing `to`, and makes
// the move durable; false (with errno set) when it cannot, e.g. across file
// systems (EXDEV).
using Rename = std::function<bool(const QString& from, const QString& to)>;
// durable_file::rename: the rename, then a sync of the folder of `to`.
bool systemRename(const QString& from, const QString& to);

// Where the workbook is built: "tilvex-export-<pid>-XXXXXX" under the system's
// temporary folder. Folders of this form whose process has ended (a killed
// export) are removed when the next export starts, and so are folders of the
// form without a pid that have not changed for a day.
QString draftFolderTemplate();
void removeStaleDrafts();

} // namespace spreadsheet_export

// The workbook being built, in a private temporary folder that goes away,
// with everything in it, when the draft is discarded or destroyed: every
// profile's entries, one sheet per distinct profile name after the empty
// "Sheet1", each profile's block a header row and its entries.
//
// Used by one thread at a time: made on the owner's thread, built and placed on
// a worker thread, discarded by whichever holds it last. Only its folder, known
// from the start, may be removed from another thread meanwhile (removeFolder):
// the steps still running then fail or write into files that are gone. Nothing is
// thrown: a failed step gives its reason.
class WorkbookDraft {
    Q_DECLARE_TR_FUNCTIONS(tilvex::WorkbookDraft)
public:
    // A failed step; `reason` follows "Error exporting data: " in the user's message.
    struct Failure {
        QString reason;
    };

    // `progressed` gets how much is built, 0 to 1000, on the building thread.
    explicit WorkbookDraft(std::function<void(int perMille)> progressed);
    ~WorkbookDraft();
    WorkbookDraft(const WorkbookDraft&) = delete;
    WorkbookDraft& operator=(const WorkbookDraft&) = delete;

    // Makes the draft's private folder and the blank workbook with its empty "Sheet1".
    std::optional<Failure> create();
    // The folder made by create(), empty before.
    QString folder() const { return _folder; }
    // Removes `folder` with everything in it, also while a worker still writes there
    // (a file it makes meanwhile goes too); safe from any thread.
    static void removeFolder(const QString& folder);

    // Every profile's block, after create(). Reads the entries in parts, each in a
    // short read transaction of its own (see DatabaseHelper::getTransactionsInParts),
    // and lets each part go once written; `stop` is looked at between parts and
    // every 1,024 rows. One read serves every sheet, each row going to its
    // profile's block; only profiles that share a sheet with an earlier one wait for a
    // later read, since a sheet's rows are written in order, block after block.
    std::optional<Failure> build(DatabaseHelper& db, const RowList& profiles, const std::stop_token& stop);
    // Encodes the workbook into the draft's file; the draft is complete after it.
    // The writer cannot be stopped on its way.
    std::optional<Failure> encode();
    // Puts the encoded file at `path`, replacing an earlier file in one rename, or,
    // where `rename` cannot, in a copy that is renamed over it once complete. Once
    // `stop` is requested it places nothing (the copy looks every mebibyte).
    std::optional<Failure> placeAt(const QString& path, const spreadsheet_export::Rename& rename,
                                   const std::stop_token& stop) const;
    // Drops the workbook and its folder; safe to call more than once.
    void discard();
    // Text cells cut to MaxCellText.
    int cutCells() const { return _cutCells; }

private:
    // One sheet of the workbook and the row where its next block starts.
    struct Sheet;
    // The blocks that one read fills: one profile's per sheet at most.
    struct Round;

    std::optional<Failure> _appendHeader(Sheet& sheet);
    // Each entry to the block of its profile in `round`.
    std::optional<Failure> _appendRows(Round& round, const RowList& entries, const std::stop_token& stop);
    void _progress(double done);
    // Row and column are 0-based.
    std::optional<Failure> _write(Sheet& sheet, std::uint32_t row, std::uint16_t column, const ValueView& value);
    QString _filePath() const;

    std::function<void(int)> _progressed;
    int _perMille = -1;
    std::unique_ptr<QTemporaryDir> _dir;
    QString _folder;
    QByteArray _tmpdir; // the writer keeps a pointer to it until the workbook is closed
    lxw_workbook* _workbook = nullptr;
    lxw_worksheet* _firstSheet = nullptr;
    std::string _text; // reused for every text cell: the writer wants NUL-terminated text
    int _cutCells = 0;
};

} // namespace tilvex
