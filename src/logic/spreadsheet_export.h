#pragma once

#include "platform.h"
#include "workbook_draft.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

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

} // namespace spreadsheet_export

// One run of the export: every profile's entries to "TilvexData.xlsx" in a
// folder that the user picks, one sheet per distinct profile name after the
// empty "Sheet1" (see WorkbookDraft and sheetNamesFor).
//
// The workbook is built and encoded on a worker thread, with a read-only
// connection of its own to the ledger file that reads in short transactions, so
// a save goes through meanwhile; in a private temporary folder, before the
// folder dialog opens; the window's thread stays free meanwhile. Once a folder
// is chosen the file is renamed over "TilvexData.xlsx" (copied under a temporary
// name first across file systems, on a worker thread as well), so an earlier
// file is replaced only by a complete one, and a failed or cancelled run leaves
// no temporary file anywhere.
//
// A cancelled or destroyed run ends at once: its draft folder is removed there
// and then, and a worker still busy (the writer's encoding cannot be stopped) is
// left to end by itself; what it still makes goes with the folder, and nothing
// of it reaches the run any more. waitForWorkers tells when all such workers
// have ended.
//
// The object lives on the window's thread; its signals come there. Nothing is
// thrown: every failure, including one thrown by a seam, is an outcome.
class ExportRun : public QObject {
    Q_OBJECT
public:
    ExportRun(DatabaseHelper& db, StoragePermission& permission, FolderPicker& picker, QObject* parent = nullptr);
    // Cancels the run if it still goes on; never waits for its worker.
    ~ExportRun() override;

    void setRename(spreadsheet_export::Rename rename) { _rename = std::move(rename); }
    // Asks for the permission and starts building. `finished` can come before
    // this returns (a refused permission, or a folder dialog that answers at once).
    void start();
    // Ends a running run with "Export cancelled." before it returns; nothing is written.
    void cancel();
    bool isRunning() const { return _started && !_ended; }

    // Waits until no worker of any run is left, `timeout` at most; true when none is.
    // A program about to end asks, so that no worker runs while it goes.
    static bool waitForWorkers(std::chrono::milliseconds timeout);

signals:
    // How much of the workbook is built, 0 to 1000; 1000 once it is complete,
    // right before the folder dialog opens.
    void progressed(int perMille);
    // Exactly once per started run.
    void finished(const tilvex::ExportOutcome& outcome);

private:
    // What the run and its worker share; outlives the run while a worker holds it.
    struct Job;
    // Runs `work` on a worker thread; false when no thread could be had.
    bool _startWorker(std::function<void()> work);
    // `early` is how the build ended when it ended without a workbook.
    void _built(const std::optional<ExportOutcome>& early);
    void _place(const std::optional<QString>& folder);
    void _placed(const QString& path, const std::optional<QString>& failure);
    void _end(const ExportOutcome& outcome);
    static ExportOutcome _failed(const QString& reason);

    DatabaseHelper& _db;
    StoragePermission& _permission;
    FolderPicker& _picker;
    spreadsheet_export::Rename _rename = spreadsheet_export::systemRename;
    std::shared_ptr<Job> _job;
    std::shared_ptr<WorkbookDraft> _draft; // shared with the worker while it runs
    QString _draftFolder;                  // the draft's, known before any worker runs
    bool _working = false;                 // a worker holds the draft
    bool _started = false;
    bool _ended = false;
};

} // namespace tilvex
