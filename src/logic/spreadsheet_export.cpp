#include "spreadsheet_export.h"

#include "database_helper.h"

#include <QPointer>

#include <exception>
#include <system_error>
#include <utility>

namespace tilvex {

ExportRun::ExportRun(DatabaseHelper& db, StoragePermission& permission, FolderPicker& picker, QObject* parent)
    : QObject(parent)
    , _db(db)
    , _permission(permission)
    , _picker(picker)
{
    _progress.setInterval(ProgressIntervalMs);
    connect(&_progress, &QTimer::timeout, this, &ExportRun::_showProgress);
}

ExportRun::~ExportRun()
{
    // A worker still on its way writes into a folder that is gone: it fails or
    // its files go with the folder. It still has to see the stop (_worker's end).
    if (_worker.isRunning())
        WorkbookDraft::removeFolder(_draftFolder);
}

ExportOutcome ExportRun::_failed(const QString& reason)
{
    return {ExportOutcome::Kind::Failed, tr("Error exporting data: %1").arg(reason), {}};
}

void ExportRun::start()
{
    _started = true;
    // A permission request that fails is not an export error: the run ends without a message.
    bool granted = false;
    try {
        granted = _permission.request();
    } catch (...) {
        _end({ExportOutcome::Kind::PermissionRequestFailed, {}, {}});
        return;
    }
    if (!granted) {
        _end({ExportOutcome::Kind::PermissionRefused, tr("Storage permission is required to export data."), {}});
        return;
    }

    _draft = std::make_shared<WorkbookDraft>([built = _builtPerMille](int perMille) { built->store(perMille); });
    // Made here, so that the folder is known to this thread before any worker writes there.
    if (const auto failure = _draft->create()) {
        _end(_failed(failure->reason));
        return;
    }
    _draftFolder = _draft->folder();
    const QString folder = _db.folder();
    try {
        _worker.start(
            [draft = _draft, folder](const std::stop_token& stop) -> std::optional<ExportOutcome> {
                // The worker's own read-only connection: the window's stays on its thread.
                DatabaseHelper reader = DatabaseHelper::readerOn(folder);
                const RowList profiles = reader.getProfiles();
                if (profiles.isEmpty())
                    return ExportOutcome{ExportOutcome::Kind::NoProfiles, tr("No profiles or data to export!"), {}};
                std::optional<WorkbookDraft::Failure> failure = draft->build(reader, profiles, stop);
                if (!failure && !stop.stop_requested())
                    failure = draft->encode();
                if (!failure)
                    return std::nullopt;
                // Here rather than where the draft goes: a workbook still open is encoded on closing.
                draft->discard();
                return _failed(failure->reason);
            },
            [this](const std::optional<ExportOutcome>& early) { _built(early); });
    } catch (const std::system_error&) {
        _end(_failed(tr("no thread could be started")));
        return;
    }
    _progress.start();
}

void ExportRun::cancel()
{
    if (!isRunning())
        return;
    _worker.requestStop();
    _end({ExportOutcome::Kind::Cancelled, tr("Export cancelled."), {}});
}

void ExportRun::_showProgress()
{
    const int perMille = _builtPerMille->load();
    if (perMille >= 0 && perMille != _shownPerMille)
        emit progressed(_shownPerMille = perMille);
}

void ExportRun::_built(const std::optional<ExportOutcome>& early)
{
    // Cancelled meanwhile: the worker was all that was left of the run.
    if (_ended) {
        emit idle();
        return;
    }
    _progress.stop();
    if (early) {
        _end(*early);
        return;
    }
    emit progressed(1000);
    try {
        // The dialog may answer after the run is gone (destroyed while it was open).
        _picker.pickFolder(tr("Select Directory to Save the File"),
                           [run = QPointer<ExportRun>(this)](const std::optional<QString>& folder) {
                               if (run)
                                   run->_place(folder);
                           });
    } catch (const std::exception& e) {
        _end(_failed(QString::fromUtf8(e.what())));
    } catch (...) {
        _end(_failed(tr("unknown error")));
    }
}

void ExportRun::_place(const std::optional<QString>& folder)
{
    // Cancelled while the dialog was open: the answer comes too late.
    if (_ended)
        return;
    // An empty answer names no folder; joined, it would point at the file system's root.
    if (!folder || folder->isEmpty()) {
        _end({ExportOutcome::Kind::NoFolderChosen, tr("No directory selected."), {}});
        return;
    }
    const QString path = *folder + u'/' + QString::fromUtf16(spreadsheet_export::FileName);
    // Across file systems the file is copied, which takes a while: off the window's thread too.
    try {
        _worker.start(
            [draft = _draft, path, rename = _rename](const std::stop_token& stop) -> std::optional<QString> {
                if (const auto failed = draft->placeAt(path, rename, stop))
                    return failed->reason;
                return std::nullopt;
            },
            [this, path](const std::optional<QString>& failure) { _placed(path, failure); });
    } catch (const std::system_error&) {
        _end(_failed(tr("no thread could be started")));
    }
}

void ExportRun::_placed(const QString& path, const std::optional<QString>& failure)
{
    if (_ended) {
        emit idle();
        return;
    }
    if (failure) {
        _end(_failed(*failure));
        return;
    }
    QString message = tr("Data exported successfully to %1").arg(path);
    if (const int cut = _draft->cutCells(); cut == 1)
        message += tr(" (1 cell cut to 32,767 characters)");
    else if (cut > 1)
        message += tr(" (%1 cells cut to 32,767 characters)").arg(cut);
    _end({ExportOutcome::Kind::Exported, message, path});
}

void ExportRun::_end(const ExportOutcome& outcome)
{
    // Hands the outcome over once; anything later is ignored.
    if (std::exchange(_ended, true))
        return;
    _progress.stop();
    const bool working = _worker.isRunning();
    // A worker may still write into the draft's folder: nothing of it is wanted any more.
    if (working)
        WorkbookDraft::removeFolder(_draftFolder);
    else if (_draft)
        _draft->discard();
    // A receiver of `finished` may destroy the run.
    const QPointer<ExportRun> alive(this);
    emit finished(outcome);
    if (alive && !working)
        emit idle();
}

} // namespace tilvex
