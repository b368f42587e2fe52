#include "background_task.h"

namespace tilvex {

BackgroundTask::~BackgroundTask()
{
    // Before the receiver goes: the worker may still be posting to it.
    if (_thread.joinable()) {
        _thread.request_stop();
        _thread.join();
    }
}

bool BackgroundTask::_start(std::function<void(std::stop_token)> work, std::function<void()> done)
{
    if (_thread.joinable())
        return false;
    _done = std::move(done);
    const quint64 run = ++_run;
    _thread = std::jthread([this, run, work = std::move(work)](std::stop_token stop) mutable {
        work(std::move(stop));
        QMetaObject::invokeMethod(
            &_receiver, [this, run] { _finish(run); }, Qt::QueuedConnection);
    });
    return true;
}

void BackgroundTask::_finish(quint64 run)
{
    // A hand-over that wait() has done already, possibly with a later run started since.
    if (run != _run || !_thread.joinable())
        return;
    _thread.join();
    // Moved out first: `done` may start the next run, which sets a new one.
    const std::function<void()> done = std::exchange(_done, {});
    done();
}

} // namespace tilvex
