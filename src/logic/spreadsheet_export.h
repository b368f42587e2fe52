#pragma once

#include "platform.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace tilvex {

class DatabaseHelper;

// How one export run ended. `message` is the text of the message bar that
// tells the user; it is empty only for PermissionRequestFailed, which ends
// the run without a message.
struct ExportOutcome {
    enum class Kind {
        PermissionRefused, // "Storage permission is required to export data."
        NoProfiles,        // "No profiles or data to export!"
        NoFolderChosen,    // "No directory selected."
        Exported,          // "Data exported successfully to " + the file's path
        Failed,            // "Error exporting data: " + the reason
        Cancelled,         // "Export cancelled."
        PermissionRequestFailed,
    };
    Kind kind;
    QString message;
    QString path; // the written file, for Exported; empty otherwise
};

namespace spreadsheet_export {

inline constexpr char16_t FileName[] = u"TilvexData.xlsx";
inline constexpr char16_t FolderDialogTitle[] = u"Select Directory to Save the File";
// The empty sheet that every workbook starts with.
inline constexpr char16_t FirstSheet[] = u"Sheet1";
inline constexpr char16_t SuccessPrefix[] = u"Data exported successfully to ";
inline constexpr char16_t ErrorPrefix[] = u"Error exporting data: ";

// The sheet that each distinct profile name (in order of first occurrence)
// is written to. A name that the workbook format accepts as a sheet name is
// kept exactly; "Sheet1" is the first sheet. Any other name is mapped, the
// same way on every run: each forbidden character ([ ] : * ? / \ and control
// characters) becomes "_", an apostrophe at either end becomes "_", a blank
// name becomes "Unnamed", the result is cut to 31 characters, and " (2)",
// " (3)", ... is added until it differs, ignoring letter case, from every
// other sheet name and from the reserved "History". The names kept exactly
// are settled first, so a mapped name never takes an allowed one's place.
QStringList sheetNamesFor(const QStringList& profileNames);

// The most characters (UTF-16 units) a cell holds; a longer text is cut to it.
inline constexpr qsizetype MaxCellText = 32767;

// Moves the finished file `from` to `to` in one step, replacing `to`; false
// (with errno set) when it cannot, e.g. across file systems (EXDEV).
using Rename = std::function<bool(const QString& from, const QString& to)>;
bool systemRename(const QString& from, const QString& to);

// Where the workbook is built: "tilvex-export-<pid>-XXXXXX" under the system's
// temporary folder. Folders of this form whose process has ended (a killed
// export) are removed when the next export starts, and so are folders of the
// form without a pid that have not changed for a day.
QString draftFolderTemplate();
void removeStaleDrafts();

} // namespace spreadsheet_export

class WorkbookDraft;

// One run of the export: every profile's entries to "TilvexData.xlsx" in a
// folder that the user picks, one sheet per distinct profile name after the
// empty "Sheet1".
//
// The workbook is built and encoded on a worker thread, with a read-only
// connection of its own to the ledger file, in a private temporary folder,
// before the folder dialog opens; the window's thread stays free meanwhile.
// Once a folder is chosen the file is renamed over "TilvexData.xlsx" (copied
// under a temporary name first across file systems, on a worker thread as
// well), so an earlier file is
// replaced only by a complete one, and a failed or cancelled run leaves no
// temporary file anywhere.
//
// The object lives on the window's thread; its signals come there. Nothing is
// thrown: every failure, including one thrown by a seam, is an outcome.
class ExportRun : public QObject {
    Q_OBJECT
public:
    ExportRun(DatabaseHelper& db, StoragePermission& permission, FolderPicker& picker, QObject* parent = nullptr);
    // Stops and waits for the worker, if it still runs.
    ~ExportRun() override;

    void setRename(spreadsheet_export::Rename rename) { _rename = std::move(rename); }
    // Asks for the permission and starts building. `finished` can come before
    // this returns (a refused permission, or a folder dialog that answers at once).
    void start();
    // Ends the run with "Export cancelled." as soon as the worker notices; nothing is written.
    void cancel() { _cancelled = true; }
    bool isRunning() const { return _started && !_ended; }

signals:
    // How much of the workbook is built, 0 to 1000; 1000 once it is complete,
    // right before the folder dialog opens.
    void progressed(int perMille);
    // Exactly once per started run.
    void finished(const ExportOutcome& outcome);

private:
    void _built();
    void _place(std::optional<QString> folder);
    void _placed(const QString& path);
    void _end(const ExportOutcome& outcome);

    DatabaseHelper& _db;
    StoragePermission& _permission;
    FolderPicker& _picker;
    spreadsheet_export::Rename _rename = spreadsheet_export::systemRename;
    std::shared_ptr<WorkbookDraft> _draft;
    std::optional<ExportOutcome> _buildOutcome; // set by the worker when the build ended early
    std::optional<QString> _placeFailure;       // set by the worker that places the file
    std::thread _worker;                        // builds the workbook, later places the file; joined on this thread
    std::atomic<bool> _cancelled{false};
    bool _started = false;
    bool _ended = false;
};

} // namespace tilvex
