#pragma once

#include <QObject>
#include <QTimer>

namespace tilvex {

// Tells when work the window waits for has run longer than DelayMs, so that
// a busy indicator shows only for waits a user notices.
class BusyClock : public QObject {
    Q_OBJECT
public:
    static constexpr int DelayMs = 300;

    explicit BusyClock(QObject* parent = nullptr);
    // Whether the work is under way now: starts the clock, or stops it and forgets it ran long.
    void note(bool working);
    // The work under way has run longer than DelayMs.
    bool ranLong() const { return _ranLong; }

signals:
    // ranLong() became true.
    void elapsed();

private:
    QTimer _timer;
    bool _ranLong = false;
};

} // namespace tilvex
