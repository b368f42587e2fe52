/*
 * Qt Test cases for the pickers functions pickDate, pickTime and pickDateRange. Each one opens a
 * ModalDialog over a window and reports through a callback with a std::optional: a value on OK or
 * Enter, and nullopt when dismissed. Tests find the dialog's buttons by text and its
 * QCalendarWidget or QTimeEdit children by type or accessible name, drive them, and check the
 * callback's call count and answer through the Done helper. Data rows cover keeping days within
 * the allowed bounds, ordering the two range days, 12-hour time text, each way of dismissing, and
 * the range layout at several window sizes.
 */
#include "modal_dialog.h"
#include "pickers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimeEdit>

using namespace tilvex;
using namespace Qt::StringLiterals;

namespace {

// Returns the first push button under the dialog whose text matches exactly, or nullptr when there
// is none.
QPushButton* button(ModalDialog* dialog, const QString& text)
{
    for (QPushButton* candidate : dialog->findChildren<QPushButton*>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

// Counts the calls of a picker's `done` and keeps the last answer.
template<typename T> struct Done {
    int calls = 0;
    std::optional<T> answer;
    // The returned function captures this, so the Done must stay alive for as long as the picker
    // may call it. Each test keeps it on the stack until the test ends.
    std::function<void(std::optional<T>)> callback()
    {
        return [this](std::optional<T> value) {
            ++calls;
            answer = value;
        };
    }
};

// These are the three ways to close a picker without choosing anything.
enum class Dismissal { Cancel, Backdrop, Escape };

void dismiss(ModalDialog* dialog, Dismissal how)
{
    switch (how) {
    case Dismissal::Cancel:
        QTest::mouseClick(button(dialog, u"Cancel"_s), Qt::LeftButton);
        break;
    case Dismissal::Backdrop:
        // The point (2, 2) is on the backdrop, outside the centred panel.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
        break;
    case Dismissal::Escape:
        // Escape goes to whichever widget inside the dialog has focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    }
}

} // namespace

// Registering the enum as a metatype lets it be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(Dismissal)

class TestPickers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dateKeepsWithinItsDays_data();
    void dateKeepsWithinItsDays();
    void dateOkGivesTheSelection();
    void dateEnterOnTheCalendarConfirms();
    void pickersGiveNothingWhenDismissed_data();
    void pickersGiveNothingWhenDismissed();
    void timeStartsAtTheGivenMinute();
    void timeOkGivesTheSelection();
    void rangeOrdersTheTwoDays_data();
    void rangeOrdersTheTwoDays();
    void rangeKeepsWithinItsDays();
    void rangeShowsBothMonthsWhole_data();
    void rangeShowsBothMonthsWhole();

private:
    QPointer<QWidget> _window;
};

void TestPickers::init()
{
    _window = new QWidget;
    _window->resize(900, 760);
    _window->show();
    QApplication::setActiveWindow(_window);
    QVERIFY(QTest::qWaitForWindowActive(_window));
}

void TestPickers::cleanup()
{
    delete _window;
    // Flushing deferred deletes removes the closed picker dialogs before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestPickers::dateKeepsWithinItsDays_data()
{
    QTest::addColumn<QDate>("initial");
    QTest::addColumn<QDate>("wanted");
    QTest::addColumn<QDate>("preselected");
    QTest::addColumn<QDate>("chosen");

    // The picker offers the days from 1 Jan 2000 to 31 Dec 2101.
    QTest::newRow("inside") << QDate(2025, 4, 5) << QDate(2025, 5, 1) << QDate(2025, 4, 5) << QDate(2025, 5, 1);
    QTest::newRow("the first day") << QDate(2025, 4, 5) << QDate(2000, 1, 1) << QDate(2025, 4, 5) << QDate(2000, 1, 1);
    QTest::newRow("the last day") << QDate(2025, 4, 5) << QDate(2101, 12, 31) << QDate(2025, 4, 5)
                                  << QDate(2101, 12, 31);
    // A wanted day outside the bounds is expected to end at the nearest bound, so 31 Dec 1999
    // becomes 1 Jan 2000.
    QTest::newRow("before the first day")
        << QDate(2025, 4, 5) << QDate(1999, 12, 31) << QDate(2025, 4, 5) << QDate(2000, 1, 1);
    QTest::newRow("after the last day") << QDate(2025, 4, 5) << QDate(2102, 1, 1) << QDate(2025, 4, 5)
                                        << QDate(2101, 12, 31);
    // An invalid wanted date leaves the preselection alone. An initial day outside the bounds is
    // preselected at the nearest bound: 1990 gives 1 Jan 2000 and 2200 gives 31 Dec 2101.
    QTest::newRow("starts before the first day")
        << QDate(1990, 6, 1) << QDate() << QDate(2000, 1, 1) << QDate(2000, 1, 1);
    QTest::newRow("starts after the last day")
        << QDate(2200, 6, 1) << QDate() << QDate(2101, 12, 31) << QDate(2101, 12, 31);
}

void TestPickers::dateKeepsWithinItsDays()
{
    QFETCH(QDate, initial);
    QFETCH(QDate, wanted);
    QFETCH(QDate, preselected);
    QFETCH(QDate, chosen);

    Done<QDate> done;
    ModalDialog* dialog = pickers::pickDate(_window, initial, QDate(2000, 1, 1), QDate(2101, 12, 31), done.callback());
    auto* calendar = dialog->findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2101, 12, 31));
    QCOMPARE(calendar->selectedDate(), preselected);
    if (wanted.isValid())
        calendar->setSelectedDate(wanted);
    // Changing the selection alone must not call done; only OK does.
    QCOMPARE(done.calls, 0);
    QTest::mouseClick(button(dialog, u"OK"_s), Qt::LeftButton);
    QCOMPARE(done.calls, 1);
    QCOMPARE(done.answer, std::optional<QDate>(chosen));
}

void TestPickers::dateOkGivesTheSelection()
{
    Done<QDate> done;
    ModalDialog* dialog = pickers::pickDate(_window, QDate(2025, 4, 5), QDate(2000, 1, 1), QDate(2101, 12, 31),
                                            done.callback());
    QCOMPARE(dialog->title(), u"Select date"_s);
    QCOMPARE(ModalDialog::openDialogs(_window), QList<ModalDialog*>{dialog});
    // Keyboard moves within the calendar: one day on, then one week on.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && dialog->isAncestorOf(focus));
    // Starting on 5 Apr 2025, Right moves to 6 Apr and Down moves a week on to 13 Apr, which OK
    // returns.
    QTest::keyClick(focus, Qt::Key_Right);
    QTest::keyClick(focus, Qt::Key_Down);
    QTest::mouseClick(button(dialog, u"OK"_s), Qt::LeftButton);
    QCOMPARE(done.calls, 1);
    QCOMPARE(done.answer, std::optional<QDate>(QDate(2025, 4, 13)));
    QVERIFY(ModalDialog::openDialogs(_window).isEmpty());
}

void TestPickers::dateEnterOnTheCalendarConfirms()
{
    Done<QDate> done;
    pickers::pickDate(_window, QDate(2025, 4, 5), QDate(2000, 1, 1), QDate(2101, 12, 31), done.callback());
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // Left moves to 4 Apr, and Return on the calendar confirms at once without pressing OK.
    QTest::keyClick(focus, Qt::Key_Left);
    QTest::keyClick(focus, Qt::Key_Return);
    QCOMPARE(done.calls, 1);
    QCOMPARE(done.answer, std::optional<QDate>(QDate(2025, 4, 4)));
}

void TestPickers::pickersGiveNothingWhenDismissed_data()
{
    QTest::addColumn<int>("picker"); // 0 date, 1 time, 2 date range
    QTest::addColumn<Dismissal>("how");
    // Three pickers times three dismissals give nine rows, named by picker and by method.
    const char* names[] = {"date", "time", "date range"};
    for (int picker = 0; picker < 3; ++picker) {
        QTest::addRow("%s: Cancel", names[picker]) << picker << Dismissal::Cancel;
        QTest::addRow("%s: backdrop", names[picker]) << picker << Dismissal::Backdrop;
        QTest::addRow("%s: Escape", names[picker]) << picker << Dismissal::Escape;
    }
}

void TestPickers::pickersGiveNothingWhenDismissed()
{
    QFETCH(int, picker);
    QFETCH(Dismissal, how);

    int calls = 0;
    // answered records whether the last call carried a value, so a dismissal must leave it false.
    bool answered = false;
    ModalDialog* dialog = nullptr;
    const QDate first(2000, 1, 1), last(2101, 12, 31);
    switch (picker) {
    case 0:
        dialog = pickers::pickDate(_window, QDate(2025, 4, 5), first, last, [&](std::optional<QDate> d) {
            ++calls;
            answered = d.has_value();
        });
        break;
    case 1:
        dialog = pickers::pickTime(_window, QTime(9, 7), [&](std::optional<QTime> t) {
            ++calls;
            answered = t.has_value();
        });
        break;
    default:
        dialog = pickers::pickDateRange(_window, {QDate(2025, 4, 1), QDate(2025, 4, 5)}, first, last,
                                        [&](std::optional<pickers::DateRange> r) {
                                            ++calls;
                                            answered = r.has_value();
                                        });
        break;
    }
    QVERIFY(dialog);
    // Every picker is expected to have a Cancel button, which the Cancel dismissal clicks.
    QVERIFY(button(dialog, u"Cancel"_s));
    dismiss(dialog, how);
    QCOMPARE(calls, 1);
    QVERIFY(!answered);
    QVERIFY(ModalDialog::openDialogs(_window).isEmpty());
}

void TestPickers::timeStartsAtTheGivenMinute()
{
    Done<QTime> done;
    ModalDialog* dialog = pickers::pickTime(_window, QTime(21, 7, 45), done.callback());
    QCOMPARE(dialog->title(), u"Select time"_s);
    auto* edit = dialog->findChild<QTimeEdit*>();
    QVERIFY(edit);
    // The given time is 21:07:45, and the picker shows and returns 21:07.
    QCOMPARE(edit->time(), QTime(21, 7));  // seconds dropped
    QCOMPARE(edit->text(), u"09:07 PM"_s); // the 12-hour clock, as the program writes times
    QTest::mouseClick(button(dialog, u"OK"_s), Qt::LeftButton);
    QCOMPARE(done.answer, std::optional<QTime>(QTime(21, 7)));
}

void TestPickers::timeOkGivesTheSelection()
{
    Done<QTime> done;
    // 00:30 must read 12:30 AM and 12:05 must read 12:05 PM, the midnight and noon edges of the
    // 12-hour clock.
    ModalDialog* dialog = pickers::pickTime(_window, QTime(0, 30), done.callback());
    auto* edit = dialog->findChild<QTimeEdit*>();
    QVERIFY(edit);
    QCOMPARE(edit->text(), u"12:30 AM"_s);
    edit->setTime(QTime(12, 5));
    QCOMPARE(edit->text(), u"12:05 PM"_s);
    QCOMPARE(done.calls, 0);
    QTest::mouseClick(button(dialog, u"OK"_s), Qt::LeftButton);
    QCOMPARE(done.calls, 1);
    QCOMPARE(done.answer, std::optional<QTime>(QTime(12, 5)));
}

void TestPickers::rangeOrdersTheTwoDays_data()
{
    QTest::addColumn<QDate>("firstChoice");
    QTest::addColumn<QDate>("lastChoice");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::newRow("in order") << QDate(2025, 3, 1) << QDate(2025, 3, 31) << QDate(2025, 3, 1) << QDate(2025, 3, 31);
    // The choices are made in reverse, and the answer is still ordered: 31 Mar and 1 Mar give
    // start 1 Mar and end 31 Mar.
    QTest::newRow("reversed") << QDate(2025, 3, 31) << QDate(2025, 3, 1) << QDate(2025, 3, 1) << QDate(2025, 3, 31);
    QTest::newRow("one day") << QDate(2025, 3, 9) << QDate(2025, 3, 9) << QDate(2025, 3, 9) << QDate(2025, 3, 9);
    // The ordering also holds across years: 2 Jan 2026 and 30 Dec 2024 give start 30 Dec 2024.
    QTest::newRow("across years") << QDate(2026, 1, 2) << QDate(2024, 12, 30) << QDate(2024, 12, 30)
                                  << QDate(2026, 1, 2);
}

void TestPickers::rangeOrdersTheTwoDays()
{
    QFETCH(QDate, firstChoice);
    QFETCH(QDate, lastChoice);
    QFETCH(QDate, start);
    QFETCH(QDate, end);

    Done<pickers::DateRange> done;
    ModalDialog* dialog = pickers::pickDateRange(_window, {QDate(2025, 4, 1), QDate(2025, 4, 5)}, QDate(2000, 1, 1),
                                                 QDate(2101, 12, 31), done.callback());
    QCalendarWidget* calendars[2] = {nullptr, nullptr};
    // The two calendars are told apart by accessible name rather than by child order.
    for (QCalendarWidget* calendar : dialog->findChildren<QCalendarWidget*>()) {
        if (calendar->accessibleName() == u"First day")
            calendars[0] = calendar;
        else if (calendar->accessibleName() == u"Last day")
            calendars[1] = calendar;
    }
    QVERIFY(calendars[0] && calendars[1]);
    // The initial range {1 Apr, 5 Apr} preselects one day in each calendar.
    QCOMPARE(calendars[0]->selectedDate(), QDate(2025, 4, 1));
    QCOMPARE(calendars[1]->selectedDate(), QDate(2025, 4, 5));
    calendars[0]->setSelectedDate(firstChoice);
    calendars[1]->setSelectedDate(lastChoice);
    QTest::mouseClick(button(dialog, u"OK"_s), Qt::LeftButton);
    QCOMPARE(done.calls, 1);
    QVERIFY(done.answer.has_value());
    QCOMPARE(done.answer->first, start);
    QCOMPARE(done.answer->second, end);
}

void TestPickers::rangeKeepsWithinItsDays()
{
    Done<pickers::DateRange> done;
    const QDate first(2020, 1, 1), last(2025, 4, 5);
    // The initial range 2019 to 2030 lies beyond both bounds, so OK without any change is expected
    // to return the bounds themselves.
    ModalDialog* dialog = pickers::pickDateRange(_window, {QDate(2019, 1, 1), QDate(2030, 1, 1)}, first, last,
                                                 done.callback());
    const QList<QCalendarWidget*> calendars = dialog->findChildren<QCalendarWidget*>();
    QCOMPARE(calendars.size(), 2);
    for (QCalendarWidget* calendar : calendars) {
        QCOMPARE(calendar->minimumDate(), first);
        QCOMPARE(calendar->maximumDate(), last);
    }
    QTest::mouseClick(button(dialog, u"OK"_s), Qt::LeftButton);
    QCOMPARE(done.answer, std::optional<pickers::DateRange>(pickers::DateRange{first, last}));
}

void TestPickers::rangeShowsBothMonthsWhole_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("sideBySide");
    // The expected layout for each size: at 520 wide the two calendars stack, and the wider sizes
    // place them side by side.
    QTest::newRow("520 wide") << QSize(520, 760) << false;
    QTest::newRow("1280x800 at x1.5") << QSize(845, 497) << true;
    QTest::newRow("1100x760") << QSize(1100, 760) << true;
}

void TestPickers::rangeShowsBothMonthsWhole()
{
    QFETCH(QSize, window);
    QFETCH(bool, sideBySide);

    _window->resize(window);
    // The resize may be applied asynchronously, so QTRY_COMPARE waits for it.
    QTRY_COMPARE(_window->size(), window);
    Done<pickers::DateRange> done;
    ModalDialog* dialog = pickers::pickDateRange(_window, {QDate(2025, 3, 1), QDate(2025, 4, 5)}, pickers::FirstDay,
                                                 pickers::LastDay, done.callback());
    const QList<QCalendarWidget*> calendars = dialog->findChildren<QCalendarWidget*>();
    QCOMPARE(calendars.size(), 2);
    QList<QScrollBar*> bars;
    // Scroll bars inside the calendars are left out; only the dialog's own scroll bars count.
    for (QScrollBar* bar : dialog->findChildren<QScrollBar*>())
        if (!calendars[0]->isAncestorOf(bar) && !calendars[1]->isAncestorOf(bar))
            bars.append(bar);
    // No scroll bar once the layout has settled: both months whole.
    QTRY_VERIFY(std::none_of(bars.begin(), bars.end(), [](QScrollBar* bar) { return bar->isVisible(); }));
    // mapTo(dialog, QPoint()) gives each calendar's top-left corner in dialog coordinates.
    const QRect first(calendars[0]->mapTo(dialog, QPoint()), calendars[0]->size());
    const QRect second(calendars[1]->mapTo(dialog, QPoint()), calendars[1]->size());
    // Side by side means equal tops and different lefts, while stacked means equal lefts.
    QCOMPARE(second.top() == first.top(), sideBySide);
    QCOMPARE(second.left() == first.left(), !sideBySide);
    // Each at least as large as it asks, inside the window.
    for (QCalendarWidget* calendar : calendars) {
        QVERIFY(calendar->width() >= calendar->minimumSizeHint().width());
        QVERIFY(calendar->height() >= calendar->minimumSizeHint().height());
        QVERIFY(dialog->rect().contains(QRect(calendar->mapTo(dialog, QPoint()), calendar->size())));
    }
    // The first dialog is closed before the second one opens.
    dialog->finish();

    // Resized to the other shape while open, the two follow.
    _window->resize(sideBySide ? QSize(520, 760) : QSize(1100, 760));
    dialog = pickers::pickDateRange(_window, {QDate(2025, 3, 1), QDate(2025, 4, 5)}, pickers::FirstDay,
                                    pickers::LastDay, done.callback());
    _window->resize(window);
    // Delivering the posted events lets the resize and relayout happen before QTRY polls the
    // positions.
    QCoreApplication::sendPostedEvents();
    const QList<QCalendarWidget*> again = dialog->findChildren<QCalendarWidget*>();
    QTRY_COMPARE(again[1]->mapTo(dialog, QPoint()).y() == again[0]->mapTo(dialog, QPoint()).y(), sideBySide);
}

// QTEST_MAIN creates the QApplication and runs the slots, and the .moc include serves the Q_OBJECT
// class in this file.
QTEST_MAIN(TestPickers)
#include "test_pickers.moc"
