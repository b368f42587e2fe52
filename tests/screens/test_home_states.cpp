// What the home page says while its list is empty, and the amounts it shows
// with the "Show Amounts as Money" switch off and on.

#include "accessibility.h"
#include "app_commands.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_list.h"
#include "fakes.h"
#include "fitted_label.h"
#include "modal_dialog.h"
#include "totals_table.h"
#include "window_commands.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// The window over a ledger whose default profile holds the given entries.
struct Window : FakeEnvironment {
    // Returns whether the window was shown in time; entries must be added to the ledger before
    // this call to appear when the home page first reads them.
    bool start()
    {
        window = std::make_unique<CashBookApp>(context);
        window->show();
        return waitUntilShown(*window);
    }
    // Id of the ledger's default profile, the one every entry added in these tests goes into.
    qint64 profile() { return ledger.db().getDefaultProfile()["id"].toInteger(); }
    CashBookHome& home() { return *window->home(); }
    EntryListView* list() { return home().entryList(); }
    // The note in the list's middle; empty while it is hidden. A screen reader hears it with the list.
    QString emptyNote()
    {
        QLabel* note = list()->emptyNote();
        // A hidden note yields an empty string, which the data rows use to mean no note.
        if (!note->isVisible())
            return {};
        const QString heard = QAccessible::queryAccessibleInterface(list())->text(QAccessible::Description);
        // When the list's accessible description differs from the label, the result gets a "heard:
        // " prefix, so the comparison fails and shows what a screen reader would hear.
        return heard == note->text() ? heard : u"heard: "_s + heard;
    }
    QStringList figures()
    {
        QStringList texts;
        for (FittedLabel* figure : home().findChild<TotalsTable*>()->figureCells())
            texts.append(figure->text());
        return texts;
    }

    std::unique_ptr<CashBookApp> window;
};

} // namespace

class TestHomeStates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void anEmptyListSaysWhy_data();
    void anEmptyListSaysWhy();
    void amountsAsMoney();
};

void TestHomeStates::initTestCase()
{
    // A fixed locale makes the money format predictable: commas group thousands and a point marks
    // decimals.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestHomeStates::anEmptyListSaysWhy_data()
{
    QTest::addColumn<bool>("entries");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("note"); // empty: none shows

    QTest::newRow("an empty ledger") << false << u"All"_s << QString()
                                     << u"No entries yet. Add one with Ctrl+N or the buttons below."_s;
    QTest::newRow("a search that finds nothing") << true << u"All"_s << u"zebra"_s << u"No entries match \"zebra\""_s;
    // With an empty ledger and a search, the note speaks of the search, not of the empty ledger.
    QTest::newRow("a search in an empty ledger") << false << u"All"_s << u"rent"_s << u"No entries match \"rent\""_s;
    QTest::newRow("a period without entries") << true << u"Daily"_s << QString() << u"No entries in this period."_s;
    // "ren" finds the Rent entry, so the list has a row and no note shows.
    QTest::newRow("entries listed") << true << u"All"_s << u"ren"_s << QString();
}

void TestHomeStates::anEmptyListSaysWhy()
{
    QFETCH(bool, entries);
    QFETCH(QString, period);
    QFETCH(QString, search);
    QFETCH(QString, note);

    Window app;
    if (entries)
        app.ledger.addEntry(app.profile(), u"Cash Out"_s, 700, u"Rent"_s, u"Tue, 1 Apr 2025 09:00 AM"_s);
    QVERIFY(app.start());
    // The period is applied on the shown state directly rather than through its button.
    app.home().state().shown().applyFilter(period);
    if (!search.isEmpty()) {
        // The find command puts the focus on the search field, which receives the text one key at
        // a time.
        run(*app.window, app.window->commands().find);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        QTest::keyClicks(field, search);
    }
    // The note is judged only after reading has finished, so a half-filled list cannot pass or
    // fail early.
    QTRY_VERIFY(!app.home().state().shown().isReadingEntries());
    QCOMPARE(app.emptyNote(), note);
    // A note shows exactly when the list has no rows.
    QCOMPARE(app.list()->model()->rowCount() == 0, !note.isEmpty());
    if (note.isEmpty())
        return;
    // In the list's middle, whole.
    QLabel* label = app.list()->emptyNote();
    // The label must lie wholly inside the viewport and cover its centre.
    QVERIFY(app.list()->viewport()->rect().contains(label->geometry()));
    QVERIFY(label->geometry().contains(app.list()->viewport()->rect().center()));

    // The first entry ends it.
    app.ledger.addEntry(app.profile(), u"Cash In"_s, 5, u"zebra and rent"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    // initState rereads the ledger; the new entry's notes contain both "zebra" and "rent", so each
    // search in the rows above finds it.
    app.home().state().initState();
    QTRY_COMPARE(app.list()->model()->rowCount(), 1);
    QCOMPARE(app.emptyNote(), QString());
}

void TestHomeStates::amountsAsMoney()
{
    Window app;
    // The id is kept to open this entry's edit form later.
    const qint64 id = app.ledger.addEntry(app.profile(), u"Cash In"_s, 1262040.95, u"Sale"_s,
                                          u"Sat, 5 Apr 2025 09:00 AM"_s);
    app.ledger.addEntry(app.profile(), u"Cash Out"_s, 45, u"Lunch"_s, u"Sat, 5 Apr 2025 10:00 AM"_s);
    QVERIFY(app.start());
    QAbstractItemModel* entries = app.list()->model();
    // Row 0 is the later Lunch entry and row 1 the Sale, as the expected lists below show.
    const auto shownAmounts = [&] {
        return QStringList{entries->index(0, 0).data(EntryListModel::AmountTextRole).toString(),
                           entries->index(1, 0).data(EntryListModel::AmountTextRole).toString()};
    };
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(app.list());

    // Off by default: every text as the ledger writes it.
    QAction* money = app.window->commands().moneyFormat;
    QVERIFY(money);
    QVERIFY(money->isCheckable());
    QVERIFY(!money->isChecked());
    // With the switch off, 45 is written "45.0" and the large amount keeps no grouping.
    QCOMPARE(app.figures(), (QStringList{u"1262040.95"_s, u"45.0"_s, u"1261995.95"_s}));
    QCOMPARE(shownAmounts(), (QStringList{u"45.0"_s, u"1262040.95"_s}));

    // On, from the View menu: every amount shown has two decimals and the grouping.
    run(*app.window, money);
    QVERIFY(app.moneyFormat.isOn());
    QVERIFY(money->isChecked());
    QCOMPARE(app.preferences.readBool(u"moneyFormat"_s), std::optional<bool>(true));
    // On, each amount has two decimals and comma grouping: 45 becomes "45.00", 1262040.95 becomes
    // "1,262,040.95".
    QCOMPARE(app.figures(), (QStringList{u"1,262,040.95"_s, u"45.00"_s, u"1,261,995.95"_s}));
    QCOMPARE(shownAmounts(), (QStringList{u"45.00"_s, u"1,262,040.95"_s}));
    // The balance is shown as the amounts are.
    QCOMPARE(rows->child(1)->text(QAccessible::Name),
             u"Cash In, 1,262,040.95, Sale, Sat, 5 Apr 2025 09:00 AM, Balance 1,262,040.95"_s);
    QCOMPARE(app.home().findChild<TotalsTable*>()->figureCells()[0]->accessibleName(), u"Total Cash In 1,262,040.95"_s);

    // The entry form and the ledger keep their texts.
    ModalDialog* edit = runOnEntryWithId(*app.window, app.window->commands().editEntry, id);
    QVERIFY(edit);
    QCOMPARE(edit->findChild<QLineEdit*>(u"Amount"_s)->text(), u"1262040.95"_s);
    edit->finish();

    // Off again: as before.
    run(*app.window, money);
    // The second run turns the switch off, and every text goes back to the ledger's form.
    QVERIFY(!money->isChecked());
    QCOMPARE(app.figures(), (QStringList{u"1262040.95"_s, u"45.0"_s, u"1261995.95"_s}));
    QCOMPARE(shownAmounts(), (QStringList{u"45.0"_s, u"1262040.95"_s}));
}

QTEST_MAIN(TestHomeStates)
#include "test_home_states.moc"
