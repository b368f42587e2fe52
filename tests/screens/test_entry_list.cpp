// The entry list places its cards by arithmetic on their one height: every
// card of a long list must still be reachable, hit where it is drawn, and
// follow one-row changes, for the mouse, the keyboard and a screen reader.

#include "entry_list.h"
#include "entry_list_model.h"
#include "record.h"

#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace tilvex;
using namespace Qt::StringLiterals;

namespace {

constexpr int CardHeight = EntryCardDelegate::CardHeight;

Row entry(qint64 id, const QString& notes)
{
    return Row::fromPairs({{"id", QVariant::fromValue(id)},
                           {"type", u"Cash In"_s},
                           {"amount", 2.5},
                           {"notes", notes},
                           {"date", u"Sat, 5 Apr 2025 09:07 PM"_s},
                           {"profileId", QVariant::fromValue(qint64(1))}});
}

// `count` entries noted "entry 0", "entry 1", ...
RowList entries(int count)
{
    RowBlockBuilder builder({"id", "type", "amount", "notes", "date", "profileId"});
    for (int i = 0; i < count; ++i) {
        builder.beginRow();
        builder.setInteger(0, i + 1);
        builder.setText(1, "Cash In");
        builder.setReal(2, 2.5);
        builder.setText(3, u"entry %1"_s.arg(i).toStdString());
        builder.setText(4, "Sat, 5 Apr 2025 09:07 PM");
        builder.setInteger(5, 1);
    }
    return builder.finish();
}

// A shown list of `count` entries whose viewport is 300 pixels high.
struct Fixture {
    explicit Fixture(int count)
    {
        rows = entries(count);
        model.apply(rows, {});
        view.setModel(&model);
        view.resize(360, 300);
        view.show();
    }
    QAccessibleInterface* accessible() { return QAccessible::queryAccessibleInterface(&view); }
    QString accessibleNotes(int row)
    {
        return accessible()->child(row)->text(QAccessible::Name).section(u", "_s, 2, 2);
    }

    RowList rows;
    EntryListModel model;
    EntryListView view;
};

} // namespace

class TestEntryList : public QObject {
    Q_OBJECT

private slots:
    void everyCardIsReachableAndHitWhereDrawn();
    void oneRowChangesMoveWhatFollows();
};

void TestEntryList::everyCardIsReachableAndHitWhereDrawn()
{
    Fixture list(100'000);
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    const int viewport = list.view.viewport()->height();
    QCOMPARE(list.view.verticalScrollBar()->maximum(), 100'000 * CardHeight - viewport);

    // End reaches the last card, shown whole at the bottom.
    list.view.setFocus();
    list.view.setCurrentIndex(list.model.index(0, 0));
    QTest::keyClick(&list.view, Qt::Key_End);
    const QModelIndex last = list.model.index(99'999, 0);
    QCOMPARE(list.view.currentIndex(), last);
    QCOMPARE(list.view.visualRect(last).bottom(), viewport - 1);
    QTest::keyClick(&list.view, Qt::Key_PageUp);
    QCOMPARE(list.view.currentIndex().row(), 99'999 - viewport / CardHeight);

    // Deep in the list, a click lands on the card drawn under it.
    list.view.scrollTo(list.model.index(54'321, 0), QAbstractItemView::PositionAtTop);
    QCOMPARE(list.view.visualRect(list.model.index(54'321, 0)).top(), 0);
    for (int row = 54'321; row < 54'321 + viewport / CardHeight; ++row)
        QCOMPARE(list.view.indexAt(list.view.visualRect(list.model.index(row, 0)).center()).row(), row);
    QSignalSpy deleted(list.view.cardDelegate(), &EntryCardDelegate::deleteRequested);
    QSignalSpy edited(list.view.cardDelegate(), &EntryCardDelegate::editRequested);
    const QRect second = list.view.visualRect(list.model.index(54'322, 0));
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, EntryCardDelegate::areasFor(second).bin.center());
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted[0][0].toModelIndex().row(), 54'322);
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, EntryCardDelegate::areasFor(second).pencil.center());
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited[0][0].toModelIndex().row(), 54'322);
    // Below the last card there is none.
    list.view.scrollToBottom();
    QVERIFY(!list.view.indexAt(QPoint(10, viewport + 5)).isValid());
}

void TestEntryList::oneRowChangesMoveWhatFollows()
{
    Fixture list(20);
    QVERIFY(QTest::qWaitForWindowExposed(&list.view));
    const int range = list.view.verticalScrollBar()->maximum();
    QCOMPARE(list.accessibleNotes(0), u"entry 0"_s);
    QCOMPARE(list.accessibleNotes(1), u"entry 1"_s);

    // A new entry on top: one card more, and a screen reader reads the new order.
    list.rows = list.rows.inserted(0, entry(100, u"new"_s));
    list.model.apply(list.rows, {ListChange::Kind::Inserted, 0});
    QCOMPARE(list.view.verticalScrollBar()->maximum(), range + CardHeight);
    QCOMPARE(list.accessible()->childCount(), 21);
    QCOMPARE(list.accessibleNotes(0), u"new"_s);
    QCOMPARE(list.accessibleNotes(1), u"entry 0"_s);
    QCOMPARE(list.accessible()->indexOfChild(list.accessible()->child(1)), 1);

    // And gone again.
    list.rows = list.rows.removed(0);
    list.model.apply(list.rows, {ListChange::Kind::Removed, 0});
    QCOMPARE(list.view.verticalScrollBar()->maximum(), range);
    QCOMPARE(list.accessible()->childCount(), 20);
    QCOMPARE(list.accessibleNotes(0), u"entry 0"_s);

    // The Edit action of a card asks to edit that card's row.
    QSignalSpy edited(list.view.cardDelegate(), &EntryCardDelegate::editRequested);
    list.accessible()->child(3)->actionInterface()->doAction(EntryListView::EditAction);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited[0][0].toModelIndex().row(), 3);
}

QTEST_MAIN(TestEntryList)
#include "test_entry_list.moc"
