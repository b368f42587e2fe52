// The home page at desktop sizes: how many whole entries a person sees, as an
// assistive technology counts them, and that the floating buttons stand beside
// the rows, never over them. Run once at scale 1 and once more with
// QT_SCALE_FACTOR=1.5, where the window sizes are the screen's pixels.

#include "accessibility.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_list.h"
#include "fakes.h"
#include "message_bar.h"
#include "totals_table.h"
#include "window_commands.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// The window on a ledger of `entries` entries, at a size in screen pixels.
struct Desktop : FakeEnvironment {
    explicit Desktop(int entries)
    {
        const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
        for (int i = 0; i < entries; ++i)
            ledger.addEntry(profile, i % 3 ? u"Cash Out"_s : u"Cash In"_s, 10 + i, u"entry %1"_s.arg(i),
                            u"Sat, 5 Apr 2025 09:%1 AM"_s.arg(i % 60, 2, 10, QChar(u'0')));
    }

    bool start(QSize screenPixels)
    {
        window = std::make_unique<CashBookApp>(context);
        const qreal scale = qApp->devicePixelRatio();
        window->resize(int(std::lround(screenPixels.width() / scale)), int(std::lround(screenPixels.height() / scale)));
        window->show();
        return waitUntilShown(*window);
    }

    CashBookHome& home() { return *window->home(); }
    EntryListView* list() { return home().entryList(); }
    QAccessibleInterface* accessibleList() { return QAccessible::queryAccessibleInterface(list()); }
    // The floating buttons as an assistive technology places them, in screen coordinates.
    QList<QRect> floatingButtons()
    {
        QList<QRect> rects;
        for (const QString& name : {u"Add Cash In"_s, u"Add Cash Out"_s}) {
            QAccessibleInterface* button = accessibility::find(window.get(), QAccessible::Button, name);
            if (button)
                rects.append(button->rect());
        }
        return rects;
    }
    // The rows an assistive technology finds whole in view: their rectangles, clipped to
    // the list, keep the full height of a row.
    QList<QRect> wholeRows()
    {
        QList<QRect> rows;
        QAccessibleInterface* entries = accessibleList();
        for (int r = 0; r < entries->childCount(); ++r) {
            QAccessibleInterface* row = entries->child(r);
            if (!row->state().offscreen && row->rect().height() == list()->rowHeight())
                rows.append(row->rect());
        }
        return rows;
    }

    std::unique_ptr<CashBookApp> window;
};

// Whether the test runs on the screen scale `scale`.
bool scaledBy(qreal scale)
{
    return std::abs(qApp->devicePixelRatio() - scale) < 0.01;
}

} // namespace

class TestRegisterDensity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeEntriesInView_data();
    void wholeEntriesInView();
    void floatingButtonsStandBesideTheRows_data();
    void floatingButtonsStandBesideTheRows();
    void narrowTheBandsStack();
    void periodButtonsKeepTheirHeight_data();
    void periodButtonsKeepTheirHeight();
};

void TestRegisterDensity::initTestCase()
{
    // The scaled run must truly be scaled, or it would test the same as the other.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QVERIFY(scaledBy(qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()));
}

void TestRegisterDensity::wholeEntriesInView_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("size");  // the window's, in screen pixels
    QTest::addColumn<int>("entries"); // at least this many whole in view

    QTest::newRow("1920x1080") << 1.0 << QSize(1920, 1080) << 24;
    QTest::newRow("1600x1000") << 1.0 << QSize(1600, 1000) << 22;
    QTest::newRow("1366x768") << 1.0 << QSize(1366, 768) << 15;
    QTest::newRow("1000x700") << 1.0 << QSize(1000, 700) << 13;
    QTest::newRow("1366x768 at x1.5") << 1.5 << QSize(1366, 768) << 5;
}

void TestRegisterDensity::wholeEntriesInView()
{
    QFETCH(qreal, scale);
    QFETCH(QSize, size);
    QFETCH(int, entries);
    if (!scaledBy(scale))
        QSKIP("for another screen scale");

    Desktop desktop(120);
    QVERIFY(desktop.start(size));
    QCOMPARE(desktop.list()->entryLayout(), EntryListView::Layout::Register);
    QVERIFY(desktop.list()->rowHeight() <= 32);
    const int shown = int(desktop.wholeRows().size());
    qInfo("%d whole entries in view", shown);
    QVERIFY2(shown >= entries, qPrintable(u"%1 whole entries in view"_s.arg(shown)));

    // The totals are one compact band.
    auto* totals = desktop.home().findChild<TotalsTable*>();
    QVERIFY(totals->height() <= TotalsTable::CompactHeight);

    // The profile drop-down, "Create Profile", "Search", "Sort" and the period strip share one line.
    QList<QWidget*> line;
    for (QComboBox* box : desktop.home().findChildren<QComboBox*>())
        line.append(box);
    for (QAbstractButton* button : desktop.home().findChildren<QAbstractButton*>()) {
        const QString name = button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
        if (QStringList{u"Create Profile"_s, u"Search"_s, u"All"_s, u"Daily"_s, u"Weekly"_s, u"Monthly"_s, u"Yearly"_s}
                .contains(name))
            line.append(button);
    }
    QCOMPARE(line.size(), 9);
    const QRect first(line[0]->mapTo(desktop.window.get(), QPoint()), line[0]->size());
    for (QWidget* control : line) {
        const QRect at(control->mapTo(desktop.window.get(), QPoint()), control->size());
        QVERIFY2(at.top() <= first.bottom() && at.bottom() >= first.top(), qPrintable(control->accessibleName()));
        // And whole: no period button is cut by the strip's edge.
        QVERIFY2(desktop.window->rect().contains(at), qPrintable(control->accessibleName()));
        QVERIFY(control->visibleRegion().boundingRect().size() == control->size());
    }
    // The totals, above the list.
    QVERIFY(totals->mapTo(desktop.window.get(), QPoint()).y() > first.bottom());
}

void TestRegisterDensity::floatingButtonsStandBesideTheRows_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("size");

    QTest::newRow("1000x700") << 1.0 << QSize(1000, 700);
    QTest::newRow("1366x768") << 1.0 << QSize(1366, 768);
    QTest::newRow("1600x1000") << 1.0 << QSize(1600, 1000);
    QTest::newRow("1366x768 at x1.5") << 1.5 << QSize(1366, 768);
}

void TestRegisterDensity::floatingButtonsStandBesideTheRows()
{
    QFETCH(qreal, scale);
    QFETCH(QSize, size);
    if (!scaledBy(scale))
        QSKIP("for another screen scale");

    Desktop desktop(150);
    QVERIFY(desktop.start(size));
    QCOMPARE(desktop.floatingButtons().size(), 2);
    QScrollBar* scroll = desktop.list()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    // At the top, in the middle and at the end of the list; and while a message shows.
    const auto noneMeetsARow = [&desktop](const QString& where) {
        const QList<QRect> rows = desktop.wholeRows();
        QVERIFY2(rows.size() > 3, qPrintable(where));
        for (const QRect& button : desktop.floatingButtons())
            for (const QRect& row : rows)
                QVERIFY2(!button.intersects(row), qPrintable(where));
    };
    for (const int value : {0, scroll->maximum() / 2, scroll->maximum()}) {
        scroll->setValue(value);
        noneMeetsARow(u"scrolled to %1"_s.arg(value));
    }
    MessageBar* bar = MessageBar::of(desktop.window.get());
    bar->showMessage(u"Entry deleted."_s);
    QTRY_VERIFY(bar->isVisible());
    noneMeetsARow(u"beside a message"_s);
    // The list's own scroll bar stays clear of them too.
    const QRect scrollBar(scroll->mapToGlobal(QPoint()), scroll->size());
    for (const QRect& button : desktop.floatingButtons())
        QVERIFY(!button.intersects(scrollBar));
}

void TestRegisterDensity::narrowTheBandsStack()
{
    if (!scaledBy(1.0))
        QSKIP("for another screen scale");
    Desktop desktop(10);
    QVERIFY(desktop.start(QSize(1200, 760)));
    desktop.window->resize(999, 760);
    QTRY_COMPARE(desktop.list()->entryLayout(), EntryListView::Layout::Cards);
    // Top to bottom: the title, the profile controls, the period strip, the totals, the list.
    const auto top = [&desktop](const QString& name) {
        for (QWidget* widget : desktop.home().findChildren<QWidget*>()) {
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            const QStringList names{widget->accessibleName(), widget->objectName(),
                                    button ? button->text() : QString()};
            if (names.contains(name) && widget->isVisible())
                return widget->mapTo(desktop.window.get(), QPoint()).y();
        }
        return -1;
    };
    const QList<int> tops{top(u"pageTitle"_s), top(u"Select Profile"_s), top(u"All"_s), top(u"totalsTable"_s),
                          top(u"Entries"_s)};
    QStringList seen;
    for (const int y : tops)
        seen.append(QString::number(y));
    QVERIFY2(std::is_sorted(tops.begin(), tops.end()) && tops.first() >= 0, qPrintable(seen.join(u' ')));
    QCOMPARE(std::adjacent_find(tops.begin(), tops.end()), tops.end()); // each on a line of its own
    // And the list takes its whole width again: below 1000 pixels the buttons float over it.
    QCOMPARE(desktop.list()->parentWidget()->contentsMargins().right(), 0);
}

void TestRegisterDensity::periodButtonsKeepTheirHeight_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("size");

    QTest::newRow("1000x700") << 1.0 << QSize(1000, 700);
    QTest::newRow("999x700") << 1.0 << QSize(999, 700);
    // Wide in screen pixels, too narrow for the whole strip beside the controls: it scrolls.
    QTest::newRow("1000x700 at x1.5") << 1.5 << QSize(1000, 700);
    QTest::newRow("1366x768 at x1.5") << 1.5 << QSize(1366, 768);
}

// Where the period strip scrolls sideways, its scroll bar stands under the buttons, not over them.
void TestRegisterDensity::periodButtonsKeepTheirHeight()
{
    QFETCH(qreal, scale);
    QFETCH(QSize, size);
    if (!scaledBy(scale))
        QSKIP("for another screen scale");

    Desktop desktop(10);
    QVERIFY(desktop.start(size));
    int found = 0;
    for (QPushButton* button : desktop.home().findChildren<QPushButton*>()) {
        if (!QStringList{u"All"_s, u"Daily"_s, u"Weekly"_s, u"Monthly"_s, u"Yearly"_s}.contains(button->text()))
            continue;
        ++found;
        const QRect seen = button->visibleRegion().boundingRect();
        if (seen.isEmpty())
            continue; // scrolled out of the strip, sideways
        QVERIFY2(
            seen.height() == button->height(),
            qPrintable(
                u"%1: %2 of %3 pixels high in view"_s.arg(button->text()).arg(seen.height()).arg(button->height())));
    }
    QCOMPARE(found, 5);
}

QTEST_MAIN(TestRegisterDensity)
#include "test_register_density.moc"
