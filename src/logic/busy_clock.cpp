/*
 * A single-shot timer started by note(true) marks the work as long when it fires; note(false)
 * stops it and clears the mark.
 */
#include "busy_clock.h"

namespace tilvex {

BusyClock::BusyClock(QObject* parent)
    : QObject(parent)
{
    _timer.setSingleShot(true);
    _timer.setInterval(DelayMs);
    connect(&_timer, &QTimer::timeout, this, [this] {
        _ranLong = true;
        emit elapsed();
    });
}

void BusyClock::note(bool working)
{
    if (!working) {
        _timer.stop();
        _ranLong = false;
    } else if (!_timer.isActive() && !_ranLong) {
        _timer.start();
    }
}

} // namespace tilvex
