// The cash flow by month: each entry in the month of its date, across year
// boundaries and leap days, with the balance carried over from every earlier
// entry, as the report state computes it on its worker.

#include "cash_flow_by_month.h"
#include "fakes.h"
#include "report_page_state.h"

#include <QTest>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

struct Stored {
    QString type;
    double amount;
    QString date;
};

// Cash in, cash out, net and balance of each month of a year, then of the year, as texts.
QStringList textsOf(const CashFlowByMonth::Year& year)
{
    QStringList out;
    const auto add = [&out](const CashFlowByMonth::Month& month) {
        out.append(QStringList{month.cashIn.text(), month.cashOut.text(), month.net.text(), month.balance.text()}.join(
            u" "_s));
    };
    for (const CashFlowByMonth::Month& month : year.months)
        add(month);
    add(year.total);
    return out;
}

// Twelve months of nothing after an opening balance of `balance`, with the month `changed` (1-based) as given.
QStringList quietYear(const QString& balance, int changed = 0, const QString& month = {}, const QString& after = {})
{
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out.append(m == changed ? month : u"0.0 0.0 0.0 %1"_s.arg(m < changed || changed == 0 ? balance : after));
    return out;
}

} // namespace

class TestCashFlowByMonth : public QObject {
    Q_OBJECT

private slots:
    void months_data();
    void months();
    void yearsOffered();
    void theReportComputesThem();
};

void TestCashFlowByMonth::months_data()
{
    QTest::addColumn<QList<Stored>>("entries");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QStringList>("figures"); // 12 months, then the total

    const QList<Stored> newYear{{u"Cash In"_s, 100, u"Tue, 31 Dec 2024 11:59 PM"_s},
                                {u"Cash Out"_s, 0.1, u"Wed, 1 Jan 2025 12:00 AM"_s},
                                {u"Cash Out"_s, 0.2, u"Wed, 1 Jan 2025 12:30 AM"_s}};
    QTest::newRow("the year before") << newYear << 2024 << u"0.0"_s
                                     << quietYear(u"0.0"_s, 12, u"100.0 0.0 100.0 100.0"_s, {})
                                            + QStringList{u"100.0 0.0 100.0 100.0"_s};
    QTest::newRow("carried into the next")
        << newYear << 2025 << u"100.0"_s
        << quietYear(u"100.0"_s, 1, u"0.0 0.3 -0.3 99.7"_s, u"99.7"_s) + QStringList{u"0.0 0.3 -0.3 99.7"_s};
    QTest::newRow("a later year without entries")
        << newYear << 2030 << u"99.7"_s << quietYear(u"99.7"_s) + QStringList{u"0.0 0.0 0.0 99.7"_s};

    // 29 February counts in a leap year; a 29 February of another year cannot be read and counts nowhere.
    const QList<Stored> leap{{u"Cash In"_s, 5, u"Thu, 29 Feb 2024 09:00 AM"_s},
                             {u"Cash In"_s, 7, u"Sat, 29 Feb 2025 09:00 AM"_s},
                             {u"Cash In"_s, 1, u"Fri, 1 Mar 2024 09:00 AM"_s},
                             {u"Transfer"_s, 9, u"Fri, 1 Mar 2024 10:00 AM"_s}};
    QStringList leapYear = quietYear(u"0.0"_s, 2, u"5.0 0.0 5.0 5.0"_s, u"6.0"_s);
    leapYear[2] = u"1.0 0.0 1.0 6.0"_s;
    QTest::newRow("a leap day") << leap << 2024 << u"0.0"_s << leapYear + QStringList{u"6.0 0.0 6.0 6.0"_s};
    QTest::newRow("no leap day") << leap << 2025 << u"6.0"_s << quietYear(u"6.0"_s) + QStringList{u"0.0 0.0 0.0 6.0"_s};
}

void TestCashFlowByMonth::months()
{
    QFETCH(QList<Stored>, entries);
    QFETCH(int, year);
    TempLedger ledger;
    for (const Stored& e : std::as_const(entries))
        ledger.addEntry(1, e.type, e.amount, {}, e.date);
    const auto flow = CashFlowByMonth::of(ledger.db().getTransactions(1));
    QVERIFY(flow);
    const CashFlowByMonth::Year figures = flow->year(year);
    QTEST(figures.opening.text(), "opening");
    QTEST(textsOf(figures), "figures");
}

void TestCashFlowByMonth::yearsOffered()
{
    TempLedger ledger;
    for (const QString& date : {u"Mon, 3 Mar 2021 09:00 AM"_s, u"Fri, 3 Mar 2023 09:00 AM"_s,
                                u"Tue, 3 Mar 2026 09:00 AM"_s, u"Wed, 3 Mar 2021 10:00 AM"_s, u"never"_s})
        ledger.addEntry(1, u"Cash In"_s, 1, {}, date);
    const auto flow = CashFlowByMonth::of(ledger.db().getTransactions(1));
    QVERIFY(flow);
    // 3 Mar 2021 was a Wednesday: the Monday one cannot be read.
    QCOMPARE(flow->years(2025), (QList<int>{2025, 2026, 2023, 2021}));
    QCOMPARE(flow->years(2023), (QList<int>{2023, 2026, 2021}));
    QCOMPARE(CashFlowByMonth().years(2025), QList<int>{2025});
}

void TestCashFlowByMonth::theReportComputesThem()
{
    TempLedger ledger;
    const FixedClock clock(QDateTime(QDate(2025, 4, 5), QTime(21, 7)));
    const qint64 main = ledger.db().getDefaultProfile()["id"].toInteger();
    ledger.addEntry(main, u"Cash In"_s, 0.1, {}, u"Sun, 15 Dec 2024 09:00 AM"_s);
    ledger.addEntry(main, u"Cash In"_s, 0.2, {}, u"Sat, 5 Apr 2025 09:00 AM"_s);
    const qint64 other = ledger.db().createProfile(u"Other"_s).value_or(0);
    ledger.addEntry(other, u"Cash Out"_s, 3, {}, u"Wed, 5 Mar 2025 09:00 AM"_s);
    ReportPageState state(ledger.db(), clock);
    state.initState();
    QCOMPARE(state.cashFlowYears(), (QList<int>{2025, 2024}));
    QCOMPARE(state.selectedYear(), 2025);
    QCOMPARE(state.cashFlowOfYear().opening.text(), u"0.1"_s);
    QCOMPARE(state.cashFlowOfYear().months[3].balance.text(), u"0.3"_s);

    state.selectYear(2024);
    QCOMPARE(state.selectedYear(), 2024);
    QCOMPARE(state.cashFlowOfYear().total.cashIn.text(), u"0.1"_s);
    state.selectYear(1999); // not offered
    QCOMPARE(state.selectedYear(), 2024);

    // Another profile without 2024: the year goes back to the clock's.
    state.selectProfile(other);
    QCOMPARE(state.cashFlowYears(), QList<int>{2025});
    QCOMPARE(state.selectedYear(), 2025);
    QCOMPARE(state.cashFlowOfYear().months[2].net.text(), u"-3.0"_s);
    QCOMPARE(state.cashFlowOfYear().total.balance.text(), u"-3.0"_s);
}

QTEST_GUILESS_MAIN(TestCashFlowByMonth)
#include "test_cash_flow_by_month.moc"
