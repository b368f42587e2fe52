#pragma once

// The longest time the event loop of the calling thread went without a turn,
// as the window would feel it: a precise 1 ms timer fires at each turn that is
// due, and the widest gap between two firings, less the 1 ms, is kept. (A
// zero-interval timer would spin a core and slow the work it watches.)
// Header-only: two benchmarks share it.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace tilvex::bench {

class StallMeter {
public:
    StallMeter()
    {
        _tick.setInterval(1);
        _tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_tick, &QTimer::timeout, [this] {
            const qint64 now = _clock.nsecsElapsed();
            if (now - _last > _longest)
                _longest = now - _last;
            _last = now;
        });
    }

    // Runs the event loop from `start` until `done` says so, and gives the
    // longest gap between turns in milliseconds. `start` runs inside the
    // loop, so the time it takes on this thread counts too.
    double measure(const std::function<void()>& start, const std::function<bool()>& done)
    {
        QEventLoop loop;
        QTimer check;
        check.setInterval(1);
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        _longest = 0;
        _clock.start();
        _last = 0;
        _tick.start();
        check.start();
        QTimer::singleShot(0, &loop, start);
        loop.exec();
        _tick.stop();
        return std::max(0.0, double(_longest) / 1e6 - 1.0);
    }

private:
    QTimer _tick;
    QElapsedTimer _clock;
    qint64 _last = 0;
    qint64 _longest = 0;
};

} // namespace tilvex::bench
