#pragma once

#include "background_task.h"
#include "platform.h"
#include "workbook_draft.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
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
// The workbook is built and encoded on the run's worker thread, with a
// read-only connection of its own to the ledger file that reads in short
// transactions, so a save goes through meanwhile; in a private temporary
// folder, before the folder dialog opens; the window's thread stays free
// meanwhile. Once a folder is chosen the file is renamed over
// "TilvexData.xlsx" (copied under a temporary name first across file systems,
// on the worker as well), so an earlier file is replaced only by a complete
// one, and a failed or cancelled run leaves no temporary file anywhere.
//
// The worker works on plain values and the draft alone, and hands each step's
// result back through the run's event loop (BackgroundTask); how far the build
// has come is looked at from here. A cancelled run ends at once for the user:
// its draft folder is removed there and then, and its worker is asked to stop;
// what the worker still makes goes with the folder. The worker, however, only
// ends once it sees the stop, and the writer's encoding cannot be stopped:
// idle() tells when it has. The run owns its worker: destroying the run stops
// the worker and waits for it, so a run is best destroyed once idle, and
// otherwise by an owner that may wait (the program's end).
//
// The object lives on the window's thread; its signals come there. Nothing is
// thrown: every failure, including one thrown by a seam, is an outcome.
class ExportRun : public QObject {
    Q_OBJECT
public:
    // How often the build's progress is looked at while it runs, in milliseconds.
    static constexpr int ProgressIntervalMs = 50;

    ExportRun(DatabaseHelper& db, StoragePermission& permission, FolderPicker& picker, QObject* parent = nullptr);
    // Removes the draft folder of a run still going, without `finished`; then
    // stops the worker and waits for it.
    ~ExportRun() override;

    void setRename(spreadsheet_export::Rename rename) { _rename = std::move(rename); }
    // Asks for the permission and starts building. `finished` can come before
    // this returns (a refused permission, or a folder dialog that answers at once).
    void start();
    // Ends a running run with "Export cancelled." before it returns; nothing is written.
    void cancel();
    bool isRunning() const { return _started && !_ended; }

signals:
    // How much of the workbook is built, 0 to 1000; 1000 once it is complete,
    // right before the folder dialog opens.
    void progressed(int perMille);
    // Exactly once per started run.
    void finished(const tilvex::ExportOutcome& outcome);
    // Once per started run, at or after `finished`: the worker has ended too, and
    // the run may go without waiting.
    void idle();

private:
    // `early` is how the build ended when it ended without a workbook.
    void _built(const std::optional<ExportOutcome>& early);
    void _place(const std::optional<QString>& folder);
    void _placed(const QString& path, const std::optional<QString>& failure);
    void _showProgress();
    void _end(const ExportOutcome& outcome);
    static ExportOutcome _failed(const QString& reason);

    DatabaseHelper& _db;
    StoragePermission& _permission;
    FolderPicker& _picker;
    spreadsheet_export::Rename _rename = spreadsheet_export::systemRename;
    std::shared_ptr<WorkbookDraft> _draft; // shared with the worker while it runs
    QString _draftFolder;                  // the draft's, known before any worker runs
    // Written by the worker as the build goes on (-1 before), read here on a timer.
    std::shared_ptr<std::atomic<int>> _builtPerMille = std::make_shared<std::atomic<int>>(-1);
    int _shownPerMille = -1;
    QTimer _progress;
    bool _started = false;
    bool _ended = false;
    BackgroundTask _worker; // goes first: stopped and joined before the rest
};

} // namespace tilvex
