/*
 * Tests the per-window message bar. MessageBar::of gives a widget's window its single bar as a
 * child. showMessage shows a text at once or queues it behind the one on show, and dismissCurrent
 * or the bar's single-shot timer moves on to the next. Each slot gets a fresh window holding one
 * label from init, and cleanup deletes it along with its bar. The timer slots reach the bar's
 * QTimer directly to read its interval and to shorten it.
 */
#include "message_bar.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace tilvex;
using namespace Qt::StringLiterals;

class TestMessageBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneBarPerWindow();
    void showsOneAtATimeAndQueues();
    void showsAtTheBottomOfTheWindow();
    void eachMessageShowsForItsOwnTime();
    void timerWorksThroughTheQueue();

private:
    // Takes the first QTimer child, which these tests treat as the bar's display timer.
    QTimer* timerOf(MessageBar* bar) const { return bar->findChild<QTimer*>(); }
    // QPointer, so the fields read null once the window, and with it the child label, is deleted.
    QPointer<QWidget> _window;
    QPointer<QWidget> _child;
};

void TestMessageBar::init()
{
    _window = new QWidget;
    _child = new QLabel(u"content"_s, _window);
    _window->resize(480, 640);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window));
}

void TestMessageBar::cleanup()
{
    delete _window;
}

void TestMessageBar::oneBarPerWindow()
{
    // Asked through the label, of still returns the bar of the label's top-level window.
    MessageBar* bar = MessageBar::of(_child);
    QVERIFY(bar);
    QCOMPARE(bar->parentWidget(), _window.data());
    QCOMPARE(MessageBar::of(_window), bar);
    QCOMPARE(MessageBar::of(_child), bar);
    QVERIFY(!bar->isVisible());
    QVERIFY(bar->currentText().isEmpty());

    QWidget other;
    other.resize(300, 300);
    other.show();
    MessageBar* otherBar = MessageBar::of(&other);
    // Each window has its own bar, so a message on the other bar must not reach this one.
    QVERIFY(otherBar != bar);
    otherBar->showMessage(u"elsewhere"_s);
    QVERIFY(bar->currentText().isEmpty());
}

void TestMessageBar::showsOneAtATimeAndQueues()
{
    MessageBar* bar = MessageBar::of(_child);
    QSignalSpy shown(bar, &MessageBar::messageShown);

    bar->showMessage(u"Enter a valid amount!"_s);
    QCOMPARE(bar->currentText(), u"Enter a valid amount!"_s);
    QVERIFY(bar->queuedTexts().isEmpty());
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->accessibleName(), u"Enter a valid amount!"_s);
    QCOMPARE(bar->findChild<QLabel*>()->text(), u"Enter a valid amount!"_s);

    bar->showMessage(u"Second"_s);
    bar->showMessage(u"Third"_s);
    bar->showMessage(u"Second"_s); // the same text again is a message of its own
    QCOMPARE(bar->currentText(), u"Enter a valid amount!"_s);
    QCOMPARE(bar->queuedTexts(), (QStringList{u"Second"_s, u"Third"_s, u"Second"_s}));
    // messageShown fires only when a text goes on show, not when it queues, so the three queued
    // messages leave the count at one.
    QCOMPARE(shown.size(), 1);

    bar->dismissCurrent();
    QCOMPARE(bar->currentText(), u"Second"_s);
    QCOMPARE(bar->accessibleName(), u"Second"_s);
    QCOMPARE(bar->queuedTexts(), (QStringList{u"Third"_s, u"Second"_s}));
    QVERIFY(bar->isVisible());

    bar->dismissCurrent();
    bar->dismissCurrent();
    QCOMPARE(bar->currentText(), u"Second"_s);
    QVERIFY(bar->queuedTexts().isEmpty());

    bar->dismissCurrent();
    QVERIFY(bar->currentText().isEmpty());
    QVERIFY(!bar->isVisible());
    bar->dismissCurrent(); // nothing showing: nothing happens
    QVERIFY(bar->currentText().isEmpty());

    // Four shows: the first message at once, then each of the three queued ones as the message
    // before it was dismissed; the final dismiss and the one with nothing showing emit nothing.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[0][0].toString(), u"Enter a valid amount!"_s);
    QCOMPARE(shown[3][0].toString(), u"Second"_s);

    // After the queue ran dry, the next message shows at once.
    bar->showMessage(u"Later"_s);
    QCOMPARE(bar->currentText(), u"Later"_s);
    QVERIFY(bar->isVisible());
}

void TestMessageBar::showsAtTheBottomOfTheWindow()
{
    MessageBar* bar = MessageBar::of(_child);
    bar->showMessage(u"A message long enough to need some room on a narrow window, and then a little more"_s);
    const auto checkPlace = [&] {
        const QRect area = _window->rect();
        const QRect place = bar->geometry();
        QVERIFY(area.contains(place));
        // The bar's centre lies below the window's, so the bar sits in the lower half.
        QVERIFY(place.center().y() > area.center().y());
        // Centred horizontally, with one pixel allowed for rounding an odd width.
        QVERIFY(qAbs(place.center().x() - area.center().x()) <= 1);
    };
    checkPlace();
    // It follows the window when the window changes size.
    _window->resize(320, 400);
    // A zero wait lets pending events run, so the bar can follow the new size before it is
    // checked.
    QTest::qWait(0);
    checkPlace();
    _window->resize(900, 700);
    QTest::qWait(0);
    checkPlace();
    // It lies above the content it covers.
    QWidget* onTop = _window->childAt(bar->geometry().center());
    QVERIFY(onTop == bar || bar->isAncestorOf(onTop));
}

void TestMessageBar::eachMessageShowsForItsOwnTime()
{
    MessageBar* bar = MessageBar::of(_child);
    QTimer* timer = timerOf(bar);
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    bar->showMessage(u"First"_s);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), MessageBar::DisplayMs);
    QVERIFY(MessageBar::DisplayMs >= 2000 && MessageBar::DisplayMs <= 10000); // "a few seconds"

    // A message that queues does not shorten or restart the one on show.
    bar->showMessage(u"Second"_s);
    QCOMPARE(timer->interval(), MessageBar::DisplayMs);
    // The next message gets a full period of its own.
    bar->dismissCurrent();
    QVERIFY(timer->isActive());
    // More than DisplayMs minus one second left shows that the timer was restarted for "Second"
    // rather than left running.
    QVERIFY(timer->remainingTime() > MessageBar::DisplayMs - 1000);
    bar->dismissCurrent();
    QVERIFY(!timer->isActive());
}

void TestMessageBar::timerWorksThroughTheQueue()
{
    MessageBar* bar = MessageBar::of(_child);
    QTimer* timer = timerOf(bar);
    QVERIFY(timer);
    timer->setInterval(30); // the real period, shortened so the test does not wait seconds
    QSignalSpy shown(bar, &MessageBar::messageShown);
    bar->showMessage(u"One"_s);
    bar->showMessage(u"Two"_s);
    bar->showMessage(u"Three"_s);
    // Each message shows for only 30 ms, so follow them by signal, not by polling the text.
    QTRY_COMPARE(shown.size(), 3);
    QCOMPARE(shown[1][0].toString(), u"Two"_s);
    QCOMPARE(shown[2][0].toString(), u"Three"_s);
    QTRY_VERIFY(bar->currentText().isEmpty());
    QVERIFY(!bar->isVisible());
    // After the last message times out nothing more is shown, so the count stays at three.
    QCOMPARE(shown.size(), 3);
}

QTEST_MAIN(TestMessageBar)
#include "test_message_bar.moc"
