// The import as a user meets it in the window: File → Import… or the settings'
// row, the file dialog, the "Import Entries" preview, Import, the message with
// its Undo; the controls found by role and name and acted on as a screen reader
// or a switch device acts on them.

#include "accessibility.h"
#include "app_commands.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "fakes.h"
#include "import_dialog.h"
#include "import_fixture.h"
#include "import_preview.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "page_stack.h"
#include "setting.h"
#include "window_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;
namespace a11y = tilvex::testing::accessibility;

namespace {

// Name of the press action, passed to a11y::act to push buttons as an assistive tool does.
const QString Press = QAccessibleActionInterface::pressAction();

const QByteArray BankFile = "\xEF\xBB\xBF"
                            "Buchungstag;Verwendungszweck;Betrag (\xE2\x82\xAC)\n"
                            "24.03.2025;Miete;-1.234,56\n"
                            "25.03.2025;Gehalt;2.500,00\n"
                            "26.03.2025;Kaffee;abc\n";

// The window on a ledger whose "Default" profile holds one entry.
struct App : FakeEnvironment {
    App()
    {
        // The profile id is read first because addEntry needs it; the window then starts on a
        // ledger holding one Lunch entry of 250.
        profile = ledger.db().getDefaultProfile()["id"].toInteger();
        ledger.addEntry(profile, u"Cash In"_s, 250, u"Lunch"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
        window = std::make_unique<CashBookApp>(context);
        window->resize(1100, 760);
        window->show();
        // The window is made active before any test sends it keys.
        QApplication::setActiveWindow(window.get());
    }
    bool started() { return waitUntilShown(*window); }
    bool idle() { return homeSettled(*window); }
    // Writes the bytes under the given name inside the temporary directory and returns the path;
    // the files go when App does.
    QString file(const QByteArray& bytes, const QString& name = u"bank.csv"_s) { return writeFile(files, name, bytes); }
    ImportDialog* dialog()
    {
        const QList<ModalDialog*> open = ModalDialog::openDialogs(window.get());
        // nullptr when no dialog is open or the first open one is not an ImportDialog.
        return open.isEmpty() ? nullptr : qobject_cast<ImportDialog*>(open.constFirst());
    }
    // The preview's dialog once the whole file is read.
    ImportDialog* previewed()
    {
        ImportDialog* shown = dialog();
        // Waits until the preview state has read the whole file; called again after each changed
        // choice so checks see the reread preview.
        return shown && ImportBench::waitFor(shown->state()) ? shown : nullptr;
    }
    // Notes of the entries the home page shows after its period and search are applied.
    QStringList notesListed() { return notesOf(window->home()->state().shown().filteredTransactions()); }
    QString message() { return MessageBar::of(window.get())->currentText(); }

    qint64 profile = 0;
    QTemporaryDir files;
    std::unique_ptr<CashBookApp> window;
};

QString summaryOf(ImportDialog* dialog)
{
    return dialog->findChild<QLabel*>(u"importSummary"_s)->text();
}

QPushButton* button(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    // A missing button aborts the whole test run instead of returning nullptr.
    qFatal("no button %s", qPrintable(text));
}

// Cell texts of one column from top to bottom; the tests use 0 for type, 1 amount, 2 notes, 3 date
// and 4 status.
QStringList column(QTableWidget* table, int index)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, index)->text());
    return texts;
}

} // namespace

class TestImportDialog : public QObject {
    Q_OBJECT
private slots:
    void importMenuAsksForAFile();
    void settingsRowAsksForAFile();
    void previewShowsTheFileAsItWillBeStored();
    void importAddsTheEntriesUnderTheChoicesInForceAndUndoTakesThemBack();
    void everyControlIsNamedAndImportWorksThroughAccessibility();
    void reimportOffersNothing();
    void badFileSaysWhyAndOffersNoImport();
    void newProfileRefusesATakenName();
    void ownWorkbookGoesIntoItsProfiles();
};

void TestImportDialog::importMenuAsksForAFile()
{
    App app;
    QVERIFY(app.started());
    QCOMPARE(app.window->commands().importData->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    // With no answer set, the file picker returns nothing, as when the user cancels; its title and
    // filter are still recorded.
    app.window->commands().importData->trigger(); // the user cancels the file dialog
    QCOMPARE(app.filePicker.titles, QStringList{u"Choose a File to Import"_s});
    QCOMPARE(app.filePicker.filters, QStringList{u"Spreadsheets and CSV files (*.csv *.tsv *.txt *.xlsx)"_s});
    QVERIFY(!app.dialog());

    app.filePicker.answer = app.file(BankFile);
    QTest::keyClick(app.window.get(), Qt::Key_I, Qt::ControlModifier);
    // The preview opens only after the picker returns, so the check retries.
    QTRY_VERIFY(app.dialog()); // once the file dialog has gone
    QCOMPARE(app.dialog()->title(), u"Import Entries"_s);
}

void TestImportDialog::settingsRowAsksForAFile()
{
    App app;
    QVERIFY(app.started());
    app.filePicker.answer = app.file(BankFile);
    SettingPage* settings = app.window->showSettings();
    QVERIFY(settings);
    QAbstractButton* row = nullptr;
    // The settings row is found by its text; if several buttons match, the last one is kept.
    for (QAbstractButton* button : settings->findChildren<QAbstractButton*>())
        if (button->text() == u"Import Data"_s)
            row = button;
    QVERIFY(row);
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(app.filePicker.titles, QStringList{u"Choose a File to Import"_s});
    QTRY_VERIFY(app.dialog());
    QVERIFY(app.previewed());
}

void TestImportDialog::previewShowsTheFileAsItWillBeStored()
{
    App app;
    QVERIFY(app.started());
    // previewImport takes the path directly, bypassing the file picker.
    app.window->previewImport(app.file(BankFile));
    ImportDialog* dialog = app.previewed();
    QVERIFY(dialog);
    const auto choice = [dialog](const QString& name) { return dialog->findChild<QComboBox*>(name)->currentText(); };
    // Columns are chosen from the header names; roles with no matching column show "(none)".
    QCOMPARE(choice(u"Date column"_s), u"Buchungstag"_s);
    QCOMPARE(choice(u"Notes column"_s), u"Verwendungszweck"_s);
    QCOMPARE(choice(u"More notes column"_s), u"(none)"_s);
    QCOMPARE(choice(u"Amount column"_s), u"Betrag (€)"_s);
    QCOMPARE(choice(u"Cash In column"_s), u"(none)"_s);
    QCOMPARE(choice(u"Cash Out column"_s), u"(none)"_s);
    QCOMPARE(choice(u"Type column"_s), u"(none)"_s);
    // The comma is chosen as decimal separator from the amounts themselves, and the date format
    // from the day-first dates.
    QCOMPARE(choice(u"Decimal separator"_s), u","_s);
    QCOMPARE(dialog->state().dateFormat(), import::DateFormat::DayMonthYear);
    QCOMPARE(choice(u"Profile"_s), u"Default"_s);

    auto* table = dialog->findChild<QTableWidget*>(u"importTable"_s);
    // Three rows, one per data line; the header line is not a row.
    QCOMPARE(table->rowCount(), 3);
    // A negative amount becomes Cash Out and a positive one Cash In; the unreadable line has no
    // type and no amount.
    QCOMPARE(column(table, 0), (QStringList{u"Cash Out"_s, u"Cash In"_s, QString()}));
    // Amounts are stored unsigned with a point and two decimals: "-1.234,56" becomes "1234.56".
    QCOMPARE(column(table, 1), (QStringList{u"1234.56"_s, u"2500.00"_s, QString()}));
    // The file gives only a day, so the stored time is 12:00 PM.
    QCOMPARE(column(table, 3).constFirst(), u"Mon, 24 Mar 2025 12:00 PM"_s);
    QCOMPARE(column(table, 4).mid(0, 2), (QStringList{u"new"_s, u"new"_s}));
    QVERIFY2(column(table, 4).constLast().startsWith(u"Line 4: "_s), qPrintable(column(table, 4).constLast()));
    QCOMPARE(summaryOf(dialog), u"2 new entries, 0 already in the ledger, 1 line cannot be read."_s);

    // A second column of notes joins the first.
    auto* moreNotes = dialog->findChild<QComboBox*>(u"More notes column"_s);
    moreNotes->setCurrentIndex(moreNotes->findText(u"Buchungstag"_s));
    QVERIFY(app.previewed());
    // The notes now carry the first column's text, a dash, then the more-notes column's text.
    QCOMPARE(column(table, 2).constFirst(), u"Miete — 24.03.2025"_s);

    // Another decimal separator reads the amounts again.
    auto* decimal = dialog->findChild<QComboBox*>(u"Decimal separator"_s);
    // Only the chosen separator is checked after this change, not the reread amounts.
    decimal->setCurrentIndex(decimal->findText(u"."_s));
    QVERIFY(app.previewed());
    QCOMPARE(dialog->state().decimalSeparator(), import::DecimalSeparator::Point);
}

void TestImportDialog::importAddsTheEntriesUnderTheChoicesInForceAndUndoTakesThemBack()
{
    App app;
    QVERIFY(app.started());
    // A search in force stays so: of the new entries, the list shows what it finds.
    app.window->home()->state().shown().search(u"e"_s);
    QVERIFY(QTest::qWaitFor([&] { return app.idle(); }));
    const QStringList before = app.notesListed();
    app.window->previewImport(app.file(BankFile));
    ImportDialog* dialog = app.previewed();
    QVERIFY(dialog);
    QTest::mouseClick(button(dialog, u"Import"_s), Qt::LeftButton);
    // The import finishes in the background, so the wait allows ImportWaitMs.
    QTRY_VERIFY_WITH_TIMEOUT(!app.dialog(), ImportWaitMs);
    QCOMPARE(app.message(), u"Imported 2 entries into \"Default\"."_s);
    QVERIFY(QTest::qWaitFor([&] { return app.idle(); }));
    QCOMPARE(app.window->home()->state().shown().searchText(), u"e"_s);
    // Gehalt comes before Miete, the later date on top; Miete is the only Cash Out, hence the
    // total 1234.56.
    QCOMPARE(app.notesListed(), (QStringList{u"Gehalt"_s, u"Miete"_s}));
    QCOMPARE(app.window->home()->state().shown().totalCashOutText(), u"1234.56"_s);

    // Ctrl+Z takes exactly those entries back.
    QTest::keyClick(app.window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z undoes the import, and the list is read again before comparing.
    QVERIFY(QTest::qWaitFor([&] { return app.idle(); }));
    QCOMPARE(app.notesListed(), before);
    // With the search cleared, only Lunch is left, so undo removed both imported entries.
    app.window->home()->state().shown().search({});
    QVERIFY(QTest::qWaitFor([&] { return app.idle(); }));
    QCOMPARE(app.notesListed(), QStringList{u"Lunch"_s});
}

void TestImportDialog::everyControlIsNamedAndImportWorksThroughAccessibility()
{
    App app;
    QVERIFY(app.started());
    app.window->previewImport(app.file(BankFile));
    ImportDialog* dialog = app.previewed();
    QVERIFY(dialog);
    // An empty list means every control in the dialog has an accessible name.
    QCOMPARE(a11y::unnamedControls(dialog), QStringList());
    for (const QString& name :
         {u"Date column"_s, u"Notes column"_s, u"More notes column"_s, u"Amount column"_s, u"Cash In column"_s,
          u"Cash Out column"_s, u"Type column"_s, u"Decimal separator"_s, u"Date format"_s, u"Profile"_s})
        QVERIFY2(a11y::find(dialog, QAccessible::ComboBox, name), qPrintable(name));
    QAccessibleInterface* table = a11y::find(dialog, QAccessible::Table, u"Rows to import"_s);
    QVERIFY(table);
    // The table tells the counts to whoever reaches it.
    QCOMPARE(table->text(QAccessible::Description), summaryOf(dialog));

    QAccessibleInterface* import = a11y::find(dialog, QAccessible::Button, u"Import"_s);
    QVERIFY(import);
    // The Import button is pushed through its accessible press action, not a mouse click.
    QVERIFY(a11y::act(import, Press));
    QTRY_VERIFY_WITH_TIMEOUT(!app.dialog(), ImportWaitMs);
    QCOMPARE(app.message(), u"Imported 2 entries into \"Default\"."_s);
    // The message's Undo takes the import back.
    QAccessibleInterface* undo = a11y::find(app.window.get(), QAccessible::Button, u"Undo"_s);
    QVERIFY(undo);
    // The message bar's Undo, reached the same way, removes both imported entries.
    QVERIFY(a11y::act(undo, Press));
    QVERIFY(QTest::qWaitFor([&] { return app.idle(); }));
    QCOMPARE(app.notesListed(), QStringList{u"Lunch"_s});
}

void TestImportDialog::reimportOffersNothing()
{
    App app;
    QVERIFY(app.started());
    // The same path is imported twice, the second time against a ledger that already has its rows.
    const QString path = app.file(BankFile);
    app.window->previewImport(path);
    QVERIFY(app.previewed());
    QTest::mouseClick(button(app.dialog(), u"Import"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!app.dialog(), ImportWaitMs);

    app.window->previewImport(path);
    ImportDialog* again = app.previewed();
    QVERIFY(again);
    auto* table = again->findChild<QTableWidget*>(u"importTable"_s);
    // Both readable rows are now recognised as present, and the unreadable line is still counted.
    QCOMPARE(column(table, 4).mid(0, 2), (QStringList{u"Already in the ledger"_s, u"Already in the ledger"_s}));
    QCOMPARE(summaryOf(again), u"0 new entries, 2 already in the ledger, 1 line cannot be read."_s);
    // With nothing new to add, Import stays disabled.
    QVERIFY(!button(again, u"Import"_s)->isEnabled());
}

void TestImportDialog::badFileSaysWhyAndOffersNoImport()
{
    App app;
    QVERIFY(app.started());
    // The file has a notes and an amount column but nothing holding dates.
    app.window->previewImport(app.file("Memo;Betrag\nKaffee;1,00\n"));
    ImportDialog* dialog = app.previewed();
    QVERIFY(dialog);
    QVERIFY2(summaryOf(dialog).startsWith(u"No column of dates was found"_s), qPrintable(summaryOf(dialog)));
    QVERIFY(!button(dialog, u"Import"_s)->isEnabled());
    // Cancel closes it; nothing was written.
    QTest::mouseClick(button(dialog, u"Cancel"_s), Qt::LeftButton);
    QTRY_VERIFY(!app.dialog());
    // Only Lunch remains, so the cancelled dialog added nothing.
    QCOMPARE(app.notesListed(), QStringList{u"Lunch"_s});
}

void TestImportDialog::newProfileRefusesATakenName()
{
    App app;
    QVERIFY(app.started());
    app.window->previewImport(app.file(BankFile));
    ImportDialog* dialog = app.previewed();
    QVERIFY(dialog);
    auto* profile = dialog->findChild<QComboBox*>(u"Profile"_s);
    // Picking "New profile…" opens a second modal dialog on top; openDialogs lists it last.
    profile->setCurrentIndex(profile->findText(u"New profile…"_s));
    const QList<ModalDialog*> open = ModalDialog::openDialogs(app.window.get());
    QCOMPARE(open.size(), 2);
    ModalDialog* ask = open.constLast();
    QCOMPARE(ask->title(), u"New Profile"_s);
    auto* name = ask->findChild<QLineEdit*>(u"Profile Name"_s);
    name->setText(u"Default"_s);
    QTest::mouseClick(button(ask, u"Create"_s), Qt::LeftButton);
    // A taken name leaves the ask open and only shows a message.
    QCOMPARE(app.message(), u"A profile named \"Default\" exists already."_s);
    name->setText(u"Bank"_s);
    QTest::mouseClick(button(ask, u"Create"_s), Qt::LeftButton);
    // An accepted name closes the ask, leaving only the import dialog.
    QTRY_COMPARE(ModalDialog::openDialogs(app.window.get()).size(), 1);
    QVERIFY(app.previewed());
    // The choice reads "Bank (new)", and the summary says the profile will be created by the
    // import.
    QCOMPARE(profile->currentText(), u"Bank (new)"_s);
    QVERIFY(summaryOf(dialog).endsWith(u"The profile \"Bank\" will be created."_s));
}

void TestImportDialog::ownWorkbookGoesIntoItsProfiles()
{
    App app;
    QVERIFY(app.started());
    // createProfile gives an optional id, dereferenced here since creating a fresh name is
    // expected to succeed.
    const qint64 travel = *app.ledger.db().createProfile(u"Travel"_s);
    app.ledger.addEntry(travel, u"Cash Out"_s, 12.5, u"Train"_s, u"Sat, 5 Apr 2025 08:15 AM"_s);
    // Download Data writes the workbook into the folder the picker answers.
    app.folderPicker.answer = app.files.path();
    app.window->commands().downloadData->trigger();
    const QString workbook = app.files.filePath(u"TilvexData.xlsx"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(workbook), ImportWaitMs);
    // The export message is checked once the home page is shown again.
    app.window->showHome();
    QTRY_VERIFY_WITH_TIMEOUT(app.message().startsWith(u"Data exported successfully"_s), ImportWaitMs);

    app.window->previewImport(workbook);
    ImportDialog* dialog = app.previewed();
    QVERIFY(dialog);
    // The sheets name their profiles; the columns are the workbook's own.
    QVERIFY(!dialog->findChild<QComboBox*>(u"Profile"_s)->isEnabled());
    QVERIFY(!dialog->findChild<QComboBox*>(u"Date column"_s)->isEnabled());
    auto* table = dialog->findChild<QTableWidget*>(u"importTable"_s);
    // One row per profile, Lunch into Default and Train into Travel, both already present because
    // the workbook came from this ledger.
    QCOMPARE(column(table, 4), (QStringList{u"Already in the ledger (into \"Default\")"_s,
                                            u"Already in the ledger (into \"Travel\")"_s}));
    QCOMPARE(summaryOf(dialog), u"0 new entries, 2 already in the ledger, 0 lines cannot be read."_s);
    QVERIFY(!button(dialog, u"Import"_s)->isEnabled());
}

QTEST_MAIN(TestImportDialog)
#include "test_import_dialog.moc"
