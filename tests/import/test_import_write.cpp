// The import's write: all of it or nothing (a cancel, a restore, a kill), the
// undo step that takes it back, and our own workbook's round trip.

#include "database_helper.h"
#include "fakes.h"
#include "import_fixture.h"
#include "import_preview.h"
#include "import_run.h"
#include "ledger_history.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tilvex;
using namespace Qt::StringLiterals;
using namespace tilvex::testing;

// The finished signal of ImportRun carries an ActionResult that QSignalSpy stores as a QVariant,
// so the type must be declared for it.
Q_DECLARE_METATYPE(tilvex::ActionResult)

class TestImportWrite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<ActionResult>(); }
    void undoTakesBackExactlyTheImport();
    void undoIsRefusedWhenAnImportedEntryChanged();
    void newProfileIsCreatedAndGoesWithTheUndo();
    void undoKeepsACreatedProfileThatGotEntriesMeanwhile();
    void refusedWhileARestoreRuns();
    void cancelLeavesTheLedgerAsItWas();
    void aKilledImportLeavesAllOrNothing_data();
    void aKilledImportLeavesAllOrNothing();
    void aSaveGoesThroughWhileTheFileIsStaged();
    void exportIntoTheLedgerThatWroteItAddsNothing();
    void exportIntoAnotherLedgerMakesItsProfiles();
};

// One entry exists before the import, so undo must remove the two imported entries and leave that
// one. The import is a single history step named "Import Entries". Redo and a second undo must
// each restore the matching state exactly.
void TestImportWrite::undoTakesBackExactlyTheImport()
{
    ImportBench import;
    import.ledger.addEntry(import.defaultId, u"Cash In"_s, 7, u"Before"_s, u"Fri, 4 Apr 2025 12:00 PM"_s);
    const QStringList before = entriesOf(import.ledger.db(), import.defaultId);
    const QString path = writeFile(import.files, u"bank.csv"_s,
                                   "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n2025-04-06,Salary,100\n");
    QVERIFY(import.write(*import.preview(path)));
    const QStringList after = entriesOf(import.ledger.db(), import.defaultId);
    QCOMPARE(after.size(), 3);
    QCOMPARE(import.history.count(), 1);
    QCOMPARE(import.history.undoText(), u"Import Entries"_s);

    import.history.undoIfLast(import.change);
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId), before);
    import.history.redo();
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId), after);
    import.history.undo();
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId), before);
}

// The imported entry's notes are changed in the database behind the history's back; undo must then
// refuse, emitting refused once, and leave the edited entry in place.
void TestImportWrite::undoIsRefusedWhenAnImportedEntryChanged()
{
    ImportBench import;
    const QString path = writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n");
    QVERIFY(import.write(*import.preview(path)));
    const RowList rows = import.ledger.db().getTransactions(import.defaultId);
    const RowView stored = rows.view(0);
    // Every field but notes is copied from the stored row, so only the notes differ from what was
    // imported.
    const Row edited = Row::fromPairs({{"type", stored["type"].toString()},
                                       {"amount", stored["amount"].toDouble()},
                                       {"notes", u"Tea"_s},
                                       {"date", stored["date"].toString()},
                                       {"profileId", import.defaultId}});
    QVERIFY(import.ledger.db().updateTransaction(stored["id"].toInteger(), edited));
    QSignalSpy refusals(&import.history, &LedgerHistory::refused);
    import.history.undo();
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId),
             QStringList{u"Cash Out|2.5|Tea|Sat, 5 Apr 2025 12:00 PM"_s});
}

// The name "  Bank  " is trimmed to "Bank". The profile is made only when the import is written,
// as the second profile. Undo removes the profile together with its entry and signals
// ledgerChanged once. Redo brings both back under the same profile id.
void TestImportWrite::newProfileIsCreatedAndGoesWithTheUndo()
{
    ImportBench import;
    const QString path = writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n");
    auto state = import.preview(path);
    QVERIFY(state->chooseNewProfile(u"  Bank  "_s));
    QVERIFY(ImportBench::waitFor(*state));
    QVERIFY(state->summary().endsWith(u" The profile \"Bank\" will be created."_s));
    const ActionResult result = import.write(*state);
    QVERIFY(result);
    QCOMPARE(*result, u"Imported 1 entry into \"Bank\"."_s);
    const QList<Profile> profiles = Profile::listOf(import.ledger.db().getProfiles());
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(profiles[1].name, u"Bank"_s);
    QCOMPARE(entriesOf(import.ledger.db(), profiles[1].id).size(), 1);

    QSignalSpy changed(&import.history, &LedgerHistory::ledgerChanged);
    import.history.undo();
    QCOMPARE(Profile::listOf(import.ledger.db().getProfiles()).size(), 1);
    QCOMPARE(changed.size(), 1);
    import.history.redo();
    QCOMPARE(Profile::listOf(import.ledger.db().getProfiles()).size(), 2);
    QCOMPARE(entriesOf(import.ledger.db(), profiles[1].id).size(), 1);
}

// An entry added by hand to the created profile makes undo refuse, so the profile and both its
// entries stay.
void TestImportWrite::undoKeepsACreatedProfileThatGotEntriesMeanwhile()
{
    ImportBench import;
    auto state = import.preview(writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n"));
    QVERIFY(state->chooseNewProfile(u"Bank"_s));
    QVERIFY(ImportBench::waitFor(*state));
    QVERIFY(import.write(*state));
    const qint64 bank = Profile::listOf(import.ledger.db().getProfiles()).constLast().id;
    import.ledger.addEntry(bank, u"Cash In"_s, 1, u"Typed later"_s, u"Sat, 5 Apr 2025 12:00 PM"_s);
    QSignalSpy refusals(&import.history, &LedgerHistory::refused);
    import.history.undo();
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(entriesOf(import.ledger.db(), bank).size(), 2);
    QCOMPARE(Profile::listOf(import.ledger.db().getProfiles()).size(), 2);
}

// Writes are allowed again before any check, because a failing QVERIFY returns at once and would
// leave the database refusing writes for the rest of the test.
void TestImportWrite::refusedWhileARestoreRuns()
{
    ImportBench import;
    const auto state = import.preview(writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,A,1\n"));
    import.ledger.db().refuseWrites(u"a backup is being restored"_s);
    const ActionResult result = import.write(*state);
    import.ledger.db().allowWrites();
    QVERIFY(!result);
    QCOMPARE(result.error().message, u"A backup is being restored; try again once it is done."_s);
    QVERIFY(entriesOf(import.ledger.db(), import.defaultId).isEmpty());
    QCOMPARE(import.history.count(), 0);
}

// 20000 rows give the worker enough to do that the cancel lands mid-way; nothing may be stored and
// no history step made.
void TestImportWrite::cancelLeavesTheLedgerAsItWas()
{
    ImportBench import;
    QByteArray bytes = "Date,Memo,Amount\n";
    for (int i = 0; i < 20000; ++i)
        bytes += "2025-04-05,Entry " + QByteArray::number(i) + ",1.25\n";
    const auto state = import.preview(writeFile(import.files, u"long.csv"_s, bytes));
    QCOMPARE(state->freshCount(), 20000);
    const QStringList before = storedRowsOf(import.ledger.filePath());
    ImportRun run(import.ledger.db(), import.history, *state->job());
    QSignalSpy finished(&run, &ImportRun::finished);
    run.start();
    run.cancel(); // before the worker's first hand-over: it stops within a few records
    QVERIFY(finished.wait(ImportWaitMs));
    // The first constFirst picks the first emission, the second its first argument, the
    // ActionResult.
    const ActionResult result = finished.constFirst().constFirst().value<ActionResult>();
    QVERIFY(!result);
    QCOMPARE(result.error().message, u"Import cancelled. Nothing was written."_s);
    QCOMPARE(storedRowsOf(import.ledger.filePath()), before);
    QCOMPARE(import.history.count(), 0);
}

// The kill times spread from almost at once to past a second, so some kills fall in the staging,
// some in the transaction and some after it.
void TestImportWrite::aKilledImportLeavesAllOrNothing_data()
{
    QTest::addColumn<int>("afterMs"); // how long the import runs before its process is killed
    for (const int ms : {5, 40, 120, 250, 400, 500, 600, 700, 1200})
        QTest::addRow("after %d ms", ms) << ms;
}

void TestImportWrite::aKilledImportLeavesAllOrNothing()
{
    QFETCH(int, afterMs);
    ImportBench import;
    import.ledger.addEntry(import.defaultId, u"Cash In"_s, 7, u"Before"_s, u"Fri, 4 Apr 2025 12:00 PM"_s);
    const QStringList before = storedRowsOf(import.ledger.filePath());
    // With the one entry added before, the profile ends with either 1 or 1 + 100000 entries.
    constexpr int Lines = 100000;
    QByteArray bytes = "Date,Memo,Amount\n";
    for (int i = 0; i < Lines; ++i)
        bytes += "2025-04-05,Entry " + QByteArray::number(i) + ",1.25\n";
    const QString path = writeFile(import.files, u"long.csv"_s, bytes);
    const auto state = import.preview(path);
    const ImportPreview::Job job = *state->job();
    const QString folder = import.ledger.folder();

    // The child stages and stores as the import's worker does, on a connection of its
    // own, and is killed on its way: in the staging, in the transaction, or after it.
    // Whichever moment that is, the ledger holds all of the import or none of it.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    // _exit ends the child without running the exit handlers and destructors copied from the
    // parent at fork.
    if (child == 0) {
        DatabaseHelper writer([folder] { return folder; });
        Expected<import_pipeline::Staged> staged = import_pipeline::stageAll(*job.source, job.plans, writer.database(),
                                                                             job.known, {});
        const bool stored = staged && import_pipeline::storeStaged(writer.database(), job.plans, *staged, {});
        ::_exit(stored ? 0 : 1);
    }
    ::usleep(useconds_t(afterMs) * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    // waitpid returns the child's pid once it has ended and reaps it.
    QCOMPARE(::waitpid(child, &status, 0), child);

    // The next connection rolls back what a killed transaction left in its journal.
    DatabaseHelper reader([folder] { return folder; });
    const qsizetype entries = reader.getTransactions(import.defaultId).size();
    // Any count other than 1 or 1 + Lines would mean a partial import.
    QVERIFY2(entries == 1 || entries == 1 + Lines, qPrintable(QString::number(entries)));
    // When nothing was imported, the whole stored file must also match what it held before.
    if (entries == 1)
        QCOMPARE(storedRowsOf(import.ledger.filePath()), before);
}

// The file is staged on a second connection. The window then saves an entry, and only after that
// are the staged rows stored. They must still be stored, and they take the ids after the saved
// entry, so the first gets saved + 1.
void TestImportWrite::aSaveGoesThroughWhileTheFileIsStaged()
{
    ImportBench import;
    const auto state = import.preview(
        writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n2025-04-06,Salary,100\n"));
    const ImportPreview::Job job = *state->job();
    DatabaseHelper writer([folder = import.ledger.folder()] { return folder; });
    Expected<import_pipeline::Staged> staged = import_pipeline::stageAll(*job.source, job.plans, writer.database(),
                                                                         job.known, {});
    QVERIFY(staged);
    // Staging holds no lock on the file: the window's own save neither waits nor fails.
    const qint64 saved = import.ledger.addEntry(import.defaultId, u"Cash In"_s, 5, u"Saved"_s,
                                                u"Sat, 5 Apr 2025 12:00 PM"_s);
    QVERIFY(saved > 0);
    const Expected<QList<import_pipeline::WrittenPart>> stored = import_pipeline::storeStaged(writer.database(),
                                                                                              job.plans, *staged, {});
    QVERIFY(stored);
    QCOMPARE(stored->constFirst().count, 2);
    QCOMPARE(stored->constFirst().firstId, saved + 1);
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId).size(), 3);
}

// A workbook exported from this ledger is previewed back into it. All three entries are
// duplicates, including the two identical Salary entries, which match one each. The note with a
// quote and a line break must survive the round trip to match.
void TestImportWrite::exportIntoTheLedgerThatWroteItAddsNothing()
{
    ImportBench import;
    const qint64 travel = *import.ledger.db().createProfile(u"Travel"_s);
    import.ledger.addEntry(import.defaultId, u"Cash In"_s, 1234.56, u"Salary"_s, u"Mon, 24 Mar 2025 12:00 PM"_s);
    import.ledger.addEntry(import.defaultId, u"Cash In"_s, 1234.56, u"Salary"_s, u"Mon, 24 Mar 2025 12:00 PM"_s);
    import.ledger.addEntry(travel, u"Cash Out"_s, 0.1, u"Bus, \"late\"\nticket"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    const QStringList before = storedRowsOf(import.ledger.filePath());
    const auto state = import.preview(exportTo(import.ledger.db(), import.files.path()));
    QCOMPARE(state->phase(), ImportPreview::Phase::Ready);
    QVERIFY(state->isOwnWorkbook());
    QCOMPARE(statesOf(*state), (QStringList{u"duplicate"_s, u"duplicate"_s, u"duplicate"_s}));
    QCOMPARE(state->summary(), u"0 new entries, 3 already in the ledger, 0 lines cannot be read."_s);
    QVERIFY(!state->canImport());
    QCOMPARE(storedRowsOf(import.ledger.filePath()), before);
}

// The target ledger has no Travel profile, so importing the workbook creates one. Its entries must
// equal the source's, and the source's Salary entry becomes the last one of Default. The imported
// entry must get a new id, above 2.
void TestImportWrite::exportIntoAnotherLedgerMakesItsProfiles()
{
    ImportBench source;
    const qint64 travel = *source.ledger.db().createProfile(u"Travel"_s);
    source.ledger.addEntry(source.defaultId, u"Cash In"_s, 1234.56, u"Salary"_s, u"Mon, 24 Mar 2025 12:00 PM"_s);
    source.ledger.addEntry(travel, u"Cash Out"_s, 0.1, u"Bus"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    const QString workbook = exportTo(source.ledger.db(), source.files.path());

    ImportBench target;
    // An entry of its own first, so that the imported ones get other ids than they had.
    target.ledger.addEntry(target.defaultId, u"Cash Out"_s, 3, u"Tea"_s, u"Fri, 4 Apr 2025 12:00 PM"_s);
    target.ledger.addEntry(target.defaultId, u"Cash Out"_s, 4, u"Cake"_s, u"Fri, 4 Apr 2025 12:00 PM"_s);
    const auto state = target.preview(workbook);
    QVERIFY(state->isOwnWorkbook());
    QVERIFY2(state->summary().endsWith(u" The profile \"Travel\" will be created."_s), qPrintable(state->summary()));
    const ActionResult result = target.write(*state);
    QVERIFY(result);
    // The result lists every profile written into, in order.
    QCOMPARE(*result, u"Imported 2 entries into \"Default\", \"Travel\"."_s);
    const QList<Profile> profiles = Profile::listOf(target.ledger.db().getProfiles());
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(entriesOf(target.ledger.db(), profiles[1].id), entriesOf(source.ledger.db(), travel));
    QCOMPARE(entriesOf(target.ledger.db(), target.defaultId).constLast(),
             entriesOf(source.ledger.db(), source.defaultId).constFirst());
    const RowList imported = target.ledger.db().getTransactions(profiles[1].id);
    QVERIFY(imported.view(0)["id"].toInteger() > 2);

    // One undo takes both sheets back, and the profile made for one.
    target.history.undo();
    QCOMPARE(Profile::listOf(target.ledger.db().getProfiles()).size(), 1);
    QCOMPARE(entriesOf(target.ledger.db(), target.defaultId).size(), 2);
}

QTEST_GUILESS_MAIN(TestImportWrite)
#include "test_import_write.moc"
