/*
 * Checks that entries dated in years too large for a qint64 millisecond count fall in none of the
 * Daily, Weekly, Monthly or Yearly periods. An entry dated at the test's "now" falls in every one
 * of them. Each data row supplies one such far date. The test also pins that LocalInstants
 * saturates such a moment at the largest qint64.
 */
#include "fakes.h"
#include "period_filter.h"

#include <QTest>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

// Dates whose year lies beyond what qint64 milliseconds hold: once the moment
// overflowed and landed inside "today" under every period.
class TestPeriodFilter : public QObject {
    Q_OBJECT

private slots:
    void farFutureDatesAreInNoPeriod_data();
    void farFutureDatesAreInNoPeriod();
};

void TestPeriodFilter::farFutureDatesAreInNoPeriod_data()
{
    QTest::addColumn<QString>("date");
    QTest::newRow("year 584556074") << u"Mon, 6 Jul 584556074 09:07 PM"_s;
    QTest::newRow("year 292278995") << u"Sat, 1 Jan 292278995 12:00 AM"_s;
    QTest::newRow("year 999999999") << u"Fri, 31 Dec 999999999 11:59 PM"_s;
}

void TestPeriodFilter::farFutureDatesAreInNoPeriod()
{
    QFETCH(QString, date);
    const auto civil = timestamp_text::read(date);
    QVERIFY(civil); // the reader accepts it, as the edit form does
    // This is the same moment as the entry stored below as "today", so that entry lies inside
    // every period built from it.
    const QDateTime now(QDate(2025, 4, 5), QTime(21, 7, 45));
    TempLedger ledger;
    const qint64 profile = ledger.db().createProfile(u"Default"_s).value_or(0);
    ledger.addEntry(profile, u"Cash In"_s, 1, u"far"_s, date);
    ledger.addEntry(profile, u"Cash In"_s, 1, u"today"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    const RowList rows = ledger.db().getTransactions(profile);
    for (const QString& label : {u"Daily"_s, u"Weekly"_s, u"Monthly"_s, u"Yearly"_s}) {
        const std::optional<Period> period = periodFor(label, now);
        QVERIFY(period);
        // Of the two stored rows, only the one dated today may remain; the far one must be dropped
        // by every period.
        const RowList within = rowsWithin(rows, *period);
        QCOMPARE(within.size(), 1);
        QCOMPARE(within[0]["notes"].toString(), u"today"_s);
    }
    LocalInstants instants;
    // The far moment becomes the largest qint64, which lies after the end of any period computed
    // from now.
    QCOMPARE(instants.msSinceEpoch(*civil), std::numeric_limits<qint64>::max());
}

QTEST_GUILESS_MAIN(TestPeriodFilter)
#include "test_period_filter.moc"
