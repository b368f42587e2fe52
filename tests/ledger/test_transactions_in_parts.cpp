/*
 * Checks that getTransactionsInParts gives the chosen profiles' entries one part at a time, in id
 * order. Each part covers its own span of IdsPerPart ids, progress rises to 1.0, and the read ends
 * early when the receiver returns false. Each test makes a fresh TempLedger and calls getProfiles
 * first so the tables exist. It then writes the rows through a second sqlite connection with seed,
 * and works out the expected ids with ownerOf and inDeletedPart.
 */
#include "database_helper.h"
#include "fakes.h"

#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <set>

using namespace tilvex;
using namespace tilvex::testing;

Q_DECLARE_METATYPE(QList<qint64>)

namespace {

// Profiles 1 to 3 and entries with ids 1 to Entries, taking turns over profiles
// 1, 2, 3 and 99 (an entry without a profile); the ids of the second part are
// deleted, so that a part holds no entry at all.
constexpr qint64 Entries = 3 * DatabaseHelper::IdsPerPart + 100;
// Mirrors the CASE in the seed SQL: id 1 goes to profile 1, 2 to 2, 3 to 3, 4 to 99, and 5 starts
// over at 1.
constexpr qint64 Owners[] = {1, 2, 3, 99};

qint64 ownerOf(qint64 id)
{
    return Owners[(id - 1) % 4];
}

bool inDeletedPart(qint64 id)
{
    // Matches the inclusive DELETE BETWEEN in seed, so ids IdsPerPart + 1 through 2 * IdsPerPart
    // are gone.
    return id > DatabaseHelper::IdsPerPart && id <= 2 * DatabaseHelper::IdsPerPart;
}

// Returns false if the file cannot be opened or any statement of the single BEGIN…COMMIT batch
// fails.
bool seed(const QString& path)
{
    sqlite3* db = nullptr;
    // The recursive CTE counts i from 1 to Entries, and notes 'n' || i ties each row's columns to
    // its id for the checks in the receiver.
    const QByteArray sql = "BEGIN;"
                           "INSERT INTO profiles (name) VALUES ('A'), ('B'), ('C');"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                           + QByteArray::number(Entries)
                           + ") INSERT INTO transactions (type, amount, notes, date, profileId) "
                             "SELECT 'Cash In', i + 0.5, 'n' || i, 'Sat, 5 Apr 2025 09:07 PM', "
                             "CASE (i - 1) % 4 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 3 ELSE 99 END FROM n;"
                             "DELETE FROM transactions WHERE id BETWEEN "
                           + QByteArray::number(DatabaseHelper::IdsPerPart + 1) + " AND "
                           + QByteArray::number(2 * DatabaseHelper::IdsPerPart) + ";COMMIT;";
    // The && stops sqlite3_exec from running when the open failed.
    const bool seeded = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
                        && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return seeded;
}

} // namespace

class TestTransactionsInParts : public QObject {
    Q_OBJECT

private slots:
    void givesTheProfilesEntriesInIdOrder_data();
    void givesTheProfilesEntriesInIdOrder();
    void stopsWhenTheReceiverAsks();
};

void TestTransactionsInParts::givesTheProfilesEntriesInIdOrder_data()
{
    QTest::addColumn<QList<qint64>>("profiles");

    QTest::newRow("one") << QList<qint64>{2};
    QTest::newRow("two, not in id order") << QList<qint64>{3, 1};
    QTest::newRow("all") << QList<qint64>{1, 2, 3};
    // No entry belongs to profile 7, so no ids come back, yet every part is still delivered.
    QTest::newRow("one without entries") << QList<qint64>{7};
    QTest::newRow("none") << QList<qint64>{};
}

void TestTransactionsInParts::givesTheProfilesEntriesInIdOrder()
{
    QFETCH(QList<qint64>, profiles);

    TempLedger ledger;
    ledger.db().getProfiles(); // makes the tables
    QVERIFY(seed(ledger.filePath()));
    // A set, so the order of the requested profiles, as in {3, 1}, does not change the expected id
    // order.
    const std::set<qint64> wanted(profiles.begin(), profiles.end());

    QList<qint64> ids;
    QList<double> progress;
    QStringList wrong;
    int parts = 0;
    const auto read = ledger.db().getTransactionsInParts(
        std::span<const qint64>(profiles.data(), std::size_t(profiles.size())), [&](const RowList& rows, double at) {
            ++parts;
            progress.append(at);
            // Assumes parts arrive in order: part 1 starts at id 1, part 2 at IdsPerPart + 1, and
            // so on.
            const qint64 partFirst = (parts - 1) * DatabaseHelper::IdsPerPart + 1;
            for (RowView row : rows) {
                const qint64 id = row["id"].toInteger();
                // Each part holds the entries of its own span of ids, every column as read alone.
                if (id < partFirst || id >= partFirst + DatabaseHelper::IdsPerPart)
                    wrong.append(QStringLiteral("entry %1 came in part %2").arg(id).arg(parts));
                // A row whose notes or profileId belong to another id shows that columns were
                // mixed across entries.
                if (row["notes"].toString() != QStringLiteral("n%1").arg(id)
                    || row["profileId"].toInteger() != ownerOf(id))
                    wrong.append(QStringLiteral("entry %1 has the columns of another").arg(id));
                ids.append(id);
            }
            return true;
        });

    QCOMPARE(read, DatabaseHelper::PartsRead::Done);
    QCOMPARE(wrong, QStringList());
    QList<qint64> expected;
    // For profiles {2} this gives 2, 6, 10, … and skips the deleted span.
    for (qint64 id = 1; id <= Entries; ++id) {
        if (!inDeletedPart(id) && wanted.contains(ownerOf(id)))
            expected.append(id);
    }
    QCOMPARE(ids, expected);
    // Every span of ids is a part, the one whose entries are all gone too.
    QCOMPARE(parts, 4);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    QCOMPARE(progress.back(), 1.0);
}

void TestTransactionsInParts::stopsWhenTheReceiverAsks()
{
    TempLedger ledger;
    ledger.db().getProfiles();
    QVERIFY(seed(ledger.filePath()));
    const qint64 all[] = {1, 2, 3};
    int parts = 0;
    // The receiver returns true, true, then false on the third part, so the fourth part is never
    // read.
    const auto read = ledger.db().getTransactionsInParts(all, [&](const RowList&, double) { return ++parts < 3; });
    QCOMPARE(read, DatabaseHelper::PartsRead::Stopped);
    // Profile 2 owns one id in four. That is IdsPerPart / 4 in each of the two full spans that
    // remain, plus 25 of the last 100 ids, which gives the count the plain read is compared with.
    QCOMPARE(parts, 3);
    // The helper is free for the next operation at once.
    QCOMPARE(ledger.db().getTransactions(2).size(), qsizetype(DatabaseHelper::IdsPerPart / 2 + 25));
}

QTEST_GUILESS_MAIN(TestTransactionsInParts)
#include "test_transactions_in_parts.moc"
