/*
 * Runs the import pipeline end to end on temporary ledgers. ImportPreview reads a bank file or an
 * exported workbook in the background and marks each row new, duplicate or unreadable. Its job()
 * hands the plan to ImportRun, which writes it and records one step in LedgerHistory. The tests
 * check how rows are read and counted, that undo and redo take back exactly the import and any
 * profile it made, and that failures, cancels, refused writes and a killed writer leave the file
 * unchanged. Files go into a temporary folder, and every wait is capped by WaitMs.
 */
#include "database_helper.h"
#include "fakes.h"
#include "import_preview.h"
#include "import_run.h"
#include "ledger_history.h"
#include "spreadsheet_export.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tilvex;
using namespace Qt::StringLiterals;
using namespace tilvex::testing;
using import_pipeline::PreviewRow;

namespace {

constexpr int WaitMs = 20000; // how long a read or write may take before the test gives up

// A file of `bytes` in `dir`.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    // Stops the whole test program if the file cannot be written in full, since no later check
    // would mean anything.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The entries of a profile as "type|amount|notes|date", in id order.
QStringList entriesOf(DatabaseHelper& db, qint64 profileId)
{
    // Amounts are printed with up to 15 significant digits, so 2500.00 reads as 2500 and 0.1 as
    // 0.1.
    QStringList texts;
    const RowList rows = db.getTransactions(profileId);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RowView row = rows.view(i);
        texts.append(row["type"].toString() + u'|' + QString::number(row["amount"].toDouble(), 'g', 15) + u'|'
                     + row["notes"].toString() + u'|' + row["date"].toString());
    }
    return texts;
}

// Rows that are neither new nor duplicate show their reason text instead of a state word.
QStringList statesOf(const ImportPreview& preview)
{
    QStringList states;
    for (const PreviewRow& row : preview.rows())
        states.append(row.state == PreviewRow::State::New         ? u"new"_s
                      : row.state == PreviewRow::State::Duplicate ? u"duplicate"_s
                                                                  : row.reason);
    return states;
}

// One file previewed and imported on a fresh ledger with a "Default" profile.
// Exports every profile of `db` to "TilvexData.xlsx" in `folder`, as Download Data does; its path.
QString exportTo(DatabaseHelper& db, const QString& folder)
{
    // The picker answers with folder, so the export writes there without asking.
    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = folder;
    ExportRun run(db, permission, picker);
    QSignalSpy idle(&run, &ExportRun::idle);
    std::optional<ExportOutcome> outcome;
    QObject::connect(&run, &ExportRun::finished, [&](const ExportOutcome& o) { outcome = o; });
    run.start();
    // The idle signal may come before wait is called, so the spy is checked first. qFatal ends the
    // run if the export never finishes.
    if (idle.isEmpty() && !idle.wait(WaitMs))
        qFatal("the export did not end");
    // Any outcome other than Exported is fatal, reported with the outcome's message when there is
    // one.
    if (!outcome || outcome->kind != ExportOutcome::Kind::Exported)
        qFatal("the export failed: %s", outcome ? qPrintable(outcome->message) : "no outcome");
    return outcome->path;
}

// Adds three things to FakeEnvironment's ledger and history: the default profile's id, a folder
// for test files, and the id of the last import's history step.
struct Import : FakeEnvironment {
    Import() { defaultId = ledger.db().getDefaultProfile()["id"].toInteger(); }

    // Previews `path` into the chosen profile and waits for the whole file.
    std::unique_ptr<ImportPreview> preview(const QString& path)
    {
        // The preview is tied to the ledger and starts on the default profile.
        auto state = std::make_unique<ImportPreview>(ledger.db(), defaultId);
        state->open(path);
        waitFor(*state);
        return state;
    }
    static void waitFor(const ImportPreview& state)
    {
        // Done once the phase leaves Opening and Reading, whatever phase it then holds.
        QTRY_VERIFY_WITH_TIMEOUT(
            state.phase() != ImportPreview::Phase::Opening && state.phase() != ImportPreview::Phase::Reading, WaitMs);
    }
    // Imports what `state` previews; the result's message, or why not.
    ActionResult write(const ImportPreview& state)
    {
        // An empty job means the preview has nothing to import, so no run is started.
        std::optional<ImportPreview::Job> job = state.job();
        if (!job)
            return refused(u"nothing to import"_s);
        ImportRun run(ledger.db(), history, std::move(*job));
        QSignalSpy finished(&run, &ImportRun::finished);
        run.start();
        if (finished.isEmpty() && !finished.wait(WaitMs))
            return refused(u"no end"_s);
        // Kept so a test can undo this very step with undoIfLast.
        change = run.change();
        // The run's result is the first argument of its first finished signal.
        return finished.constFirst().constFirst().value<ActionResult>();
    }

    QTemporaryDir files;
    qint64 defaultId = 0;
    LedgerHistory::ChangeId change = 0;
};

} // namespace

Q_DECLARE_METATYPE(tilvex::ActionResult)

class TestImport : public QObject {
    Q_OBJECT
private slots:
    // Registered so the spies on finished can hold the ActionResult argument as a QVariant.
    void initTestCase() { qRegisterMetaType<ActionResult>(); }
    void readsBankFiles_data();
    void readsBankFiles();
    void reimportAddsNothing();
    void duplicatesCountAsAMultiset();
    void undoTakesBackExactlyTheImport();
    void undoIsRefusedWhenAnImportedEntryChanged();
    void newProfileIsCreatedAndGoesWithTheUndo();
    void undoKeepsACreatedProfileThatGotEntriesMeanwhile();
    void newProfileNameMustBeFreeAndNotEmpty();
    void badFilesWriteNothing_data();
    void badFilesWriteNothing();
    void unreadableLinesAreNamedAndSkipped();
    void refusedWhileARestoreRuns();
    void cancelLeavesTheLedgerAsItWas();
    void aLongFileShowsItsFirstRowsBeforeItsCounts();
    void aKilledImportLeavesAllOrNothing_data();
    void aKilledImportLeavesAllOrNothing();
    void chosenFormatsReadTheFileAgain();
    void aSaveGoesThroughWhileTheFileIsStaged();
    void exportIntoTheLedgerThatWroteItAddsNothing();
    void exportIntoAnotherLedgerMakesItsProfiles();
};

void TestImport::readsBankFiles_data()
{
    // ambiguous says whether the dates fit both the day-month and the month-day readings.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries"); // as stored, in file order
    QTest::addColumn<bool>("ambiguous");

    // Negative amounts become Cash Out and positive ones Cash In, with the sign dropped. Dots
    // group the thousands, the comma marks the decimals, and each date is stored at 12:00 PM.
    QTest::newRow("semicolons, decimal commas, DD.MM.YYYY, BOM")
        << QByteArray("\xEF\xBB\xBF"
                      "Buchungstag;Verwendungszweck;Betrag (\xE2\x82\xAC)\n"
                      "24.03.2025;Miete;-1.234,56\n"
                      "25.03.2025;Gehalt;2.500,00\n")
        << QStringList{u"Cash Out|1234.56|Miete|Mon, 24 Mar 2025 12:00 PM"_s,
                       u"Cash In|2500|Gehalt|Tue, 25 Mar 2025 12:00 PM"_s}
        << false;
    // A Debit value is stored as Cash Out and a Credit value as Cash In. The other column of each
    // line is empty.
    QTest::newRow("commas, debit and credit, MM/DD/YYYY")
        << QByteArray("Date,Description,Debit,Credit\n"
                      "03/24/2025,Rent,1234.56,\n"
                      "03/25/2025,Salary,,2500.00\n")
        << QStringList{u"Cash Out|1234.56|Rent|Mon, 24 Mar 2025 12:00 PM"_s,
                       u"Cash In|2500|Salary|Tue, 25 Mar 2025 12:00 PM"_s}
        << false;
    // The file is read in the encoding the row names, and -3,20 uses a decimal comma.
    QTest::newRow("Windows-1252") << QByteArray("Date;Memo;Amount\n2025-04-05;Caf\xE9 au lait;-3,20\n")
                                  << QStringList{u"Cash Out|3.2|Café au lait|Sat, 5 Apr 2025 12:00 PM"_s} << false;
    // A quoted field keeps its line break, a doubled quote becomes one quote, and 12.50 is stored
    // as 12.5.
    QTest::newRow("a quoted note with a line break")
        << QByteArray("Date,Notes,Amount\n2025-04-05,\"two\nlines, and \"\"quotes\"\"\",12.50\n")
        << QStringList{u"Cash In|12.5|two\nlines, and \"quotes\"|Sat, 5 Apr 2025 12:00 PM"_s} << false;
    // 03/04 and 05/06 both fit either reading. The preview flags the dates as ambiguous and reads
    // them day first, giving 3 April and 5 June.
    QTest::newRow("days that fit either reading")
        << QByteArray("Date,Memo,Amount\n03/04/2025,Coffee,-2.50\n05/06/2025,Tea,-1.50\n")
        << QStringList{u"Cash Out|2.5|Coffee|Thu, 3 Apr 2025 12:00 PM"_s,
                       u"Cash Out|1.5|Tea|Thu, 5 Jun 2025 12:00 PM"_s}
        << true;
}

void TestImport::readsBankFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QFETCH(bool, ambiguous);
    Import import;
    const auto state = import.preview(writeFile(import.files, u"bank.csv"_s, bytes));
    QCOMPARE(state->phase(), ImportPreview::Phase::Ready);
    QCOMPARE(state->rows().size(), entries.size());
    QCOMPARE(statesOf(*state), QStringList(entries.size(), u"new"_s));
    QCOMPARE(state->datesAmbiguous(), ambiguous);
    // The summary names one entry in the singular and adds the ambiguity note only when it
    // applies.
    QString summary = entries.size() == 1 ? u"1 new entry"_s : u"%1 new entries"_s.arg(entries.size());
    summary += u", 0 already in the ledger, 0 lines cannot be read"_s;
    if (ambiguous)
        summary += u"; the dates could be read either way"_s;
    QCOMPARE(state->summary(), summary + u'.');

    const ActionResult result = import.write(*state);
    // The error message is shown if the write fails.
    QVERIFY2(result, qPrintable(result ? QString() : result.error().message));
    QCOMPARE(*result, entries.size() == 1 ? u"Imported 1 entry into \"Default\"."_s
                                          : u"Imported %1 entries into \"Default\"."_s.arg(entries.size()));
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId), entries);
}

void TestImport::reimportAddsNothing()
{
    Import import;
    const QString path = writeFile(import.files, u"bank.csv"_s,
                                   "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n2025-04-06,Salary,100\n");
    // The first import stores both lines, and a second preview of the same file then finds each of
    // them already stored.
    QVERIFY(import.write(*import.preview(path)));
    const auto again = import.preview(path);
    QCOMPARE(statesOf(*again), (QStringList{u"duplicate"_s, u"duplicate"_s}));
    QCOMPARE(again->summary(), u"0 new entries, 2 already in the ledger, 0 lines cannot be read."_s);
    // With nothing new, there is nothing to import.
    QVERIFY(!again->canImport());
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId).size(), 2);
}

void TestImport::duplicatesCountAsAMultiset()
{
    Import import;
    import.ledger.addEntry(import.defaultId, u"Cash Out"_s, 2.5, u"Coffee"_s, u"Sat, 5 Apr 2025 12:00 PM"_s);
    // Three identical lines meet one stored entry. The stored entry matches only one line, so the
    // file's other two lines are still new.
    const QString path = writeFile(import.files, u"bank.csv"_s,
                                   "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n2025-04-05,Coffee,-2.50\n"
                                   "2025-04-05,Coffee,-2.50\n");
    const auto state = import.preview(path);
    // One of the three is in the ledger: the first; the other two are new.
    QCOMPARE(statesOf(*state), (QStringList{u"duplicate"_s, u"new"_s, u"new"_s}));
    QVERIFY(import.write(*state));
    // One stored entry plus two imported ones.
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId).size(), 3);
}

void TestImport::undoTakesBackExactlyTheImport()
{
    Import import;
    import.ledger.addEntry(import.defaultId, u"Cash In"_s, 7, u"Before"_s, u"Fri, 4 Apr 2025 12:00 PM"_s);
    // The entries before the import, to compare with after its undo.
    const QStringList before = entriesOf(import.ledger.db(), import.defaultId);
    const QString path = writeFile(import.files, u"bank.csv"_s,
                                   "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n2025-04-06,Salary,100\n");
    QVERIFY(import.write(*import.preview(path)));
    const QStringList after = entriesOf(import.ledger.db(), import.defaultId);
    QCOMPARE(after.size(), 3);
    // The whole import is one history step, shown as Import Entries.
    QCOMPARE(import.history.count(), 1);
    QCOMPARE(import.history.undoText(), u"Import Entries"_s);

    import.history.undoIfLast(import.change);
    // undoIfLast(change) took the import back because it was the last step. Redo and a plain undo
    // then move between the two states.
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId), before);
    import.history.redo();
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId), after);
    import.history.undo();
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId), before);
}

void TestImport::undoIsRefusedWhenAnImportedEntryChanged()
{
    Import import;
    const QString path = writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n");
    QVERIFY(import.write(*import.preview(path)));
    const RowList rows = import.ledger.db().getTransactions(import.defaultId);
    const RowView stored = rows.view(0);
    // The imported entry is rewritten with other notes, so it no longer matches what the import
    // stored.
    const Row edited = Row::fromPairs({{"type", stored["type"].toString()},
                                       {"amount", stored["amount"].toDouble()},
                                       {"notes", u"Tea"_s},
                                       {"date", stored["date"].toString()},
                                       {"profileId", import.defaultId}});
    QVERIFY(import.ledger.db().updateTransaction(stored["id"].toInteger(), edited));
    QSignalSpy refusals(&import.history, &LedgerHistory::refused);
    import.history.undo();
    // The history emits refused once, and the edited entry stays.
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId),
             QStringList{u"Cash Out|2.5|Tea|Sat, 5 Apr 2025 12:00 PM"_s});
}

void TestImport::newProfileIsCreatedAndGoesWithTheUndo()
{
    Import import;
    const QString path = writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n");
    auto state = import.preview(path);
    // Spaces around the name are trimmed, so the profile is created as Bank.
    QVERIFY(state->chooseNewProfile(u"  Bank  "_s));
    // Waits again so the summary reflects the new profile choice.
    Import::waitFor(*state);
    QVERIFY(state->summary().endsWith(u" The profile \"Bank\" will be created."_s));
    const ActionResult result = import.write(*state);
    QVERIFY(result);
    QCOMPARE(*result, u"Imported 1 entry into \"Bank\"."_s);
    const QList<Profile> profiles = Profile::listOf(import.ledger.db().getProfiles());
    // The new profile comes second, after Default, and holds the one entry.
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(profiles[1].name, u"Bank"_s);
    QCOMPARE(entriesOf(import.ledger.db(), profiles[1].id).size(), 1);

    QSignalSpy changed(&import.history, &LedgerHistory::ledgerChanged);
    import.history.undo();
    QCOMPARE(Profile::listOf(import.ledger.db().getProfiles()).size(), 1);
    // One undo removes both the entries and the profile, with a single ledgerChanged signal.
    QCOMPARE(changed.size(), 1);
    import.history.redo();
    // Redo brings the profile back under the same id, with its entry.
    QCOMPARE(Profile::listOf(import.ledger.db().getProfiles()).size(), 2);
    QCOMPARE(entriesOf(import.ledger.db(), profiles[1].id).size(), 1);
}

void TestImport::undoKeepsACreatedProfileThatGotEntriesMeanwhile()
{
    Import import;
    auto state = import.preview(writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n"));
    QVERIFY(state->chooseNewProfile(u"Bank"_s));
    Import::waitFor(*state);
    QVERIFY(import.write(*state));
    // The created profile is the last one listed.
    const qint64 bank = Profile::listOf(import.ledger.db().getProfiles()).constLast().id;
    import.ledger.addEntry(bank, u"Cash In"_s, 1, u"Typed later"_s, u"Sat, 5 Apr 2025 12:00 PM"_s);
    QSignalSpy refusals(&import.history, &LedgerHistory::refused);
    import.history.undo();
    // An entry typed into the created profile after the import makes the undo refused, so the
    // profile and both entries stay.
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(entriesOf(import.ledger.db(), bank).size(), 2);
    QCOMPARE(Profile::listOf(import.ledger.db().getProfiles()).size(), 2);
}

void TestImport::newProfileNameMustBeFreeAndNotEmpty()
{
    Import import;
    const auto state = import.preview(writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,A,1\n"));
    // A blank name fails on the name field and a taken name fails with a message. Neither changes
    // the chosen profile.
    const ActionResult empty = state->chooseNewProfile(u"  "_s);
    QVERIFY(!empty);
    QCOMPARE(empty.error().field, u"name"_s);
    const ActionResult taken = state->chooseNewProfile(u"Default"_s);
    QVERIFY(!taken);
    QCOMPARE(taken.error().message, u"A profile named \"Default\" exists already."_s);
    QCOMPARE(state->chosenProfile(), std::optional<qint64>(import.defaultId));
}

void TestImport::badFilesWriteNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // the start of what the user is told
    QTest::addColumn<qint64>("size");     // a sparse file of this size in place of `bytes`, or none (-1)

    // -2 writes nothing, so the path does not exist.
    QTest::newRow("missing") << u"missing.csv"_s << QByteArray() << QString() << qint64(-2);
    // 2^31 + 1 bytes, made by resizing an empty file.
    QTest::newRow("too large") << u"huge.csv"_s << QByteArray() << u"This file is too large to import"_s
                               << (qint64(2) << 30) + 1;
    QTest::newRow("empty") << u"empty.csv"_s << QByteArray() << QString() << qint64(-1);
    QTest::newRow("binary") << u"binary.csv"_s << QByteArray("\x00\x01\x02\xFF\xFE\x00\x00\x10", 8) << QString()
                            << qint64(-1);
    // An xlsx name whose content is not a workbook.
    QTest::newRow("not an xlsx") << u"fake.xlsx"_s << QByteArray("PK\x03\x04 not really a zip") << QString()
                                 << qint64(-1);
    // A missing column ends in NeedsColumns rather than Failed.
    QTest::newRow("no date column") << u"nodate.csv"_s << QByteArray("Memo,Amount\nCoffee,1\n")
                                    << u"No column of dates was found"_s << qint64(-1);
    QTest::newRow("no amount column") << u"noamount.csv"_s << QByteArray("Date,Memo\n2025-04-05,Coffee\n")
                                      << u"No column of amounts was found"_s << qint64(-1);
}

void TestImport::badFilesWriteNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(qint64, size);
    Import import;
    const QStringList before = storedRowsOf(import.ledger.filePath());
    QString path = import.files.filePath(name);
    // -1 writes bytes. A size of 0 or more writes an empty file and resizes it. Any other negative
    // value leaves the path absent.
    if (size == -1)
        path = writeFile(import.files, name, bytes);
    else if (size >= 0)
        QVERIFY(QFile(writeFile(import.files, name, {})).resize(size));
    const auto state = import.preview(path);
    QVERIFY(!state->canImport());
    QVERIFY(!state->job());
    // Missing columns give NeedsColumns and any other failure gives Failed. Either way the summary
    // is the failure text.
    QCOMPARE(state->phase(),
             message.startsWith(u"No column"_s) ? ImportPreview::Phase::NeedsColumns : ImportPreview::Phase::Failed);
    QVERIFY(!state->failure().isEmpty());
    QCOMPARE(state->summary(), state->failure());
    // An empty message column checks only that some failure is reported.
    if (!message.isEmpty())
        QVERIFY2(state->failure().startsWith(message), qPrintable(state->failure()));
    QCOMPARE(storedRowsOf(import.ledger.filePath()), before);
}

void TestImport::unreadableLinesAreNamedAndSkipped()
{
    Import import;
    const auto state = import.preview(writeFile(import.files, u"bank.csv"_s,
                                                "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n2025-04-05,Tea,abc\n"
                                                "2025-04-06,Cake,1,extra\n"));
    // Each line after the header is a row: one good, one whose amount is not a number, and one
    // with a field too many.
    QCOMPARE(state->rows().size(), 3);
    QCOMPARE(state->rows()[0].state, PreviewRow::State::New);
    QCOMPARE(state->rows()[1].state, PreviewRow::State::Unreadable);
    QVERIFY2(state->rows()[1].reason.startsWith(u"Line 3: "_s), qPrintable(state->rows()[1].reason));
    QCOMPARE(state->rows()[2].state, PreviewRow::State::Unreadable);
    QVERIFY2(state->rows()[2].reason.startsWith(u"Line 4"_s), qPrintable(state->rows()[2].reason));
    // Unreadable lines are counted and skipped, so only the good line is written.
    QCOMPARE(state->summary(), u"1 new entry, 0 already in the ledger, 2 lines cannot be read."_s);
    QVERIFY(import.write(*state));
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId).size(), 1);
}

void TestImport::refusedWhileARestoreRuns()
{
    Import import;
    const auto state = import.preview(writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,A,1\n"));
    import.ledger.db().refuseWrites(u"a backup is being restored"_s);
    // Writes are refused as if a restore were running, and allowed again right after the attempt.
    const ActionResult result = import.write(*state);
    import.ledger.db().allowWrites();
    // The refused write reports the restore, stores nothing and records no step.
    QVERIFY(!result);
    QCOMPARE(result.error().message, u"A backup is being restored; try again once it is done."_s);
    QVERIFY(entriesOf(import.ledger.db(), import.defaultId).isEmpty());
    QCOMPARE(import.history.count(), 0);
}

void TestImport::cancelLeavesTheLedgerAsItWas()
{
    Import import;
    QByteArray bytes = "Date,Memo,Amount\n";
    for (int i = 0; i < 20000; ++i)
        bytes += "2025-04-05,Entry " + QByteArray::number(i) + ",1.25\n";
    const auto state = import.preview(writeFile(import.files, u"long.csv"_s, bytes));
    // All 20000 lines preview as new.
    QCOMPARE(state->freshCount(), 20000);
    const QStringList before = storedRowsOf(import.ledger.filePath());
    ImportRun run(import.ledger.db(), import.history, *state->job());
    QSignalSpy finished(&run, &ImportRun::finished);
    run.start();
    run.cancel(); // before the worker's first hand-over: it stops within a few records
    QVERIFY(finished.wait(WaitMs));
    const ActionResult result = finished.constFirst().constFirst().value<ActionResult>();
    // A cancelled run fails with a message saying nothing was written, and the file and the
    // history confirm it.
    QVERIFY(!result);
    QCOMPARE(result.error().message, u"Import cancelled. Nothing was written."_s);
    QCOMPARE(storedRowsOf(import.ledger.filePath()), before);
    QCOMPARE(import.history.count(), 0);
}

void TestImport::aLongFileShowsItsFirstRowsBeforeItsCounts()
{
    Import import;
    QByteArray bytes = "Date,Memo,Amount\n";
    // 50000 lines, far more than the preview table holds.
    for (int i = 0; i < 50000; ++i)
        bytes += "2025-04-05,Entry " + QByteArray::number(i) + ",1.25\n";
    ImportPreview state(import.ledger.db(), import.defaultId);
    // What each change shows: the phase and how many rows the table has.
    QList<std::pair<ImportPreview::Phase, qsizetype>> shown;
    // Records the phase and the row count at every change signal.
    connect(&state, &ImportPreview::changed, this, [&] { shown.append({state.phase(), state.rows().size()}); });
    state.open(writeFile(import.files, u"long.csv"_s, bytes));
    Import::waitFor(state);
    // Some change during Reading already showed a full table of PreviewRows rows, before the
    // counts were done.
    QVERIFY(shown.contains(std::pair(ImportPreview::Phase::Reading, qsizetype(ImportPreview::PreviewRows))));
    // At the end the table still holds PreviewRows rows, while freshCount covers all 50000 lines.
    QCOMPARE(shown.constLast(), std::pair(ImportPreview::Phase::Ready, qsizetype(ImportPreview::PreviewRows)));
    QCOMPARE(state.freshCount(), 50000);
}

void TestImport::aKilledImportLeavesAllOrNothing_data()
{
    QTest::addColumn<int>("afterMs"); // how long the import runs before its process is killed
    // The kill times are spread from early in the staging to after the store may have finished.
    for (const int ms : {5, 40, 120, 250, 400, 500, 600, 700, 1200})
        QTest::addRow("after %d ms", ms) << ms;
}

void TestImport::aKilledImportLeavesAllOrNothing()
{
    QFETCH(int, afterMs);
    Import import;
    import.ledger.addEntry(import.defaultId, u"Cash In"_s, 7, u"Before"_s, u"Fri, 4 Apr 2025 12:00 PM"_s);
    const QStringList before = storedRowsOf(import.ledger.filePath());
    // 100000 lines, so the kill can land at different moments of the staging and the store.
    constexpr int Lines = 100000;
    QByteArray bytes = "Date,Memo,Amount\n";
    for (int i = 0; i < Lines; ++i)
        bytes += "2025-04-05,Entry " + QByteArray::number(i) + ",1.25\n";
    const QString path = writeFile(import.files, u"long.csv"_s, bytes);
    const auto state = import.preview(path);
    // The job is copied out before fork, so the child has it in its own memory.
    const ImportPreview::Job job = *state->job();
    const QString folder = import.ledger.folder();

    // The child stages and stores as the import's worker does, on a connection of its
    // own, and is killed on its way: in the staging, in the transaction, or after it.
    // Whichever moment that is, the ledger holds all of the import or none of it.
    const pid_t child = fork();
    // fork returns -1 on failure, 0 in the child and the child's pid in the parent.
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child opens its own DatabaseHelper on the same folder, stages every row and stores
        // them. It leaves with _exit, which skips the program's exit handlers and destructors, and
        // its status is 0 only if the store succeeded.
        DatabaseHelper writer([folder] { return folder; });
        Expected<import_pipeline::Staged> staged = import_pipeline::stageAll(*job.source, job.plans, writer.database(),
                                                                             job.known, {});
        const bool stored = staged && import_pipeline::storeStaged(writer.database(), job.plans, *staged, {});
        ::_exit(stored ? 0 : 1);
    }
    ::usleep(useconds_t(afterMs) * 1000);
    ::kill(child, SIGKILL);
    // waitpid reaps the killed child before the file is opened again.
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);

    // The next connection rolls back what a killed transaction left in its journal.
    DatabaseHelper reader([folder] { return folder; });
    const qsizetype entries = reader.getTransactions(import.defaultId).size();
    // Either only the entry added before the import, or that entry and every imported line.
    QVERIFY2(entries == 1 || entries == 1 + Lines, qPrintable(QString::number(entries)));
    // When nothing was imported, every stored row is unchanged too.
    if (entries == 1)
        QCOMPARE(storedRowsOf(import.ledger.filePath()), before);
}

void TestImport::chosenFormatsReadTheFileAgain()
{
    Import import;
    const auto state = import.preview(
        writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n03/04/2025,Coffee,-2.50\n"));
    // 03/04/2025 fits both readings. Day-month is chosen at first, giving 3 April.
    QVERIFY(state->datesAmbiguous());
    QCOMPARE(state->dateFormat(), import::DateFormat::DayMonthYear);
    QCOMPARE(state->rows()[0].fields.date, u"Thu, 3 Apr 2025 12:00 PM"_s);
    // Choosing month-day reads the file again: the date becomes 4 March and is no longer flagged.
    state->setDateFormat(import::DateFormat::MonthDayYear);
    Import::waitFor(*state);
    QVERIFY(!state->datesAmbiguous());
    QCOMPARE(state->rows()[0].fields.date, u"Tue, 4 Mar 2025 12:00 PM"_s);
    QVERIFY(!state->summary().contains(u"either way"_s));
}

void TestImport::aSaveGoesThroughWhileTheFileIsStaged()
{
    Import import;
    const auto state = import.preview(
        writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n2025-04-06,Salary,100\n"));
    const ImportPreview::Job job = *state->job();
    // A DatabaseHelper of its own on the same folder does the staging.
    DatabaseHelper writer([folder = import.ledger.folder()] { return folder; });
    Expected<import_pipeline::Staged> staged = import_pipeline::stageAll(*job.source, job.plans, writer.database(),
                                                                         job.known, {});
    QVERIFY(staged);
    // Staging holds no lock on the file: the window's own save neither waits nor fails.
    const qint64 saved = import.ledger.addEntry(import.defaultId, u"Cash In"_s, 5, u"Saved"_s,
                                                u"Sat, 5 Apr 2025 12:00 PM"_s);
    // The window's save gets an id while the staged rows wait.
    QVERIFY(saved > 0);
    const Expected<QList<import_pipeline::WrittenPart>> stored = import_pipeline::storeStaged(writer.database(),
                                                                                              job.plans, *staged, {});
    QVERIFY(stored);
    // Storing afterwards writes both lines, with ids following the saved entry's id.
    QCOMPARE(stored->constFirst().count, 2);
    QCOMPARE(stored->constFirst().firstId, saved + 1);
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId).size(), 3);
}

void TestImport::exportIntoTheLedgerThatWroteItAddsNothing()
{
    Import import;
    // Two identical Salary entries and a note with a quote and a line break check that the
    // workbook keeps duplicates and text exactly.
    const qint64 travel = *import.ledger.db().createProfile(u"Travel"_s);
    import.ledger.addEntry(import.defaultId, u"Cash In"_s, 1234.56, u"Salary"_s, u"Mon, 24 Mar 2025 12:00 PM"_s);
    import.ledger.addEntry(import.defaultId, u"Cash In"_s, 1234.56, u"Salary"_s, u"Mon, 24 Mar 2025 12:00 PM"_s);
    import.ledger.addEntry(travel, u"Cash Out"_s, 0.1, u"Bus, \"late\"\nticket"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    const QStringList before = storedRowsOf(import.ledger.filePath());
    // Exports this same ledger and previews the workbook back into it.
    const auto state = import.preview(exportTo(import.ledger.db(), import.files.path()));
    QCOMPARE(state->phase(), ImportPreview::Phase::Ready);
    // The workbook is recognised as one the program wrote, and all three rows, both Salary rows
    // included, are duplicates.
    QVERIFY(state->isOwnWorkbook());
    QCOMPARE(statesOf(*state), (QStringList{u"duplicate"_s, u"duplicate"_s, u"duplicate"_s}));
    QCOMPARE(state->summary(), u"0 new entries, 3 already in the ledger, 0 lines cannot be read."_s);
    QVERIFY(!state->canImport());
    QCOMPARE(storedRowsOf(import.ledger.filePath()), before);
}

void TestImport::exportIntoAnotherLedgerMakesItsProfiles()
{
    Import source;
    const qint64 travel = *source.ledger.db().createProfile(u"Travel"_s);
    source.ledger.addEntry(source.defaultId, u"Cash In"_s, 1234.56, u"Salary"_s, u"Mon, 24 Mar 2025 12:00 PM"_s);
    source.ledger.addEntry(travel, u"Cash Out"_s, 0.1, u"Bus"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    // The source has Default and Travel, with one entry each.
    const QString workbook = exportTo(source.ledger.db(), source.files.path());

    Import target;
    // An entry of its own first, so that the imported ones get other ids than they had.
    target.ledger.addEntry(target.defaultId, u"Cash Out"_s, 3, u"Tea"_s, u"Fri, 4 Apr 2025 12:00 PM"_s);
    target.ledger.addEntry(target.defaultId, u"Cash Out"_s, 4, u"Cake"_s, u"Fri, 4 Apr 2025 12:00 PM"_s);
    const auto state = target.preview(workbook);
    QVERIFY(state->isOwnWorkbook());
    // Travel does not exist in the target, so the preview announces that it will be created.
    QVERIFY2(state->summary().endsWith(u" The profile \"Travel\" will be created."_s), qPrintable(state->summary()));
    const ActionResult result = target.write(*state);
    QVERIFY(result);
    // One message names both profiles the entries went into.
    QCOMPARE(*result, u"Imported 2 entries into \"Default\", \"Travel\"."_s);
    const QList<Profile> profiles = Profile::listOf(target.ledger.db().getProfiles());
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(entriesOf(target.ledger.db(), profiles[1].id), entriesOf(source.ledger.db(), travel));
    // Salary lands in Default after Tea and Cake.
    QCOMPARE(entriesOf(target.ledger.db(), target.defaultId).constLast(),
             entriesOf(source.ledger.db(), source.defaultId).constFirst());
    const RowList imported = target.ledger.db().getTransactions(profiles[1].id);
    // The imported Travel entry has an id above those of the two entries the target already held.
    QVERIFY(imported.view(0)["id"].toInteger() > 2);

    // One undo takes both sheets back, and the profile made for one.
    target.history.undo();
    // After the undo, Default holds only Tea and Cake, and Travel is gone.
    QCOMPARE(Profile::listOf(target.ledger.db().getProfiles()).size(), 1);
    QCOMPARE(entriesOf(target.ledger.db(), target.defaultId).size(), 2);
}

QTEST_GUILESS_MAIN(TestImport)
#include "test_import.moc"
