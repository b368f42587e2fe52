/*
 * Checks BackgroundTask. start runs a function on another thread and later calls the receiver on
 * the owner's thread with its result. start returns false while a run is active, but can be called
 * again from inside the receiver. wait blocks until the run ends and calls the receiver at once,
 * without a second, queued call later. Destroying the task requests a stop through the function's
 * stop_token, waits for the function to return, and never calls the receiver.
 */
#include "background_task.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace tilvex;

class TestBackgroundTask : public QObject {
    Q_OBJECT

private slots:
    void handsTheResultOverOnTheOwnersThread();
    void runsOneFunctionAtATime();
    void waitHandsOverAtOnceAndOnlyOnce();
    void destroyingTheTaskStopsTheFunctionAndDropsItsResult();
};

void TestBackgroundTask::handsTheResultOverOnTheOwnersThread()
{
    BackgroundTask task;
    QThread* worker = nullptr;
    QThread* handedOn = nullptr;
    int result = 0;
    QVERIFY(task.start(
        [&] {
            worker = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            handedOn = QThread::currentThread();
            result = value;
        }));
    // The task already reports running before any result has arrived.
    QVERIFY(task.isRunning());
    QVERIFY(QTest::qWaitFor([&] { return result != 0; }));
    QCOMPARE(result, 42);
    QVERIFY(worker != QThread::currentThread());
    QCOMPARE(handedOn, QThread::currentThread());
    QVERIFY(!task.isRunning());
}

void TestBackgroundTask::runsOneFunctionAtATime()
{
    BackgroundTask task;
    QSemaphore release;
    QStringList done;
    const auto first = [&] {
        release.acquire();
        return 1;
    };
    // first blocks on the semaphore, so it is still running when the third start is tried.
    QVERIFY(task.start(first, [&](int) {
        done.append(QStringLiteral("first"));
        // The next one may start from the hand-over of the last.
        QVERIFY(task.start([] { return 2; }, [&](int) { done.append(QStringLiteral("next")); }));
    }));
    // Refused while first runs; its receiver must never appear in done.
    QVERIFY(!task.start([] { return 3; }, [&](int) { done.append(QStringLiteral("refused")); }));
    release.release();
    QVERIFY(QTest::qWaitFor([&] { return done.size() == 2; }));
    // Gives any late or refused hand-over time to show before the final comparison.
    QTest::qWait(20);
    QCOMPARE(done, (QStringList{QStringLiteral("first"), QStringLiteral("next")}));
}

void TestBackgroundTask::waitHandsOverAtOnceAndOnlyOnce()
{
    BackgroundTask task;
    QList<int> results;
    QVERIFY(task.start(
        [] {
            QThread::msleep(50);
            return 1;
        },
        [&](int value) { results.append(value); }));
    // No event loop runs here, so the 1 must come from wait calling the receiver itself.
    task.wait();
    QCOMPARE(results, QList<int>{1});
    QVERIFY(!task.isRunning());

    // The hand-over that was queued for the first run must not end the second one early.
    QSemaphore release;
    QVERIFY(task.start(
        [&] {
            release.acquire();
            return 2;
        },
        [&](int value) { results.append(value); }));
    // Processes queued events, including the one left by the first run, which must neither add a
    // result nor end this run.
    QTest::qWait(50);
    QCOMPARE(results, QList<int>{1});
    QVERIFY(task.isRunning());
    release.release();
    QVERIFY(QTest::qWaitFor([&] { return results.size() == 2; }));
    QTest::qWait(20);
    QCOMPARE(results, (QList<int>{1, 2}));
    task.wait(); // nothing runs: nothing happens
}

void TestBackgroundTask::destroyingTheTaskStopsTheFunctionAndDropsItsResult()
{
    auto task = std::make_unique<BackgroundTask>();
    std::atomic<bool> started = false;
    std::atomic<bool> stopped = false;
    bool handedOver = false;
    QVERIFY(task->start(
        [&](std::stop_token stop) {
            started = true;
            while (!stop.stop_requested())
                QThread::msleep(1);
            stopped = true;
            return 0;
        },
        [&](int) { handedOver = true; }));
    QVERIFY(QTest::qWaitFor([&] { return started.load(); }));
    // By the next check, stopped is already true, so the destructor waited for the function to
    // return.
    task.reset();
    QVERIFY(stopped);
    // Lets queued events run so that a dropped hand-over would have shown up.
    QTest::qWait(20);
    QVERIFY(!handedOver);
}

QTEST_GUILESS_MAIN(TestBackgroundTask)
#include "test_background_task.moc"
