#include "spreadsheet_export.h"

#include "database_helper.h"

#include <QFileInfo>
#include <QPointer>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tilvex {

namespace {

// Every worker thread of every run, counted and kept until joined, so that the
// program's end can wait for them.
struct Workers {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    std::vector<std::thread> threads; // joinable; those of ended workers are joined later
};

// Never destroyed: a worker left to end by itself may still count down while the program goes.
Workers& workers()
{
    static auto* const all = new Workers;
    return *all;
}

} // namespace

struct ExportRun::Job {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    ExportRun* owner = nullptr; // guarded by `mutex`: the run, until it goes

    // Calls `step` with the run on the run's thread, from its event loop; does
    // nothing when the run has gone by then (its queued calls go with it).
    template<typename Step> void handOver(Step step)
    {
        const std::lock_guard lock(mutex);
        if (owner)
            QMetaObject::invokeMethod(
                owner, [run = owner, step = std::move(step)] { step(*run); }, Qt::QueuedConnection);
    }
};

ExportRun::ExportRun(DatabaseHelper& db, StoragePermission& permission, FolderPicker& picker, QObject* parent)
    : QObject(parent)
    , _db(db)
    , _permission(permission)
    , _picker(picker)
    , _job(std::make_shared<Job>())
{
    _job->owner = this;
}

ExportRun::~ExportRun()
{
    {
        const std::lock_guard lock(_job->mutex);
        _job->owner = nullptr;
    }
    _job->cancelled = true;
    // A worker still holds the draft: its folder goes now, the draft with the worker.
    // Otherwise the draft goes with this object.
    if (_working)
        WorkbookDraft::removeFolder(_draftFolder);
}

bool ExportRun::waitForWorkers(std::chrono::milliseconds timeout)
{
    Workers& all = workers();
    std::unique_lock lock(all.mutex);
    if (!all.ended.wait_for(lock, timeout, [&] { return all.running == 0; }))
        return false;
    // Every one has counted down and only has its thread to leave.
    std::vector<std::thread> threads = std::exchange(all.threads, {});
    lock.unlock();
    for (std::thread& thread : threads)
        thread.join();
    return true;
}

bool ExportRun::_startWorker(std::function<void()> work)
{
    Workers& all = workers();
    const std::lock_guard lock(all.mutex);
    try {
        all.threads.emplace_back([work = std::move(work)]() mutable {
            work();
            work = nullptr; // what it holds, the draft among it, goes before the count does
            Workers& all = workers();
            {
                const std::lock_guard lock(all.mutex);
                --all.running;
            }
            all.ended.notify_all();
        });
    } catch (const std::system_error&) {
        return false;
    }
    ++all.running;
    _working = true;
    return true;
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

    _draft = std::make_shared<WorkbookDraft>(_job->cancelled, [job = _job](int perMille) {
        job->handOver([perMille](ExportRun& run) {
            if (!run._ended)
                emit run.progressed(perMille);
        });
    });
    // Made here, so that the folder is known to this thread before any worker writes there.
    if (const auto failure = _draft->create()) {
        _end(_failed(failure->reason));
        return;
    }
    _draftFolder = _draft->folder();
    const QString path = _db.filePath();
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).path();
    const bool started = _startWorker([job = _job, draft = _draft, folder] {
        const std::optional<ExportOutcome> early = [&]() -> std::optional<ExportOutcome> {
            // The worker's own read-only connection: the window's stays on its thread.
            DatabaseHelper reader([folder] { return folder; }, DatabaseHelper::Access::ReadOnly);
            const RowList profiles = reader.getProfiles();
            if (profiles.isEmpty())
                return ExportOutcome{ExportOutcome::Kind::NoProfiles, tr("No profiles or data to export!"), {}};
            std::optional<WorkbookDraft::Failure> failure = draft->build(reader, profiles);
            if (!failure && !job->cancelled)
                failure = draft->encode();
            if (!failure)
                return std::nullopt;
            draft->discard();
            return _failed(failure->reason);
        }();
        job->handOver([early](ExportRun& run) { run._built(early); });
    });
    if (!started)
        _end(_failed(tr("no thread could be started")));
}

void ExportRun::cancel()
{
    if (!isRunning())
        return;
    _job->cancelled = true;
    _end({ExportOutcome::Kind::Cancelled, tr("Export cancelled."), {}});
}

void ExportRun::_built(const std::optional<ExportOutcome>& early)
{
    _working = false;
    if (_ended)
        return;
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
    const bool started = _startWorker([job = _job, draft = _draft, path, rename = _rename] {
        std::optional<QString> failure;
        if (const auto failed = draft->placeAt(path, rename))
            failure = failed->reason;
        job->handOver([path, failure](ExportRun& run) { run._placed(path, failure); });
    });
    if (!started)
        _end(_failed(tr("no thread could be started")));
}

void ExportRun::_placed(const QString& path, const std::optional<QString>& failure)
{
    _working = false;
    if (_ended)
        return;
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
    // A worker may still write into the draft's folder: nothing of it is wanted any more.
    if (_working)
        WorkbookDraft::removeFolder(_draftFolder);
    else if (_draft)
        _draft->discard();
    emit finished(outcome);
}

} // namespace tilvex
