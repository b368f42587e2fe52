/*
 * Drives the program's entry dialogs as a user would and checks what each action leaves behind.
 * Each test builds an App over fakes with the clock fixed, adds any seed entries to the ledger,
 * and then calls start(). It opens a dialog through one of the window's commands, types and clicks
 * in it, and compares the stored rows, the entry list, the shown totals and the message bar. The
 * dialogs covered are the new Cash In and Cash Out form, the date and time pickers, the edit form,
 * the delete warning and profile creation. Storage failures come from SQLite triggers that abort
 * one kind of statement until allow() drops them.
 */
#include "app_commands.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_list.h"
#include "fakes.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "window_commands.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <memory>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// The program's window on a ledger in a temporary folder, with fakes for the
// platform. The clock stands at Sat, 5 Apr 2025 09:07:45 PM.
struct App : FakeEnvironment {
    // Seed entries must be in the ledger before this is called, so the window loads them when it
    // is built. Tests wrap the result in QVERIFY, because every accessor below goes through
    // window.
    bool start()
    {
        window = std::make_unique<CashBookApp>(context);
        window->show();
        return waitUntilShown(*window);
    }

    qint64 defaultId() { return ledger.db().getDefaultProfile()["id"].toInteger(); }
    CashBookHome& home() { return *window->home(); }
    CashBookHomeState& state() { return home().state(); }
    QAbstractItemModel* entries() { return home().findChild<EntryListView*>()->model(); }
    // Returns the last entry of openDialogs, or null when no dialog is open. The tests treat it as
    // the dialog in front, for example a picker opened over the form.
    ModalDialog* topDialog()
    {
        const QList<ModalDialog*> open = ModalDialog::openDialogs(window.get());
        return open.isEmpty() ? nullptr : open.last();
    }
    int openDialogCount() { return int(ModalDialog::openDialogs(window.get()).size()); }
    QString message() { return MessageBar::of(window.get())->currentText(); }
    // Returns every row in the transactions table, whatever profile it belongs to. It is read
    // fresh from the database on each call.
    RowList stored() { return ledger.db().getTransactions(); }
    // Entry `i` of stored(), in ascending id.
    Row stored(qsizetype i)
    {
        // The caller must know that at least i + 1 rows exist.
        const RowList rows = stored();
        return rows[i];
    }

    // Makes the ledger refuse one kind of statement, as a full disk or a locked file would.
    bool refuse(const char* statement, const char* table = "transactions")
    {
        // A BEFORE trigger that raises ABORT makes each such statement on that table fail with
        // "refused", while reads still work. For example, refuse("INSERT") creates refuse_INSERT
        // on transactions. The trigger's name leaves out the table, so only one refusal per
        // statement kind can be active, and allow() drops it by the same name. Returns true when
        // SQLite accepted the statement.
        const QByteArray sql = "CREATE TRIGGER refuse_" + QByteArray(statement) + " BEFORE " + statement + " ON "
                               + table + " BEGIN SELECT RAISE(ABORT, 'refused'); END";
        return sqlite3_exec(ledger.db().database(), sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool allow(const char* statement)
    {
        const QByteArray sql = "DROP TRIGGER refuse_" + QByteArray(statement);
        return sqlite3_exec(ledger.db().database(), sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Null until start().
    std::unique_ptr<CashBookApp> window; // destroyed first, before what it uses
};

QPushButton* buttonIn(QWidget* parent, const QString& text)
{
    // The text must match exactly. A button whose label changes is not found, and the result is
    // null.
    for (QPushButton* button : parent->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QLineEdit* field(QWidget* dialog, const QString& label)
{
    // Finds the line edit whose objectName equals the label text, so each field's objectName must
    // match its label.
    return dialog->findChild<QLineEdit*>(label);
}

void press(QWidget* dialog, const QString& button)
{
    // A real left click on the button, so the press goes through the same path as the user's.
    QTest::mouseClick(buttonIn(dialog, button), Qt::LeftButton);
}

QPushButton* dateButton(QWidget* form)
{
    return form->findChild<QPushButton*>(u"dateButton"_s);
}

// The fixed clock's moment as forms show and store it: minutes only, with the 45 seconds dropped.
const QString Now = u"Sat, 5 Apr 2025 09:07 PM"_s;

} // namespace

class TestEntryDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void entryFormOpens();
    void amounts_data();
    void amounts();
    void notes_data();
    void notes();
    void cancelledPicker_data();
    void cancelledPicker();
    void pickedDateAndTime();
    void pickersByKeyboard();
    void enterSavesAfterThePickers_data();
    void enterSavesAfterThePickers();
    void storageFailureKeepsTheForm();
    void savingUnderAPeriodKeepsItApplied();
    void enterSavesEscapeCancels();
    void entryFormDismissed();

    void editFormShowsTheRow();
    void editKeepsAStoredTypeOfAnotherKind();
    void editDateWithThePickers();
    void editOfARowWithoutNotes();
    void updateWithoutChangeKeepsEveryDigit();
    void edit_data();
    void edit();
    void writesRefusedByStorageSaySo_data();
    void writesRefusedByStorageSaySo();
    void editDismissed();

    void deleteWarning_data();
    void deleteWarning();
};

void TestEntryDialogs::initTestCase()
{
    // With TZ set to UTC and tzset() reread, the C library's local time is the same on every
    // machine, so the formatted moments match Now.
    qputenv("TZ", "UTC");
    tzset();
}

void TestEntryDialogs::entryFormOpens()
{
    App app;
    QVERIFY(app.start());
    ModalDialog* form = run(*app.window, app.window->commands().newCashOut);
    QCOMPARE(app.topDialog(), form);
    QCOMPARE(form->title(), u"Cash Out"_s);
    QVERIFY(field(form, u"Notes"_s)->text().isEmpty());
    QVERIFY(field(form, u"Amount"_s)->text().isEmpty());
    QCOMPARE(field(form, u"Notes"_s)->accessibleName(), u"Notes"_s);
    QCOMPARE(field(form, u"Amount"_s)->accessibleName(), u"Amount"_s);
    // A new form starts at the current moment, shown on a flat, blue, link-like button.
    QCOMPARE(dateButton(form)->text(), Now);
    QVERIFY(dateButton(form)->isFlat());
    QCOMPARE(dateButton(form)->palette().color(QPalette::ButtonText), QColor(0x21, 0x96, 0xF3));
    QVERIFY(buttonIn(form, u"Cancel"_s)->isFlat());
    QVERIFY(!buttonIn(form, u"Save"_s)->isFlat());
    // The cursor starts in the first field.
    QCOMPARE(form->focusWidget(), field(form, u"Notes"_s));
}

void TestEntryDialogs::amounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("listed");

    // Accepted rows carry the typed text, the double that must be stored, and the list's text for
    // it. Refused rows fill amount and listed with 0.0 and an empty string, which amounts() never
    // reads.
    const auto accepted = [](const char* name, const QString& typed, double amount, const QString& listed) {
        QTest::newRow(name) << typed << true << amount << listed;
    };
    const auto refused = [](const char* name, const QString& typed) {
        QTest::newRow(name) << typed << false << 0.0 << QString();
    };
    accepted("12.5 with blanks around", u"  12.5  "_s, 12.5, u"12.5"_s);
    // The list always shows at least one decimal place: 1e3 is listed as "1000.0", and 12. as
    // "12.0".
    accepted("1e3", u"1e3"_s, 1000, u"1000.0"_s);
    accepted("trailing point", u"12."_s, 12, u"12.0"_s);
    accepted("leading point", u".5"_s, 0.5, u"0.5"_s);
    accepted("plus sign", u"+3"_s, 3, u"3.0"_s);
    accepted("exponent with sign", u"2.5E-2"_s, 0.025, u"0.025"_s);
    refused("zero", u"0"_s);
    refused("negative", u"-5"_s);
    refused("empty", u""_s);
    refused("only blanks", u"   "_s);
    refused("letters", u"abc"_s);
    refused("comma as decimal point", u"1,5"_s);
    refused("currency sign", u"$5"_s);
    refused("digit grouping", u"1 000"_s);
    refused("hexadecimal", u"0x10"_s);
    refused("NaN", u"NaN"_s);
    refused("Infinity", u"Infinity"_s);
    refused("-Infinity", u"-Infinity"_s);
    // 1e400 overflows to infinity and 1e-400 underflows to zero, and both are refused like the
    // literal forms above.
    refused("overflows to infinity", u"1e400"_s);
    refused("underflows to zero", u"1e-400"_s);
}

void TestEntryDialogs::amounts()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, amount);
    QFETCH(QString, listed);

    App app;
    QVERIFY(app.start());
    ModalDialog* form = run(*app.window, app.window->commands().newCashIn);
    QTest::keyClicks(field(form, u"Notes"_s), u"Lunch"_s);
    QTest::keyClicks(field(form, u"Amount"_s), typed);
    press(form, u"Save"_s);

    // An accepted amount closes the form with no message and stores one row at Now. The row is
    // listed and counted at once, without a manual reload.
    if (accepted) {
        QVERIFY(!app.topDialog());
        QVERIFY(app.message().isEmpty());
        QCOMPARE(app.stored().size(), 1);
        const Row row = app.stored(0);
        QCOMPARE(row["type"].toString(), u"Cash In"_s);
        QCOMPARE(row["amount"].toDouble(), amount);
        QCOMPARE(row["notes"].toString(), u"Lunch"_s);
        QCOMPARE(row["date"].toString(), Now);
        // New entries go under the profile currently selected in the home state.
        QCOMPARE(row["profileId"].toInteger(), app.state().selectedProfileId().value());
        // Listed at once, and counted.
        QCOMPARE(app.entries()->rowCount(), 1);
        QCOMPARE(app.entries()->index(0, 0).data(EntryListModel::AmountTextRole).toString(), listed);
        QCOMPARE(app.state().shown().totalCashIn(), amount);
    } else {
        // A refusal keeps the form open with every field as typed and the date untouched, and
        // nothing reaches the ledger.
        QCOMPARE(app.message(), u"Enter a valid amount!"_s);
        QCOMPARE(app.topDialog(), form);
        QCOMPARE(field(form, u"Notes"_s)->text(), u"Lunch"_s);
        QCOMPARE(field(form, u"Amount"_s)->text(), typed);
        QCOMPARE(dateButton(form)->text(), Now);
        QCOMPARE(app.stored().size(), 0);
        QCOMPARE(app.entries()->rowCount(), 0);
    }
}

void TestEntryDialogs::notes_data()
{
    QTest::addColumn<QString>("typed"); // pasted when longer than a line edit's usual limit
    QTest::addColumn<QString>("stored");
    // Empty notes are stored as "No notes". Blanks, unlike the amount's, are kept exactly as
    // typed.
    QTest::newRow("empty") << u""_s << u"No notes"_s;
    QTest::newRow("blanks only") << u"   "_s << u"   "_s;
    QTest::newRow("blanks around") << u" Taxi "_s << u" Taxi "_s;
    // 40000 characters is more than the 32767 that a QLineEdit accepts by default, so the form
    // must lift that limit for the paste to be stored whole.
    const QString pasted(40000, u'p');
    QTest::newRow("a paste beyond 32,767 characters, whole") << pasted << pasted;
}

void TestEntryDialogs::notes()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    App app;
    QVERIFY(app.start());
    ModalDialog* form = run(*app.window, app.window->commands().newCashOut);
    if (typed.size() > 32767)
        field(form, u"Notes"_s)->insert(typed); // as a paste inserts
    else
        QTest::keyClicks(field(form, u"Notes"_s), typed);
    QTest::keyClicks(field(form, u"Amount"_s), u"7"_s);
    press(form, u"Save"_s);
    QVERIFY(!app.topDialog());
    QCOMPARE(app.stored().size(), 1);
    QCOMPARE(app.stored(0)["notes"].toString(), stored);
    QCOMPARE(app.stored(0)["type"].toString(), u"Cash Out"_s);
    // The Cash Out total of 7 shows that the new entry reached the shown totals, not only the
    // ledger.
    QCOMPARE(app.state().shown().totalCashOut(), 7.0);
}

void TestEntryDialogs::cancelledPicker_data()
{
    // With atTime set, OK is pressed on the date picker first, and it is the following time picker
    // that gets cancelled.
    QTest::addColumn<bool>("atTime"); // cancel the time picker that follows a picked day
    QTest::addColumn<bool>("clickOutside");
    QTest::newRow("date: Cancel") << false << false;
    QTest::newRow("date: click outside") << false << true;
    QTest::newRow("time: Cancel") << true << false;
    QTest::newRow("time: click outside") << true << true;
}

void TestEntryDialogs::cancelledPicker()
{
    QFETCH(bool, atTime);
    QFETCH(bool, clickOutside);

    App app;
    QVERIFY(app.start());
    ModalDialog* form = run(*app.window, app.window->commands().newCashIn);
    QTest::mouseClick(dateButton(form), Qt::LeftButton);
    ModalDialog* picker = app.topDialog();
    QVERIFY(picker != form);
    auto* calendar = picker->findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    // The calendar opens on the form's current day and is bounded to the years 2000 to 2100.
    QCOMPARE(calendar->selectedDate(), QDate(2025, 4, 5));
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
    calendar->setSelectedDate(QDate(2030, 1, 1));
    if (atTime) {
        press(picker, u"OK"_s);
        picker = app.topDialog();
        QVERIFY(picker != form);
        auto* time = picker->findChild<QTimeEdit*>();
        QVERIFY(time);
        // The time picker opens at the form's time, 21:07, without the seconds.
        QCOMPARE(time->time(), QTime(21, 7));
        time->setTime(QTime(6, 30));
    }

    if (clickOutside)
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(3, 3));
    else
        press(picker, u"Cancel"_s);
    // No picker follows, and the form keeps its moment.
    QCOMPARE(app.topDialog(), form);
    // A cancelled date picker must not go on to open the time picker: only the form remains open.
    QCOMPARE(app.openDialogCount(), 1);
    QCOMPARE(dateButton(form)->text(), Now);

    // A picked day is dropped too: the next choice starts from the old one.
    QTest::mouseClick(dateButton(form), Qt::LeftButton);
    // The 2030 day picked before cancelling is forgotten, so the calendar opens on 5 April again.
    QCOMPARE(app.topDialog()->findChild<QCalendarWidget*>()->selectedDate(), QDate(2025, 4, 5));
    press(app.topDialog(), u"Cancel"_s);

    QTest::keyClicks(field(form, u"Amount"_s), u"1"_s);
    press(form, u"Save"_s);
    // Saving proves that the stored date is still Now, not a moment built from the abandoned
    // picks.
    QCOMPARE(app.stored(0)["date"].toString(), Now);
}

void TestEntryDialogs::pickedDateAndTime()
{
    App app;
    QVERIFY(app.start());
    ModalDialog* form = run(*app.window, app.window->commands().newCashOut);
    QTest::mouseClick(dateButton(form), Qt::LeftButton);
    ModalDialog* datePicker = app.topDialog();
    // 29 Feb 2028 is a leap day, which must be accepted, and it falls on a Tuesday.
    datePicker->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2028, 2, 29));
    press(datePicker, u"OK"_s);
    ModalDialog* timePicker = app.topDialog();
    timePicker->findChild<QTimeEdit*>()->setTime(QTime(0, 5, 59));
    press(timePicker, u"OK"_s);
    QCOMPARE(app.topDialog(), form);
    // 00:05:59 is shown as "12:05 AM": a 12-hour clock with midnight as 12, and the seconds
    // dropped.
    QCOMPARE(dateButton(form)->text(), u"Tue, 29 Feb 2028 12:05 AM"_s);

    // A second choice starts from the first.
    QTest::mouseClick(dateButton(form), Qt::LeftButton);
    QCOMPARE(app.topDialog()->findChild<QCalendarWidget*>()->selectedDate(), QDate(2028, 2, 29));
    press(app.topDialog(), u"OK"_s);
    // The picker reopens at 0:05, not 0:05:59, so the seconds were not kept in the chosen moment.
    QCOMPARE(app.topDialog()->findChild<QTimeEdit*>()->time(), QTime(0, 5));
    app.topDialog()->findChild<QTimeEdit*>()->setTime(QTime(13, 45));
    press(app.topDialog(), u"OK"_s);
    // 13:45 is shown as "01:45 PM", with a zero-padded hour.
    QCOMPARE(dateButton(form)->text(), u"Tue, 29 Feb 2028 01:45 PM"_s);

    QTest::keyClicks(field(form, u"Amount"_s), u"3"_s);
    press(form, u"Save"_s);
    QVERIFY(!app.topDialog());
    QCOMPARE(app.stored(0)["date"].toString(), u"Tue, 29 Feb 2028 01:45 PM"_s);
    QCOMPARE(app.entries()->index(0, 0).data(EntryListModel::DateRole).toString(), u"Tue, 29 Feb 2028 01:45 PM"_s);
}

void TestEntryDialogs::pickersByKeyboard()
{
    App app;
    QVERIFY(app.start());
    ModalDialog* form = run(*app.window, app.window->commands().newCashIn);
    // Space activates the focused button, just as a click does.
    QTest::keyClick(dateButton(form), Qt::Key_Space);
    ModalDialog* datePicker = app.topDialog();
    QVERIFY(datePicker != form);
    auto* calendar = datePicker->findChild<QCalendarWidget*>();
    // The day grid inside the calendar takes the keys.
    QWidget* grid = calendar->focusProxy() ? calendar->focusProxy() : calendar;
    // Right moves the day from 5 to 6 April, and Return confirms it and opens the time picker.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    ModalDialog* timePicker = app.topDialog();
    QVERIFY(timePicker != datePicker);
    QVERIFY(timePicker != form);
    auto* time = timePicker->findChild<QTimeEdit*>();
    // Return in the time editor keeps the preset 21:07, which gives "Sun, 6 Apr 2025 09:07 PM".
    QTest::keyClick(time, Qt::Key_Return);
    QCOMPARE(app.topDialog(), form);
    QCOMPARE(dateButton(form)->text(), u"Sun, 6 Apr 2025 09:07 PM"_s);

    // Escape leaves a picker like "Cancel".
    QTest::keyClick(dateButton(form), Qt::Key_Space);
    // Escape closes the calendar, and the moment picked before stays unchanged.
    QTest::keyClick(app.topDialog()->findChild<QCalendarWidget*>(), Qt::Key_Escape);
    QCOMPARE(app.topDialog(), form);
    QCOMPARE(dateButton(form)->text(), u"Sun, 6 Apr 2025 09:07 PM"_s);
}

void TestEntryDialogs::enterSavesAfterThePickers_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("keys") << false;
    QTest::newRow("mouse") << true;
}

// The date button is a field of the form: once the pickers have closed, Enter saves, as in the other fields.
void TestEntryDialogs::enterSavesAfterThePickers()
{
    QFETCH(bool, byMouse);
    App app;
    QVERIFY(app.start());
    ModalDialog* form = run(*app.window, app.window->commands().newCashIn);
    QTest::keyClicks(field(form, u"Notes"_s), u"Rent"_s);
    QTest::keyClicks(field(form, u"Amount"_s), u"450"_s);
    if (byMouse) {
        QTest::mouseClick(dateButton(form), Qt::LeftButton);
        press(app.topDialog(), u"OK"_s);
        press(app.topDialog(), u"OK"_s);
    } else {
        // In the keyboard case the button gets focus as Tab would give it. In both cases focus
        // must come back to the button once the pickers close.
        dateButton(form)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dateButton(form), Qt::Key_Space);
        auto* calendar = app.topDialog()->findChild<QCalendarWidget*>();
        QTest::keyClick(calendar->focusProxy() ? calendar->focusProxy() : calendar, Qt::Key_Return);
        QTest::keyClick(app.topDialog()->findChild<QTimeEdit*>(), Qt::Key_Return);
    }
    QCOMPARE(app.topDialog(), form);
    QCOMPARE(QApplication::focusWidget(), dateButton(form));

    // A count of zero shows that Enter saved and closed the form, rather than opening the pickers
    // again from the focused date button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(app.openDialogCount(), 0);
    QCOMPARE(app.stored().size(), 1);
    QCOMPARE(app.stored(0)["notes"].toString(), u"Rent"_s);
}

void TestEntryDialogs::storageFailureKeepsTheForm()
{
    App app;
    QVERIFY(app.start());
    // Capture starts before the refused write, so its log line is counted.
    ConsoleCapture console;
    QVERIFY(app.refuse("INSERT"));
    ModalDialog* form = run(*app.window, app.window->commands().newCashIn);
    QTest::keyClicks(field(form, u"Notes"_s), u"Salary"_s);
    QTest::keyClicks(field(form, u"Amount"_s), u"1200"_s);
    press(form, u"Save"_s);

    QCOMPARE(app.message(), u"Could not save the entry."_s);
    QCOMPARE(app.topDialog(), form);
    QCOMPARE(field(form, u"Notes"_s)->text(), u"Salary"_s);
    QCOMPARE(field(form, u"Amount"_s)->text(), u"1200"_s);
    QCOMPARE(dateButton(form)->text(), Now);
    QCOMPARE(app.stored().size(), 0);
    // The refused INSERT logs exactly one line, prefixed with "Error inserting transaction: ".
    QCOMPARE(console.startingWith(u"Error inserting transaction: "_s).size(), 1);

    // Nothing was lost: once the ledger takes it again, the same form saves it.
    QVERIFY(app.allow("INSERT"));
    // The same form, still holding its values, saves once the trigger is gone, so the failure did
    // not reset it.
    press(form, u"Save"_s);
    QVERIFY(!app.topDialog());
    QCOMPARE(app.stored().size(), 1);
    QCOMPARE(app.stored(0)["notes"].toString(), u"Salary"_s);
    QCOMPARE(app.entries()->rowCount(), 1);
}

void TestEntryDialogs::savingUnderAPeriodKeepsItApplied()
{
    App app;
    // Dated December 2024, this entry falls outside the Monthly period of April 2025, so applying
    // the filter leaves the list empty.
    app.ledger.addEntry(app.defaultId(), u"Cash Out"_s, 40, u"last year"_s, u"Sun, 1 Dec 2024 10:00 AM"_s);
    QVERIFY(app.start());
    app.state().shown().applyFilter(u"Monthly"_s);
    QCOMPARE(app.entries()->rowCount(), 0);

    ModalDialog* form = run(*app.window, app.window->commands().newCashIn);
    QTest::keyClicks(field(form, u"Amount"_s), u"10"_s);
    press(form, u"Save"_s);
    QVERIFY(!app.topDialog());
    // The new entry is this month's; last year's stays out of the list and the totals.
    QCOMPARE(app.entries()->rowCount(), 1);
    QCOMPARE(app.state().shown().totalCashIn(), 10.0);
    QCOMPARE(app.state().shown().totalCashOut(), 0.0);
    // Saving reloads under the period still applied instead of clearing it. Only the new 10
    // counts, and last year's 40 Cash Out stays out.
    QCOMPARE(app.state().shown().selectedFilter(), u"Monthly"_s);
}

void TestEntryDialogs::enterSavesEscapeCancels()
{
    App app;
    QVERIFY(app.start());
    ModalDialog* form = run(*app.window, app.window->commands().newCashIn);
    QTest::keyClicks(field(form, u"Amount"_s), u"8"_s);
    // Return in the Notes field saves, because the amount typed before it, 8, is valid.
    QTest::keyClick(field(form, u"Notes"_s), Qt::Key_Return);
    QVERIFY(!app.topDialog());
    QCOMPARE(app.stored().size(), 1);

    // Enter with a bad amount is the same refusal as the button.
    form = run(*app.window, app.window->commands().newCashIn);
    QTest::keyClicks(field(form, u"Amount"_s), u"x"_s);
    // Key_Enter, the keypad key, is also tried, so both Enter keys are covered.
    QTest::keyClick(field(form, u"Amount"_s), Qt::Key_Enter);
    QCOMPARE(app.topDialog(), form);
    QCOMPARE(app.message(), u"Enter a valid amount!"_s);

    QTest::keyClicks(field(form, u"Notes"_s), u"never mind"_s);
    // Escape closes the form, and the second form's text is never stored.
    QTest::keyClick(field(form, u"Notes"_s), Qt::Key_Escape);
    QVERIFY(!app.topDialog());
    QCOMPARE(app.stored().size(), 1);
}

void TestEntryDialogs::entryFormDismissed()
{
    App app;
    QVERIFY(app.start());
    ModalDialog* form = run(*app.window, app.window->commands().newCashOut);
    QTest::keyClicks(field(form, u"Amount"_s), u"5"_s);
    press(form, u"Cancel"_s);
    QVERIFY(!app.topDialog());

    form = run(*app.window, app.window->commands().newCashOut);
    // Each opening starts afresh.
    QVERIFY(field(form, u"Amount"_s)->text().isEmpty());
    QTest::keyClicks(field(form, u"Amount"_s), u"5"_s);
    QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!app.topDialog());
    QCOMPARE(app.stored().size(), 0);
}

void TestEntryDialogs::editFormShowsTheRow()
{
    App app;
    app.ledger.addEntry(app.defaultId(), u"Cash In"_s, 250, u"Lunch"_s, Now);
    QVERIFY(app.start());
    // Opens the edit command on row 0 of the entry list.
    ModalDialog* dialog = runOnEntry(*app.window, app.window->commands().editEntry, 0);
    QCOMPARE(app.topDialog(), dialog);
    QCOMPARE(dialog->title(), u"Edit Transaction"_s);
    auto* type = dialog->findChild<QComboBox*>(u"Type"_s);
    QVERIFY(type);
    // The combo's item data holds the stored type string, which currentData() and findData()
    // compare.
    QCOMPARE(type->count(), 2); // "Cash In" and "Cash Out"
    QCOMPARE(type->currentData().toString(), u"Cash In"_s);
    QCOMPARE(type->accessibleName(), u"Type"_s);
    // A stored 250 is shown as "250.0". The date here is an editable text field named Date, not
    // the new form's button.
    QCOMPARE(field(dialog, u"Amount"_s)->text(), u"250.0"_s);
    QCOMPARE(field(dialog, u"Notes"_s)->text(), u"Lunch"_s);
    QCOMPARE(field(dialog, u"Date"_s)->text(), Now);
    for (const QString& name : {u"Amount"_s, u"Notes"_s, u"Date"_s})
        QCOMPARE(field(dialog, name)->accessibleName(), name);
    QVERIFY(buttonIn(dialog, u"Cancel"_s)->isFlat());
    QVERIFY(!buttonIn(dialog, u"Update"_s)->isFlat());
}

void TestEntryDialogs::editKeepsAStoredTypeOfAnotherKind()
{
    App app;
    app.ledger.addEntry(app.defaultId(), u"expense"_s, 9, u"typed long ago"_s, Now);
    QVERIFY(app.start());
    ModalDialog* dialog = runOnEntry(*app.window, app.window->commands().editEntry, 0);
    auto* type = dialog->findChild<QComboBox*>(u"Type"_s);
    // A stored type that is neither of the two choices adds a third item, so the row can be shown
    // without being changed.
    QCOMPARE(type->count(), 3);
    QCOMPARE(type->currentText(), u"expense"_s);
    // Update without a choice writes "expense" back exactly as it was.
    press(dialog, u"Update"_s);
    QCOMPARE(app.stored(0)["type"].toString(), u"expense"_s);

    // Once another is chosen, the entry counts in that total.
    dialog = runOnEntry(*app.window, app.window->commands().editEntry, 0);
    type = dialog->findChild<QComboBox*>(u"Type"_s);
    // Chooses by item data rather than by position, so the order of the items does not matter.
    type->setCurrentIndex(type->findData(u"Cash Out"_s));
    press(dialog, u"Update"_s);
    QCOMPARE(app.stored(0)["type"].toString(), u"Cash Out"_s);
    QCOMPARE(app.state().shown().totalCashOut(), 9.0);
}

void TestEntryDialogs::editDateWithThePickers()
{
    App app;
    app.ledger.addEntry(app.defaultId(), u"Cash In"_s, 5, u"n"_s, Now);
    QVERIFY(app.start());
    ModalDialog* form = runOnEntry(*app.window, app.window->commands().editEntry, 0);
    // In the edit form, a separate pickDate button opens the same pair of pickers and writes the
    // result into the Date field.
    auto* pick = form->findChild<QPushButton*>(u"pickDate"_s);
    QVERIFY(pick);
    QTest::mouseClick(pick, Qt::LeftButton);
    ModalDialog* datePicker = app.topDialog();
    QVERIFY(datePicker != form);
    auto* calendar = datePicker->findChild<QCalendarWidget*>();
    QCOMPARE(calendar->selectedDate(), QDate(2025, 4, 5)); // the stored day
    calendar->setSelectedDate(QDate(2025, 3, 1));
    press(datePicker, u"OK"_s);
    ModalDialog* timePicker = app.topDialog();
    timePicker->findChild<QTimeEdit*>()->setTime(QTime(8, 15));
    press(timePicker, u"OK"_s);
    QCOMPARE(app.topDialog(), form);
    QCOMPARE(field(form, u"Date"_s)->text(), u"Sat, 1 Mar 2025 08:15 AM"_s);
    press(form, u"Update"_s);
    QCOMPARE(app.stored(0)["date"].toString(), u"Sat, 1 Mar 2025 08:15 AM"_s);
}

void TestEntryDialogs::editOfARowWithoutNotes()
{
    // Only a file changed by other means holds such a row.
    App app;
    app.ledger.db().insertTransaction(Row::fromPairs({{"type", u"Cash Out"_s},
                                                      {"amount", 4.0},
                                                      {"notes", QVariant()},
                                                      {"date", Now},
                                                      {"profileId", QVariant::fromValue(app.defaultId())}}));
    // Checked before start(), so the row really holds NULL when the window loads it.
    QVERIFY(app.stored(0)["notes"].isNull());
    QVERIFY(app.start());
    ModalDialog* dialog = runOnEntry(*app.window, app.window->commands().editEntry, 0);
    QVERIFY(field(dialog, u"Notes"_s)->text().isEmpty());
    press(dialog, u"Update"_s);
    QVERIFY(!app.topDialog());
    // The NULL comes back as an empty text, not as NULL again and not as "No notes".
    QVERIFY(app.stored(0)["notes"].isText());
    QCOMPARE(app.stored(0)["notes"].toString(), u""_s);
}

void TestEntryDialogs::updateWithoutChangeKeepsEveryDigit()
{
    // The field shows the shortest text that reads back as the same number.
    const QList<double> amounts{1.0 / 3, 0.1 + 0.2, 123456789.123, 1e21, 2.5e-7, 5e-324};
    App app;
    for (double amount : amounts)
        app.ledger.addEntry(app.defaultId(), u"Cash In"_s, amount, u"n"_s, Now);
    QVERIFY(app.start());
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        // List row i is stored row count − 1 − i, so the list puts the last-added entry first
        // among these same-dated entries.
        ModalDialog* dialog = runOnEntry(*app.window, app.window->commands().editEntry, int(i));
        press(dialog, u"Update"_s);
        QVERIFY(!app.topDialog());
        const double stored = app.stored(amounts.size() - 1 - i)["amount"].toDouble();
        // On failure, the message prints the stored value with 17 significant digits, enough to
        // tell any two doubles apart.
        QVERIFY2(stored == amounts[amounts.size() - 1 - i], qPrintable(QString::number(stored, 'g', 17)));
    }
}

void TestEntryDialogs::edit_data()
{
    // Holds the control to change. A null string means no change, "Type" picks a combo item by
    // data, and any other value is a line edit that is cleared and then typed into.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");   // replaces the field's text
    QTest::addColumn<QString>("refusal"); // empty when the change is stored
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("date");

    // Refused rows expect the entry unchanged: Cash In, 250, Lunch, Now.
    const QString amountRefused = u"Enter a valid amount!"_s, dateRefused = u"Enter a valid date!"_s;
    const auto stored = [](const char* name, const QString& field, const QString& typed, const QString& type,
                           double amount, const QString& notes, const QString& date) {
        QTest::newRow(name) << field << typed << QString() << type << amount << notes << date;
    };
    const auto refused = [](const char* name, const QString& field, const QString& typed, const QString& refusal) {
        QTest::newRow(name) << field << typed << refusal << u"Cash In"_s << 250.0 << u"Lunch"_s << Now;
    };
    // Passing QString() rather than an empty string lets edit() skip typing. field.isNull() is
    // what tells this row apart from "empty notes".
    stored("no change", QString(), QString(), u"Cash In"_s, 250, u"Lunch"_s, Now);
    stored("the other type", u"Type"_s, u"Cash Out"_s, u"Cash Out"_s, 250, u"Lunch"_s, Now);
    // Unlike the new-entry form, the edit form stores zero and negative amounts.
    stored("negative amount", u"Amount"_s, u"-20"_s, u"Cash In"_s, -20, u"Lunch"_s, Now);
    stored("zero amount", u"Amount"_s, u"0"_s, u"Cash In"_s, 0, u"Lunch"_s, Now);
    stored("amount with blanks", u"Amount"_s, u" 12.5 "_s, u"Cash In"_s, 12.5, u"Lunch"_s, Now);
    stored("empty notes", u"Notes"_s, u""_s, u"Cash In"_s, 250, u""_s, Now);
    stored("another date", u"Date"_s, u"Wed, 1 Jan 2025 12:00 AM"_s, u"Cash In"_s, 250, u"Lunch"_s,
           u"Wed, 1 Jan 2025 12:00 AM"_s);
    // A weekday that does not fit the date is accepted and stored exactly as typed.
    stored("weekday not fitting the date", u"Date"_s, u"Mon, 5 Apr 2025 09:07 PM"_s, u"Cash In"_s, 250, u"Lunch"_s,
           u"Mon, 5 Apr 2025 09:07 PM"_s);
    refused("empty amount", u"Amount"_s, u""_s, amountRefused);
    refused("letters", u"Amount"_s, u"abc"_s, amountRefused);
    refused("comma", u"Amount"_s, u"1,5"_s, amountRefused);
    refused("NaN", u"Amount"_s, u"NaN"_s, amountRefused);
    refused("Infinity", u"Amount"_s, u"Infinity"_s, amountRefused);
    refused("-Infinity", u"Amount"_s, u"-Infinity"_s, amountRefused);
    refused("empty date", u"Date"_s, u""_s, dateRefused);
    refused("ISO date", u"Date"_s, u"2025-04-05 21:07"_s, dateRefused);
    // 31 April does not exist and is refused. "21:07 PM" is refused because it uses an hour above
    // 12 with a PM marker.
    refused("no such day", u"Date"_s, u"Thu, 31 Apr 2025 09:07 PM"_s, dateRefused);
    refused("24-hour time", u"Date"_s, u"Sat, 5 Apr 2025 21:07 PM"_s, dateRefused);
}

void TestEntryDialogs::edit()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, type);
    QFETCH(double, amount);
    QFETCH(QString, notes);
    QFETCH(QString, date);

    App app;
    // The entry belongs to another profile than the one chosen: editing never moves it.
    const qint64 defaultId = app.defaultId();
    // Returns an optional id, and 0 stands in if it is empty.
    const qint64 business = app.ledger.db().createProfile(u"Business"_s).value_or(0);
    const qint64 id = app.ledger.addEntry(business, u"Cash In"_s, 250, u"Lunch"_s, Now);
    app.ledger.addEntry(business, u"Cash Out"_s, 50, u"Taxi"_s, Now);
    QVERIFY(app.start());
    app.state().selectProfile(business);
    // selectProfile reloads the entries in the background, so the test waits until reading has
    // finished before counting.
    QTRY_VERIFY(!app.state().shown().isReadingEntries());
    QCOMPARE(app.state().shown().filteredTransactions().size(), 2);

    // List row 1 is the Lunch entry, the one added first, because the list puts the later Taxi
    // entry first.
    ModalDialog* dialog = runOnEntry(*app.window, app.window->commands().editEntry, 1);
    if (field == u"Type"_s) {
        auto* types = dialog->findChild<QComboBox*>(u"Type"_s);
        types->setCurrentIndex(types->findData(typed));
    } else if (!field.isNull()) {
        // The qualification reaches the free function, because the local QString is also named
        // field.
        QLineEdit* edit = ::field(dialog, field);
        edit->clear();
        QTest::keyClicks(edit, typed);
    }
    press(dialog, u"Update"_s);

    QCOMPARE(app.stored().size(), 2);
    const Row row = app.stored(0);
    // Ascending id makes stored(0) the edited entry, and its id must not change.
    QCOMPARE(row["id"].toInteger(), id);
    QCOMPARE(row["type"].toString(), type);
    QCOMPARE(row["amount"].toDouble(), amount);
    QCOMPARE(row["notes"].toString(), notes);
    // Checked for both outcomes, including a refusal that leaves Lunch in place.
    QVERIFY(row["notes"].isText()); // an emptied field is an empty text, not a missing value
    QCOMPARE(row["date"].toString(), date);
    QCOMPARE(row["profileId"].toInteger(), business);
    QVERIFY(row["profileId"].toInteger() != defaultId);

    if (refusal.isEmpty()) {
        QVERIFY(!app.topDialog());
        QVERIFY(app.message().isEmpty());
        // Reloaded: the list shows the stored values.
        const QModelIndex listed = app.entries()->index(1, 0);
        QCOMPARE(listed.data(EntryListModel::NotesRole).toString(), notes);
        QCOMPARE(listed.data(EntryListModel::IsCashInRole).toBool(), type == u"Cash In"_s);
        QCOMPARE(app.state().shown().totalCashIn(), type == u"Cash In"_s ? amount : 0.0);
        // Taxi's 50 stays in Cash Out, and the edited amount goes to the total its type names. For
        // example, "the other type" gives Cash Out 50 + 250 = 300.
        QCOMPARE(app.state().shown().totalCashOut(), 50.0 + (type == u"Cash Out"_s ? amount : 0.0));
    } else {
        QCOMPARE(app.message(), refusal);
        QCOMPARE(app.topDialog(), dialog);
        // After a refusal the dialog keeps the rejected text, and the totals still show the old
        // 250 Cash In.
        QCOMPARE(::field(dialog, field)->text(), typed);
        QCOMPARE(app.state().shown().totalCashIn(), 250.0);
    }
}

void TestEntryDialogs::writesRefusedByStorageSaySo_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("message");
    QTest::newRow("edit") << u"edit"_s << u"Could not update the entry."_s;
    QTest::newRow("delete") << u"delete"_s << u"Could not delete the entry."_s;
    QTest::newRow("new profile") << u"new profile"_s << u"Could not create the profile."_s;
}

// A write the ledger refuses is told, never taken for done: the form keeps what was
// typed, and the ledger and the list keep what they held.
void TestEntryDialogs::writesRefusedByStorageSaySo()
{
    QFETCH(QString, write);
    QFETCH(QString, message);

    App app;
    app.ledger.addEntry(app.defaultId(), u"Cash In"_s, 250, u"Lunch"_s, Now);
    QVERIFY(app.start());
    // Snapshot of the raw ledger rows, compared after the refused write to show that nothing
    // changed.
    const QStringList before = app.ledger.storedRows();
    ModalDialog* form = nullptr;
    if (write == u"edit"_s) {
        QVERIFY(app.refuse("UPDATE"));
        form = runOnEntry(*app.window, app.window->commands().editEntry, 0);
        field(form, u"Amount"_s)->clear();
        QTest::keyClicks(field(form, u"Amount"_s), u"99"_s);
        press(form, u"Update"_s);
        QCOMPARE(field(form, u"Amount"_s)->text(), u"99"_s);
    } else if (write == u"delete"_s) {
        QVERIFY(app.refuse("DELETE"));
        // The warning returned by runOnEntry is pressed directly, and form stays null. The check
        // below then expects no dialog to remain, because the warning closes even when the delete
        // fails.
        press(runOnEntry(*app.window, app.window->commands().deleteEntry, 0), u"Delete"_s);
    } else {
        // This refusal goes on the profiles table, so only creating a profile fails.
        QVERIFY(app.refuse("INSERT", "profiles"));
        form = run(*app.window, app.window->commands().createProfile);
        QTest::keyClicks(field(form, u"Profile Name"_s), u"Work"_s);
        press(form, u"Create"_s);
        QCOMPARE(field(form, u"Profile Name"_s)->text(), u"Work"_s);
    }

    QCOMPARE(app.message(), message);
    QCOMPARE(app.topDialog(), form);
    QCOMPARE(app.ledger.storedRows(), before);
    QCOMPARE(app.state().shown().filteredTransactions().size(), 1);
    QCOMPARE(app.state().shown().totalCashIn(), 250.0);
    // A profile that failed to be created is not added to the state's profile list.
    QCOMPARE(app.state().profiles().size(), 1);
}

void TestEntryDialogs::editDismissed()
{
    App app;
    app.ledger.addEntry(app.defaultId(), u"Cash In"_s, 250, u"Lunch"_s, Now);
    QVERIFY(app.start());
    // Passes 0, 1 and 2 dismiss the dialog with Cancel, with a click outside and with Escape in
    // Notes. Each must leave "Lunch" stored.
    for (int how = 0; how < 3; ++how) {
        ModalDialog* dialog = runOnEntry(*app.window, app.window->commands().editEntry, 0);
        field(dialog, u"Notes"_s)->clear();
        QTest::keyClicks(field(dialog, u"Notes"_s), u"changed"_s);
        if (how == 0)
            press(dialog, u"Cancel"_s);
        else if (how == 1)
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        else
            QTest::keyClick(field(dialog, u"Notes"_s), Qt::Key_Escape);
        QVERIFY(!app.topDialog());
        QCOMPARE(app.stored(0)["notes"].toString(), u"Lunch"_s);
    }

    // Enter in a field is "Update".
    ModalDialog* dialog = runOnEntry(*app.window, app.window->commands().editEntry, 0);
    field(dialog, u"Notes"_s)->clear();
    QTest::keyClicks(field(dialog, u"Notes"_s), u"Dinner"_s);
    // Return in a field acts as Update and stores the new notes.
    QTest::keyClick(field(dialog, u"Notes"_s), Qt::Key_Return);
    QVERIFY(!app.topDialog());
    QCOMPARE(app.stored(0)["notes"].toString(), u"Dinner"_s);
}

void TestEntryDialogs::deleteWarning_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Delete") << u"Delete"_s << true;
    QTest::newRow("Cancel") << u"Cancel"_s << false;
    QTest::newRow("click outside") << u"outside"_s << false;
    QTest::newRow("Escape") << u"Escape"_s << false;
}

void TestEntryDialogs::deleteWarning()
{
    QFETCH(QString, how);
    QFETCH(bool, deleted);

    App app;
    const qint64 id = app.defaultId();
    const qint64 doomed = app.ledger.addEntry(id, u"Cash Out"_s, 30, u"doomed"_s, Now);
    app.ledger.addEntry(id, u"Cash In"_s, 100, u"kept"_s, Now);
    QVERIFY(app.start());

    // Targets the entry by its id rather than by its position in the list.
    ModalDialog* warning = runOnEntryWithId(*app.window, app.window->commands().deleteEntry, doomed);
    QCOMPARE(app.topDialog(), warning);
    QCOMPARE(warning->title(), u"Delete Transaction"_s);
    bool asked = false;
    for (QLabel* label : warning->findChildren<QLabel*>())
        asked = asked || label->text() == u"Are you sure you want to delete this transaction?"_s;
    QVERIFY(asked);
    QVERIFY(buttonIn(warning, u"Cancel"_s)->isFlat());
    QVERIFY(!buttonIn(warning, u"Delete"_s)->isFlat());
    const QImage deleteButton = buttonIn(warning, u"Delete"_s)->grab().toImage();
    // The pixel is sampled 6 px in from the left edge at mid height, away from the centred text,
    // so it reads the button's red fill.
    QCOMPARE(deleteButton.pixelColor(6, deleteButton.height() / 2), QColor(0xF4, 0x43, 0x36));

    if (how == u"outside"_s)
        QTest::mouseClick(warning, Qt::LeftButton, {}, QPoint(3, 3));
    else if (how == u"Escape"_s)
        QTest::keyClick(warning, Qt::Key_Escape);
    else
        press(warning, how);
    QVERIFY(!app.topDialog());

    // Only a pressed Delete removes the 30 Cash Out. The 100 Cash In stays in every case.
    QCOMPARE(app.stored().size(), deleted ? 1 : 2);
    QCOMPARE(app.entries()->rowCount(), deleted ? 1 : 2);
    QCOMPARE(app.state().shown().totalCashOut(), deleted ? 0.0 : 30.0);
    QCOMPARE(app.state().shown().totalCashIn(), 100.0);
}

QTEST_MAIN(TestEntryDialogs)

#include "test_entry_dialogs.moc"
