/*
 * Tests the ledger's undo steps against a real ledger file while a second raw SQLite connection
 * changes or locks the same file. Each test takes a snapshot of ledger.storedRows() and compares
 * it afterwards. A step must either report Done with the expected effect, or report Changed or
 * Failed and leave every row as it was. Changed is expected when the other connection has edited,
 * deleted or already occupied the target row, and it prints nothing to the console. Failed comes
 * from a locked file and prints exactly one error line.
 */
#include "fakes.h"
#include "ledger_steps.h"

#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;
using ledger_steps::Outcome;

// The steps that take changes back, on a real ledger file, with another
// program's connection beside them.
class TestLedgerSteps : public QObject {
    Q_OBJECT

private slots:
    void entryStepsGoBackAndForth();
    void entryStepsRefuseWhatChangedMeanwhile_data();
    void entryStepsRefuseWhatChangedMeanwhile();
    void profileSetAsideComesBackWhole();
    void profileStepsRefuseWhatChangedMeanwhile();
    void aLockedLedgerFailsAndChangesNothing();
};

namespace {

// Another program's connection to the ledger file.
class OtherProgram {
public:
    // Opens its own handle, separate from ledger.db(), so its writes reach the ledger only through
    // the file.
    explicit OtherProgram(const QString& path) { sqlite3_open(path.toUtf8().constData(), &_db); }
    ~OtherProgram() { sqlite3_close(_db); }
    // Copying is deleted because two copies would each close the same handle in the destructor.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    // Reports success only for SQLITE_OK; the row callback and the error message are ignored.
    bool exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* _db = nullptr;
};

// Scans every stored transaction and returns an empty Row when no id matches.
Row storedEntry(TempLedger& ledger, qint64 id)
{
    const RowList rows = ledger.db().getTransactions();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i]["id"].toInteger() == id)
            return rows[i];
    return {};
}

// Keeps all six columns in the stored row's order and changes only notes, so the result has the
// same shape as the stored row.
Row withNotes(const Row& entry, const QString& notes)
{
    return Row::fromPairs({{"id", entry["id"].toVariant()},
                           {"type", entry["type"].toVariant()},
                           {"amount", entry["amount"].toVariant()},
                           {"notes", notes},
                           {"date", entry["date"].toVariant()},
                           {"profileId", entry["profileId"].toVariant()}});
}

// A fixed date text, so entries differ only in the fields each test sets.
const QString Date = u"Sat, 5 Apr 2025 09:07 PM"_s;

} // namespace

// Three entries give the removed middle one a neighbour on each side, so comparing with `before`
// checks its position as well as its id.
void TestLedgerSteps::entryStepsGoBackAndForth()
{
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    ledger.addEntry(profile, u"Cash In"_s, 1, u"first"_s, Date);
    const qint64 id = ledger.addEntry(profile, u"Cash Out"_s, 0.1, u"second"_s, Date);
    ledger.addEntry(profile, u"Cash In"_s, 3, u"third"_s, Date);
    // Opened only so that every step runs with a second connection open on the file.
    OtherProgram other(ledger.filePath());
    const QStringList before = ledger.storedRows();
    const Row stored = storedEntry(ledger, id);

    // A deletion taken back: the same row under the same id, between its neighbours.
    QCOMPARE(ledger_steps::removeEntry(ledger.db(), stored), Outcome::Done);
    QCOMPARE(ledger.storedRows().size(), before.size() - 1);
    QCOMPARE(ledger_steps::putBackEntry(ledger.db(), stored), Outcome::Done);
    QCOMPARE(ledger.storedRows(), before);

    // An edit taken back and made again.
    const Row edited = withNotes(stored, u"edited"_s);
    QCOMPARE(ledger_steps::replaceEntry(ledger.db(), stored, edited), Outcome::Done);
    QCOMPARE(storedEntry(ledger, id)["notes"].toString(), u"edited"_s);
    // The arguments are swapped because replaceEntry expects its first row to match what is stored
    // now.
    QCOMPARE(ledger_steps::replaceEntry(ledger.db(), edited, stored), Outcome::Done);
    QCOMPARE(ledger.storedRows(), before);
}

void TestLedgerSteps::entryStepsRefuseWhatChangedMeanwhile_data()
{
    QTest::addColumn<QByteArray>("meanwhile"); // what another program does to entry 1
    QTest::addColumn<int>("step");             // 0 remove, 1 replace, 2 put back
    QTest::newRow("remove: notes changed") << QByteArray("UPDATE transactions SET notes = 'x' WHERE id = 1") << 0;
    QTest::newRow("remove: amount changed") << QByteArray("UPDATE transactions SET amount = 2 WHERE id = 1") << 0;
    QTest::newRow("remove: already gone") << QByteArray("DELETE FROM transactions WHERE id = 1") << 0;
    QTest::newRow("replace: type changed") << QByteArray("UPDATE transactions SET type = 'Cash Out' WHERE id = 1") << 1;
    QTest::newRow("replace: gone") << QByteArray("DELETE FROM transactions WHERE id = 1") << 1;
    // SELECT 1 changes nothing, but entry 1 was never removed, so putting it back finds its id
    // taken.
    QTest::newRow("put back: id taken") << QByteArray("SELECT 1") << 2;
}

void TestLedgerSteps::entryStepsRefuseWhatChangedMeanwhile()
{
    QFETCH(QByteArray, meanwhile);
    QFETCH(int, step);

    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    // A fresh ledger gives the first entry id 1, which the SQL in the data rows targets by number.
    QCOMPARE(ledger.addEntry(profile, u"Cash In"_s, 1, u"first"_s, Date), 1);
    const Row stored = storedEntry(ledger, 1);
    OtherProgram other(ledger.filePath());
    QVERIFY(other.exec(meanwhile.constData()));
    const QStringList before = ledger.storedRows();

    ConsoleCapture console;
    // step 0 removes, step 1 replaces the notes with "y", and step 2 puts the row back.
    const Outcome outcome = step == 0   ? ledger_steps::removeEntry(ledger.db(), stored)
                            : step == 1 ? ledger_steps::replaceEntry(ledger.db(), stored, withNotes(stored, u"y"_s))
                                        : ledger_steps::putBackEntry(ledger.db(), stored);
    QCOMPARE(outcome, Outcome::Changed);
    QCOMPARE(ledger.storedRows(), before);
    QCOMPARE(console.lines(), QStringList()); // not a failure of the file
}

void TestLedgerSteps::profileSetAsideComesBackWhole()
{
    TempLedger ledger;
    ledger.db().getDefaultProfile();
    const qint64 work = ledger.db().createProfile(u"Work"_s).value_or(0);
    for (int i = 0; i < 50; ++i)
        ledger.addEntry(i % 3 ? work : 1, i % 2 ? u"Cash In"_s : u"Cash Out"_s, i + 0.25, u"entry %1"_s.arg(i), Date);
    OtherProgram other(ledger.filePath());
    // Id 5 is i = 4, which belongs to work, so the NULL is in the profile that gets set aside.
    QVERIFY(other.exec("UPDATE transactions SET notes = NULL WHERE id = 5")); // a NULL comes back as NULL
    const QStringList before = ledger.storedRows();

    const auto [deleted, aside] = ledger_steps::setProfileAside(ledger.db(), work, u"Work"_s);
    QCOMPARE(deleted, Outcome::Done);
    // No entry of profile 2 is left.
    QCOMPARE(ledger.storedRows().filter(QRegularExpression(u"^e\\|.*\\|2$"_s)), QStringList());
    QCOMPARE(ledger.db().getProfiles().size(), 1);

    QCOMPARE(ledger_steps::putBackProfile(ledger.db(), aside), Outcome::Done);
    QCOMPARE(ledger.storedRows(), before);
    // Once back, a second put back finds nothing to store.
    QCOMPARE(ledger_steps::putBackProfile(ledger.db(), aside), Outcome::Done);
    QCOMPARE(ledger.storedRows(), before);

    // Made again before the first copy is let go of, and taken back again: the copies never mix.
    const auto [again, secondAside] = ledger_steps::setProfileAside(ledger.db(), work, u"Work"_s);
    QCOMPARE(again, Outcome::Done);
    // Each set-aside gets its own key, so forgetting the first copy leaves the second copy intact.
    QVERIFY(secondAside.key != aside.key);
    ledger_steps::forget(ledger.db(), aside);
    QCOMPARE(ledger_steps::putBackProfile(ledger.db(), secondAside), Outcome::Done);
    QCOMPARE(ledger.storedRows(), before);

    // Let go of, nothing of either copy stays in the temporary storage.
    ledger_steps::forget(ledger.db(), secondAside);
    sqlite3_stmt* copies = nullptr;
    // Uses the ledger's own connection because SQLite temp tables are visible only to the
    // connection that made them.
    sqlite3_prepare_v2(ledger.db().database(),
                       "SELECT (SELECT count(*) FROM temp.sqlite_master WHERE name LIKE 'aside_entries_%'), "
                       "(SELECT count(*) FROM temp.aside_profiles)",
                       -1, &copies, nullptr);
    QCOMPARE(sqlite3_step(copies), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(copies, 0), 0);
    QCOMPARE(sqlite3_column_int(copies, 1), 0);
    sqlite3_finalize(copies);
}

void TestLedgerSteps::profileStepsRefuseWhatChangedMeanwhile()
{
    TempLedger ledger;
    ledger.db().getDefaultProfile();
    const qint64 work = ledger.db().createProfile(u"Work"_s).value_or(0);
    const qint64 entry = ledger.addEntry(work, u"Cash In"_s, 1, u"kept"_s, Date);
    OtherProgram other(ledger.filePath());

    // A profile with entries, or renamed, is not the empty one just created.
    QCOMPARE(ledger_steps::removeEmptyProfile(ledger.db(), work, u"Work"_s), Outcome::Changed);
    // The stored name is still Work, so the expected name Renamed does not match.
    QCOMPARE(ledger_steps::setProfileAside(ledger.db(), work, u"Renamed"_s).first, Outcome::Changed);

    const auto [deleted, aside] = ledger_steps::setProfileAside(ledger.db(), work, u"Work"_s);
    QCOMPARE(deleted, Outcome::Done);
    // Another program stores an entry under one of the ids meanwhile.
    QVERIFY(other.exec(
        QByteArray("INSERT INTO transactions VALUES (" + QByteArray::number(entry) + ", 'Cash In', 9, 'other', 'd', 1)")
            .constData()));
    const QStringList before = ledger.storedRows();
    // The id is taken, so nothing is restored, and `before` already includes the other
    // connection's row.
    QCOMPARE(ledger_steps::putBackProfile(ledger.db(), aside), Outcome::Changed);
    QCOMPARE(ledger.storedRows(), before);

    // An empty profile goes, and its id can be taken back only while free.
    const qint64 empty = ledger.db().createProfile(u"Empty"_s).value_or(0);
    QCOMPARE(ledger_steps::removeEmptyProfile(ledger.db(), empty, u"Empty"_s), Outcome::Done);
    // Succeeds because the removed profile's id is still free.
    QCOMPARE(ledger_steps::putBackProfile(ledger.db(), empty, u"Empty"_s), Outcome::Done);
    // Now the restored profile holds the id, so a second put back is refused.
    QCOMPARE(ledger_steps::putBackProfile(ledger.db(), empty, u"Empty"_s), Outcome::Changed);
}

void TestLedgerSteps::aLockedLedgerFailsAndChangesNothing()
{
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    const qint64 id = ledger.addEntry(profile, u"Cash In"_s, 1, u"first"_s, Date);
    const Row stored = storedEntry(ledger, id);
    OtherProgram other(ledger.filePath());
    const QStringList before = ledger.storedRows();
    // The exclusive transaction holds the lock until ROLLBACK, so removeEntry cannot write.
    QVERIFY(other.exec("BEGIN EXCLUSIVE"));

    ConsoleCapture console;
    QCOMPARE(ledger_steps::removeEntry(ledger.db(), stored), Outcome::Failed);
    QCOMPARE(console.startingWith(u"Error taking back transaction: "_s).size(), 1);
    // Releases the lock before storedRows reads the file.
    QVERIFY(other.exec("ROLLBACK"));
    QCOMPARE(ledger.storedRows(), before);
    // Once the lock is gone the step goes through.
    QCOMPARE(ledger_steps::removeEntry(ledger.db(), stored), Outcome::Done);
}

// Runs the private slots as tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestLedgerSteps)
#include "test_ledger_steps.moc"
