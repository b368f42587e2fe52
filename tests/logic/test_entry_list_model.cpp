#include "cash_book_home_state.h"
#include "database_helper.h"
#include "entry_list_model.h"
#include "fakes.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

// The home screen's list model fed by the home state, as the page connects them,
// under QAbstractItemModelTester, which checks every signal against the model's answers.
class TestEntryListModel : public QObject {
    Q_OBJECT

private slots:
    void followsTheStateRowByRow();
    void roles();
};

namespace {

struct Listed {
    Listed()
    {
        QObject::connect(&state.shown(), &HomeProjection::filteredTransactionsChanged, &model,
                         [this](ListChange change) {
                             model.apply(state.shown().filteredTransactions(), change, state.shown().balances());
                         });
    }

    // The notes the model lists, top to bottom.
    QStringList notes() const
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out.append(model.index(row).data(EntryListModel::NotesRole).toString());
        return out;
    }

    TempLedger ledger;
    FixedClock clock;
    LedgerHistory history;
    CashBookHomeState state{ledger.db(), clock, history};
    EntryListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

void TestEntryListModel::followsTheStateRowByRow()
{
    Listed listed;
    const qint64 id = listed.ledger.db().getDefaultProfile()["id"].toInteger();
    listed.ledger.addEntry(id, u"Cash In"_s, 1, u"one"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    listed.ledger.addEntry(id, u"Cash Out"_s, 2, u"two"_s, u"Fri, 4 Apr 2025 09:00 AM"_s);
    listed.state.initState();
    QVERIFY(QTest::qWaitFor([&] { return !listed.state.isLoading(); }));
    QCOMPARE(listed.notes(), (QStringList{u"two"_s, u"one"_s}));

    QSignalSpy inserted(&listed.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&listed.model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&listed.model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&listed.model, &QAbstractItemModel::modelReset);

    QVERIFY(listed.state.addEntry(u"Cash In"_s, u"3"_s, u"three"_s, listed.clock.now()).has_value());
    QCOMPARE(listed.notes(), (QStringList{u"three"_s, u"two"_s, u"one"_s}));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);

    changed.clear(); // the insertion moved the balances
    QVERIFY(listed.state
                .updateEntry(listed.state.shown().filteredTransactions()[1], u"Cash Out"_s, u"2"_s, u"two, edited"_s,
                             u"Fri, 4 Apr 2025 09:00 AM"_s)
                .has_value());
    QCOMPARE(listed.notes(), (QStringList{u"three"_s, u"two, edited"_s, u"one"_s}));
    // The row edited, then the balances of every row, which the edit may move.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
    QCOMPARE(changed.at(1).at(2).value<QList<int>>(),
             (QList<int>{EntryListModel::BalanceTextRole, Qt::AccessibleTextRole}));

    listed.state.deleteTransaction(listed.state.shown().filteredTransactions()[2]["id"].toInteger());
    QCOMPARE(listed.notes(), (QStringList{u"three"_s, u"two, edited"_s}));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 2);
    QCOMPARE(reset.count(), 0); // one-row changes keep the view's place

    // A period or another profile replaces the list as a whole.
    listed.state.shown().applyFilter(u"Daily"_s);
    QCOMPARE(listed.notes(), QStringList{u"three"_s});
    QVERIFY(reset.count() > 0);
    listed.state.selectProfile(listed.ledger.db().createProfile(u"Empty"_s).value_or(0));
    QVERIFY(listed.notes().isEmpty());
}

void TestEntryListModel::roles()
{
    Listed listed;
    const qint64 id = listed.ledger.db().getDefaultProfile()["id"].toInteger();
    listed.ledger.addEntry(id, u"cash in"_s, 250, u"pay"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    listed.ledger.addEntry(id, u"Cash In"_s, 3, u"when?"_s, u"some day"_s);
    listed.state.selectProfile(id);
    const QModelIndex row = listed.model.index(1);
    QCOMPARE(row.data(EntryListModel::TypeRole).toString(), u"cash in"_s);
    QCOMPARE(row.data(EntryListModel::AmountTextRole).toString(), u"250.0"_s);
    QCOMPARE(row.data(EntryListModel::DateRole).toString(), u"Sat, 5 Apr 2025 09:00 AM"_s);
    QCOMPARE(row.data(Qt::DisplayRole).toString(), u"pay"_s);
    QCOMPARE(row.data(EntryListModel::IsCashInRole).toBool(), false); // only "Cash In" exactly
    // An entry of another type changes no balance, but has one.
    QCOMPARE(row.data(EntryListModel::BalanceTextRole).toString(), u"0.0"_s);
    QCOMPARE(row.data(Qt::AccessibleTextRole).toString(),
             u"cash in, 250.0, pay, Sat, 5 Apr 2025 09:00 AM, Balance 0.0"_s);
    QVERIFY(listed.model.flags(row) & Qt::ItemIsSelectable);
    // One whose date cannot be read has none, and its spoken text says none.
    const QModelIndex undated = listed.model.index(0);
    QCOMPARE(undated.data(EntryListModel::BalanceTextRole).toString(), QString());
    QCOMPARE(undated.data(Qt::AccessibleTextRole).toString(), u"Cash In, 3.0, when?, some day"_s);
}

QTEST_GUILESS_MAIN(TestEntryListModel)
#include "test_entry_list_model.moc"
