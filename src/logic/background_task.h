#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

namespace tilvex {

// One function at a time on a thread of its own, its result handed back to the
// thread that made the task: the owner's, which runs an event loop.
//
// Made, started and destroyed on that one thread. `done` runs there, from the
// event loop (or from wait()), after the function has returned and its thread
// has been joined; it may start the next function. It never runs once the task
// is destroyed: destroying the task asks the function to stop, through the
// std::stop_token it takes if it takes one, and waits for it to return. So
// anything the function points at only has to outlive the task.
//
// The function must not throw (on its thread that would end the program);
// a failure is part of its result.
class BackgroundTask {
public:
    BackgroundTask() = default;
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Runs `work()` or `work(std::stop_token)` on a new thread, then `done(result)`
    // here. Starts nothing and answers false while an earlier function has not been
    // handed over yet.
    template<typename Work, typename Done> bool start(Work work, Done done)
    {
        using Result = std::decay_t<decltype(_call(work, std::stop_token()))>;
        static_assert(!std::is_void_v<Result>, "the function gives a result, which `done` takes");
        // Written on the worker thread, read here after the join.
        auto result = std::make_shared<std::optional<Result>>();
        return _start([work = std::move(work),
                       result](std::stop_token stop) mutable { result->emplace(_call(work, std::move(stop))); },
                      [done = std::move(done), result]() mutable { done(std::move(**result)); });
    }

    // From start() until `done` has been called.
    bool isRunning() const { return _thread.joinable(); }
    // Asks the running function to stop, through its std::stop_token; `done` still
    // runs with whatever it gives. Does nothing when no function runs.
    void requestStop() { _thread.request_stop(); }
    // Blocks until the running function returns and calls its `done` now; the
    // queued hand-over then does nothing. Does nothing when no function runs.
    void wait() { _finish(_run); }

private:
    template<typename Work> static decltype(auto) _call(Work& work, std::stop_token stop)
    {
        if constexpr (std::is_invocable_v<Work&, std::stop_token>)
            return work(std::move(stop));
        else
            return work();
    }

    bool _start(std::function<void(std::stop_token)> work, std::function<void()> done);
    // Hands run number `run` over, unless it was handed over already.
    void _finish(quint64 run);

    // The queued hand-overs are addressed to it: they come on its thread, and one
    // still on its way when the task goes is dropped with it.
    QObject _receiver;
    std::function<void()> _done;
    quint64 _run = 0; // counts the starts; a hand-over names the run it ends
    std::jthread _thread;
};

// Looks at `stop` once every 4,096 rows: often enough that a stop ends a pass over
// a million rows within milliseconds, rarely enough to cost nothing. Once it has
// seen the stop, it answers true for every row.
class StopCheck {
public:
    explicit StopCheck(std::stop_token stop)
        : _stop(std::move(stop))
    {
    }
    bool operator()()
    {
        if (!_stopped && (++_rows & 4095) == 0)
            _stopped = _stop.stop_requested();
        return _stopped;
    }
    bool stopped() const { return _stopped; }
    const std::stop_token& token() const { return _stop; }

private:
    std::stop_token _stop;
    quint32 _rows = 0;
    bool _stopped = false;
};

} // namespace tilvex
