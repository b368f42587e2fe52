/*
 * Qt tests of the statement dialog opened from the cash book window. Each test builds a Desktop
 * fixture: a fake environment with a three-entry ledger, a shown window, and a fake save picker
 * installed on its StatementOpener. The test then opens the dialog through the Print Statement
 * command and checks the dates it proposes, its accessible controls and what it writes. Saving,
 * printing and preview run asynchronously, so those tests wait up to 30 seconds on
 * StatementState::finished before reading the output back with pdfText.
 */
#include "accessibility.h"
#include "app_commands.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "fakes.h"
#include "pdf_text.h"
#include "save_file_picker.h"
#include "statement_dialog.h"
#include "statement_opener.h"
#include "window_commands.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// Answers with `answer` (nothing: the user cancelled) and keeps what it was asked.
class FakeSaveFilePicker final : public SaveFilePicker {
public:
    // Calls `done` synchronously, so the dialog carries on with the answer before the button press
    // returns.
    void pickSaveFile(const QString& title, const QString& suggestedName, const QString& filter,
                      const std::function<void(std::optional<QString>)>& done) override
    {
        // Kept in call order (title, suggested name, filter), which is the list savesAsPdf
        // compares against.
        asked = {title, suggestedName, filter};
        done(answer);
    }
    std::optional<QString> answer;
    QStringList asked;
};

// The window on a ledger with entries from February to April 2025; the clock stands at 5 April 2025.
struct Desktop : FakeEnvironment {
    Desktop()
    {
        // All three entries go to the default profile. In order they leave balances of 100, 99.7
        // and 119.8, so a statement for April opens at 99.7.
        profile = ledger.db().getDefaultProfile()["id"].toInteger();
        ledger.addEntry(profile, u"Cash In"_s, 100, u"February"_s, u"Mon, 3 Feb 2025 09:00 AM"_s);
        ledger.addEntry(profile, u"Cash Out"_s, 0.3, u"March"_s, u"Mon, 10 Mar 2025 09:00 AM"_s);
        ledger.addEntry(profile, u"Cash In"_s, 20.1, u"April"_s, u"Fri, 4 Apr 2025 09:00 AM"_s);
        window = std::make_unique<CashBookApp>(context);
        window->resize(1100, 760);
        window->show();
        // The opener keeps a reference to `picker`. Because `picker` is declared before `window`,
        // the window is destroyed first and never reaches a dead picker.
        window->findChild<StatementOpener*>()->setFilePicker(picker);
    }
    bool loaded() { return waitUntilShown(*window); }
    // Runs the window's command and casts the result; it is null when the command did not yield a
    // StatementDialog.
    StatementDialog* open() { return qobject_cast<StatementDialog*>(run(*window, window->commands().printStatement)); }
    // The dialog over the home page showing `period`; null when it did not open.
    StatementDialog* openFor(const QString& period)
    {
        if (!loaded())
            return nullptr;
        HomeProjection& shown = window->home()->state().shown();
        shown.applyFilter(period);
        // The dialog takes its dates from the period the home page shows, so it opens only after
        // that read settles; otherwise it could pick up the previous period.
        return QTest::qWaitFor([&] { return !shown.isReadingEntries(); }) ? open() : nullptr;
    }
    QStringList messages() { return testing::messages(window.get()); }

    qint64 profile = 0;
    FakeSaveFilePicker picker;
    std::unique_ptr<CashBookApp> window;
};

// Looks up by accessible name, the name a screen reader announces; returns null when no date edit
// carries that name.
QDateEdit* field(StatementDialog* dialog, const QString& name)
{
    for (QDateEdit* edit : dialog->findChildren<QDateEdit*>())
        if (edit->accessibleName() == name)
            return edit;
    return nullptr;
}

} // namespace

class TestStatementDialog : public QObject {
    Q_OBJECT

private slots:
    void theCommand();
    void allShowsTheEntriesDays();
    void followsTheHomePeriod_data();
    void followsTheHomePeriod();
    void savesAsPdf();
    void printsOnAWorker();
    void previewShowsThePages();
    void fromAfterToWritesNothing();
    void cancelLeavesNoFile();
};

// The command must carry the platform's Print shortcut, sit in the first menu-bar menu, and open
// exactly one dialog when that shortcut is pressed.
void TestStatementDialog::theCommand()
{
    Desktop desktop;
    QVERIFY(desktop.loaded());
    QAction* command = desktop.window->commands().printStatement;
    QCOMPARE(command->shortcuts(), QKeySequence::keyBindings(QKeySequence::Print));
    QMenu* file = desktop.window->menuBar()->actions().constFirst()->menu();
    QVERIFY(file->actions().contains(command));
    QCOMPARE(command->text(), u"&Print Statement…"_s);
    QVERIFY(command->isEnabled());

    QTest::keySequence(desktop.window.get(), QKeySequence(QKeySequence::Print));
    const QList<ModalDialog*> open = ModalDialog::openDialogs(desktop.window.get());
    QCOMPARE(open.size(), 1);
    auto* dialog = qobject_cast<StatementDialog*>(open.constFirst());
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), u"Statement"_s);
    // Every control named, and the buttons there for a screen reader.
    QCOMPARE(accessibility::unnamedControls(dialog).join(u", "_s), QString());
    for (const QString& name : {u"Preview…"_s, u"Print…"_s, u"Save as PDF…"_s, u"Close"_s})
        QVERIFY2(accessibility::find(dialog, QAccessible::Button, name), qPrintable(name));
    QVERIFY(accessibility::find(dialog, QAccessible::ComboBox, u"Profile"_s));
    // Pressing Close through accessibility closes the dialog later, hence the wait below.
    QVERIFY(accessibility::act(accessibility::find(dialog, QAccessible::Button, u"Close"_s)));
    QVERIFY(QTest::qWaitFor([&] { return ModalDialog::openDialogs(desktop.window.get()).isEmpty(); }));
}

// With no filter applied, From and To span the first and last entry days (3 Feb to 4 Apr). For a
// profile with no entries, both fall on the fake clock's today, 5 Apr.
void TestStatementDialog::allShowsTheEntriesDays()
{
    Desktop desktop;
    QVERIFY(desktop.loaded());
    StatementDialog* dialog = desktop.open();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QComboBox*>()->currentText(), u"Default"_s);
    QVERIFY(QTest::qWaitFor([&] { return !dialog->state().isReadingDays(); }));
    QCOMPARE(field(dialog, u"From"_s)->date(), QDate(2025, 2, 3));
    QCOMPARE(field(dialog, u"To"_s)->date(), QDate(2025, 4, 4));
    // Another profile, without entries: today.
    const qint64 club = *desktop.ledger.db().createProfile(u"Club"_s);
    // The first dialog is finished and the profile list reloaded, so the next dialog's combo box
    // offers Club.
    dialog->finish();
    desktop.window->home()->state().loadProfiles();
    QVERIFY(desktop.loaded());
    dialog = desktop.open();
    QVERIFY(QTest::qWaitFor([&] { return !dialog->state().isReadingDays(); }));
    auto* profiles = dialog->findChild<QComboBox*>();
    profiles->setCurrentIndex(profiles->findText(u"Club"_s));
    // Choosing another profile starts a fresh read of its days; the dates are checked only after
    // it ends.
    QVERIFY(QTest::qWaitFor([&] { return !dialog->state().isReadingDays(); }));
    QCOMPARE(dialog->state().request().profileId, club);
    QCOMPARE(field(dialog, u"From"_s)->date(), QDate(2025, 4, 5));
    QCOMPARE(field(dialog, u"To"_s)->date(), QDate(2025, 4, 5));
}

// The clock is at 5 Apr 2025. Monthly gives all of April and Yearly all of 2025. The "days" row
// has no period name and picks the custom range 3 to 9 March instead.
void TestStatementDialog::followsTheHomePeriod_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("Daily") << u"Daily"_s << QDate(2025, 4, 5) << QDate(2025, 4, 5);
    QTest::newRow("Weekly") << u"Weekly"_s << QDate(2025, 3, 29) << QDate(2025, 4, 5);
    QTest::newRow("Monthly") << u"Monthly"_s << QDate(2025, 4, 1) << QDate(2025, 4, 30);
    QTest::newRow("Yearly") << u"Yearly"_s << QDate(2025, 1, 1) << QDate(2025, 12, 31);
    QTest::newRow("days") << QString() << QDate(2025, 3, 3) << QDate(2025, 3, 9);
}

void TestStatementDialog::followsTheHomePeriod()
{
    QFETCH(QString, period);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    Desktop desktop;
    QVERIFY(desktop.loaded());
    HomeProjection& shown = desktop.window->home()->state().shown();
    // An empty period stands for a custom date range.
    if (period.isEmpty())
        shown.selectCustomDatePeriod(from, to);
    else
        shown.applyFilter(period);
    QVERIFY(QTest::qWaitFor([&] { return !shown.isReadingEntries(); }));
    StatementDialog* dialog = desktop.open();
    QVERIFY(dialog);
    // Opened over a settled home period, the dialog already holds its dates and has no read
    // pending.
    QVERIFY(!dialog->state().isReadingDays());
    QCOMPARE(field(dialog, u"From"_s)->date(), from);
    QCOMPARE(field(dialog, u"To"_s)->date(), to);
}

void TestStatementDialog::savesAsPdf()
{
    Desktop desktop;
    QTemporaryDir folder;
    desktop.picker.answer = folder.filePath(u"april"_s); // the dialog adds ".pdf"
    StatementDialog* dialog = desktop.openFor(u"Monthly"_s);
    QVERIFY(dialog);
    QSignalSpy finished(&dialog->state(), &StatementState::finished);
    QVERIFY(accessibility::act(accessibility::find(dialog, QAccessible::Button, u"Save as PDF…"_s)));
    // The suggested name is built from the profile name and the range shown.
    QCOMPARE(desktop.picker.asked,
             (QStringList{u"Save Statement as PDF"_s, u"Statement Default 2025-04-01 to 2025-04-30.pdf"_s,
                          u"PDF files (*.pdf)"_s}));
    // Writing happens asynchronously; the message and file are checked only once finished fires.
    QVERIFY(finished.wait(30000));
    const QString path = folder.filePath(u"april.pdf"_s);
    QCOMPARE(desktop.messages(), QStringList{u"Statement saved to %1"_s.arg(path)});
    QVERIFY(accessibility::find(dialog, QAccessible::StaticText, u"Statement saved to %1"_s.arg(path)));
    const QString text = pdfText(path);
    QVERIFY(text.contains(u"From 1 Apr 2025 to 30 Apr 2025"_s));
    // Opening balance for April is 100 minus 0.3. The closing 119.8 adds April's 20.1.
    QVERIFY(text.contains(u"Opening Balance: 99.7"_s));
    QVERIFY(text.contains(u"119.8"_s));
}

// Starts the state directly with a printer writer, bypassing the print dialog. The shared printer
// stays alive for as long as the writer holds it.
void TestStatementDialog::printsOnAWorker()
{
    Desktop desktop;
    StatementDialog* dialog = desktop.openFor(u"Yearly"_s);
    QVERIFY(dialog);
    // A printer that prints to a file, as the print dialog's "Print to File" sets it.
    QTemporaryDir folder;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(folder.filePath(u"printed.pdf"_s));
    QSignalSpy finished(&dialog->state(), &StatementState::finished);
    QVERIFY(dialog->state().start(StatementDialog::printerWriter(printer)));
    QVERIFY(finished.wait(30000));
    // The first argument of the first emission is the outcome; Done means the print completed.
    QCOMPARE(finished.at(0).at(0).value<StatementOutcome>().kind, StatementOutcome::Kind::Done);
    const QString text = pdfText(folder.filePath(u"printed.pdf"_s));
    QVERIFY(text.contains(u"From 1 Jan 2025 to 31 Dec 2025"_s));
    // The yearly range holds all three entries, which fit on one page.
    QVERIFY(text.contains(u"Page 1 of 1"_s));
    QVERIFY(text.contains(u"119.8"_s));
}

void TestStatementDialog::previewShowsThePages()
{
    Desktop desktop;
    StatementDialog* dialog = desktop.openFor(u"Yearly"_s);
    QVERIFY(dialog);
    QSignalSpy finished(&dialog->state(), &StatementState::finished);
    QVERIFY(accessibility::act(accessibility::find(dialog, QAccessible::Button, u"Preview…"_s)));
    QVERIFY(finished.wait(30000));
    // The preview dialog is a child of the statement dialog and appears after finished fires.
    auto* preview = dialog->findChild<QPrintPreviewDialog*>();
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // The statement's one page, drawn for the preview.
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    // The preview widget renders pages asynchronously, so the count is polled.
    QVERIFY(QTest::qWaitFor([&] { return pages->pageCount() == 1; }));
    preview->close();
}

// From set to 1 May lies after To (30 Apr). The Save press is refused, a message explains why, and
// the picker is never asked. Moving To to 31 May makes the press available again.
void TestStatementDialog::fromAfterToWritesNothing()
{
    Desktop desktop;
    StatementDialog* dialog = desktop.openFor(u"Monthly"_s);
    QVERIFY(dialog);
    field(dialog, u"From"_s)->setDate(QDate(2025, 5, 1));
    QAccessibleInterface* save = accessibility::find(dialog, QAccessible::Button, u"Save as PDF…"_s);
    QVERIFY(!accessibility::act(save));
    QVERIFY(accessibility::find(dialog, QAccessible::StaticText, u"“From” is after “To”."_s));
    QVERIFY(desktop.picker.asked.isEmpty());
    field(dialog, u"To"_s)->setDate(QDate(2025, 5, 31));
    QVERIFY(accessibility::actions(accessibility::find(dialog, QAccessible::Button, u"Save as PDF…"_s))
                .contains(QAccessibleActionInterface::pressAction()));
}

void TestStatementDialog::cancelLeavesNoFile()
{
    Desktop desktop;
    QTemporaryDir folder;
    desktop.picker.answer = folder.filePath(u"april.pdf"_s);
    StatementDialog* dialog = desktop.openFor(u"Monthly"_s);
    QVERIFY(dialog);
    QSignalSpy finished(&dialog->state(), &StatementState::finished);
    // Another program holds the ledger: the statement's read waits for it.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(desktop.ledger.filePath()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(accessibility::act(accessibility::find(dialog, QAccessible::Button, u"Save as PDF…"_s)));
    QAccessibleInterface* cancel = accessibility::find(dialog, QAccessible::Button, u"Cancel"_s);
    QVERIFY(cancel);
    // While a statement runs, Cancel takes focus, a progress bar appears and Print is refused.
    QVERIFY(cancel->state().focused);
    QVERIFY(accessibility::find(dialog, QAccessible::ProgressBar, u"Statement progress"_s));
    QVERIFY(!accessibility::act(accessibility::find(dialog, QAccessible::Button, u"Print…"_s)));
    QVERIFY(accessibility::act(cancel));
    QVERIFY(finished.wait(30000));
    // The lock is released only after finished, so the read stayed blocked until the cancel was
    // handled.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(desktop.messages(), QStringList{u"Statement cancelled."_s});
    // Hidden entries are listed too, so a partly written or temporary file would also fail this
    // check.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QVERIFY(!accessibility::find(dialog, QAccessible::Button, u"Cancel"_s));
    // After cancelling, the Cancel button goes away and focus returns to Save as PDF.
    QVERIFY(accessibility::find(dialog, QAccessible::Button, u"Save as PDF…"_s)->state().focused);
}

QTEST_MAIN(TestStatementDialog)
#include "test_statement_dialog.moc"
