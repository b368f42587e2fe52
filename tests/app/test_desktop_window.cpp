/*
 * Tests the main window as a desktop program: fitting the first start to a screen, switching from
 * cards to a register of lines at a width of 1000, the menu bar and its keys, the entries' context
 * menu and tooltips. The Desktop fixture fills the fake ledger with numbered entries, then builds
 * and shows a CashBookApp at a chosen size. Its helpers find the front dialog, the floating
 * buttons and the rows in view. The menu-bar commands are reached through the accessibility tree,
 * as an assistive technology reaches them, and also as QActions from the application menu.
 */
#include "aboutus.h"
#include "accessibility.h"
#include "app_commands.h"
#include "app_menu.h"
#include "app_shell.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_list.h"
#include "fakes.h"
#include "modal_dialog.h"
#include "page_stack.h"
#include "privacy.h"
#include "report.h"
#include "setting.h"
#include "window_commands.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <memory>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// A title bar and thin borders, as the program expects a window manager to draw them.
const QMargins Frame(4, 32, 4, 4);

// Entry i gets Notes[i % 5]. The last note is long enough to be cut, which the tooltip test relies
// on.
const QStringList Notes{u"Groceries at the corner market"_s, u"Salary"_s, u"Rent"_s, u"Coffee"_s,
                        u"Electricity bill, the quarterly payment to the utility company with its late fee, "
                        u"and a note long enough to be cut in any window"_s};

// The window on a ledger of `entries` entries, at a size.
struct Desktop : FakeEnvironment {
    // Entry i is Cash In when i % 3 is 0 and Cash Out otherwise, with amount 10 + i and a minute
    // of i % 60 padded to two digits. Entry 1, for example, is a Cash Out of 11 with the notes
    // "Salary". The newest entry is listed first, so with two entries row 0 is that one.
    explicit Desktop(int entries = 0)
    {
        const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
        for (int i = 0; i < entries; ++i)
            ledger.addEntry(profile, i % 3 ? u"Cash Out"_s : u"Cash In"_s, 10 + i, Notes[i % Notes.size()],
                            u"Sat, 5 Apr 2025 09:%1 AM"_s.arg(i % 60, 2, 10, QChar(u'0')));
    }

    // Builds a fresh window each call, replacing any earlier one. Returns whether it was shown,
    // for QVERIFY.
    bool start(QSize size)
    {
        window = std::make_unique<CashBookApp>(context);
        window->resize(size);
        window->show();
        return waitUntilShown(*window);
    }
    // The key tests call this before sending shortcuts, so the window receives them as the active
    // window would.
    bool activate()
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    CashBookHome& home() { return *window->home(); }
    EntryListView* list() { return home().entryList(); }
    ModalDialog* topDialog()
    {
        // Takes the last of the open dialogs as the one in front; null when none is open.
        const QList<ModalDialog*> open = ModalDialog::openDialogs(window.get());
        return open.isEmpty() ? nullptr : open.last();
    }
    QToolButton* floating(const QString& name)
    {
        // Found by accessible name among the home page's tool buttons; null when none matches.
        for (auto* button : home().findChildren<QToolButton*>())
            if (button->accessibleName() == name)
                return button;
        return nullptr;
    }
    // Rows whose whole line shows in the list.
    int entriesInView()
    {
        // Counts only rows whose whole rectangle lies in the viewport; a row cut at the top or
        // bottom is not counted.
        int shown = 0;
        for (int r = 0; r < list()->model()->rowCount(); ++r)
            if (list()->viewport()->rect().contains(list()->visualRect(list()->model()->index(r, 0))))
                ++shown;
        return shown;
    }

    std::unique_ptr<CashBookApp> window;
};

// The menu bar's command `item` under the menu `menu`, as an assistive technology finds it.
QAccessibleInterface* menuCommand(CashBookApp& window, const QString& menu, const QString& item)
{
    // The menu bar's accessible children are the menu titles, and each title's first child is its
    // popup. Returns null when the bar, menu or item is not found.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.menuBar());
    for (int m = 0; bar && m < bar->childCount(); ++m) {
        QAccessibleInterface* title = bar->child(m);
        if (title->text(QAccessible::Name) != menu || title->childCount() == 0)
            continue;
        QAccessibleInterface* popup = title->child(0);
        for (int i = 0; i < popup->childCount(); ++i) {
            const QString name = popup->child(i)->text(QAccessible::Name);
            // A trailing '*' makes `item` a prefix, because Undo and Redo carry the name of what
            // they undo or redo.
            if (name == item || (item.endsWith(u'*') && name.startsWith(item.chopped(1))))
                return popup->child(i);
        }
    }
    return nullptr;
}

QAction* commandNamed(CashBookApp& window, const QString& text)
{
    // Matches the whole text once '&' mnemonic markers are removed.
    for (QAction* action : window.appMenu()->commands())
        if (action->text().remove(u'&') == text)
            return action;
    return nullptr;
}

} // namespace

// The main window as a desktop program: its size on a screen, the register of a wide
// window, the menu bar and its keys, the entries' context menu and the tooltips.
class TestDesktopWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void firstStartFitsTheScreen_data();
    void firstStartFitsTheScreen();
    void registerWhenWide_data();
    void registerWhenWide();
    void sameEntriesForAssistiveTechnologies();
    void registerTooltips();
    void floatingButtonsHideNoEntry_data();
    void floatingButtonsHideNoEntry();

    void menuCommands_data();
    void menuCommands();
    void undoAndRedoFollowTheHistory();
    void keysAfterComingBack_data();
    void keysAfterComingBack();
    void standardKeysKeepTheirMeaning();
    void pageKeysWorkFromEveryPage_data();
    void pageKeysWorkFromEveryPage();
    void keyboardShortcutsListsEveryKey();
    void contextMenu_data();
    void contextMenu();
    void iconButtonsHaveTooltips();
};

void TestDesktopWindow::initTestCase()
{
    // The About page shows this version.
    QCoreApplication::setApplicationVersion(u"1.4.2"_s);
}

void TestDesktopWindow::firstStartFitsTheScreen_data()
{
    // Example, the 1366x768 row: the title bar and bottom border of Frame take 32 + 4 = 36 px, so
    // the height is 768 - 36. The width of 1100 fits with its 8 px of side borders.
    QTest::addColumn<QRect>("available"); // the screen's available area, in logical pixels
    QTest::addColumn<QSize>("size");      // the window's client area on a first start
    QTest::addColumn<int>("entries");     // at least this many entries in view

    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QSize(1100, 760) << 10;
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << QSize(1100, 768 - 36) << 9;
    // At a scale of 1.5 the screen is 853x533 logical pixels: the width loses 4 + 4 px of side
    // borders and the height loses 36.
    QTest::newRow("1280x800 at x1.5") << QRect(0, 0, 853, 533) << QSize(853 - 8, 533 - 36) << 2;
    // An area that does not start at the origin, to check the window is placed within that area
    // and not at 0,0.
    QTest::newRow("beside another screen, under a panel") << QRect(1920, 28, 1366, 740) << QSize(1100, 740 - 36) << 8;
}

void TestDesktopWindow::firstStartFitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QSize, size);
    QFETCH(int, entries);

    Desktop desktop(30);
    QVERIFY(desktop.start(CashBookApp::DefaultSize));
    CashBookApp& window = *desktop.window;
    // Only the arithmetic of fitToScreen is checked here; the window itself is resized to the
    // result below.
    const QRect fitted = fitToScreen(QRect(QPoint(), CashBookApp::DefaultSize), window.minimumSizeHint(), available,
                                     Frame, false);
    QCOMPARE(fitted.size(), size);
    // Frame and all on the screen, centred.
    const QRect outer = fitted.marginsAdded(Frame);
    QVERIFY(available.contains(outer));
    QVERIFY(std::abs((outer.left() - available.left()) - (available.right() - outer.right())) <= 1);
    QVERIFY(std::abs((outer.top() - available.top()) - (available.bottom() - outer.bottom())) <= 1);

    window.resize(fitted.size());
    // The resize may take effect later through the window system, so the size is polled.
    QTRY_COMPARE(window.size(), fitted.size());
    QCOMPARE(window.windowTitle(), u"Tilvex"_s);
    QVERIFY(window.minimumSizeHint().width() <= size.width());
    QVERIFY(window.minimumSizeHint().height() <= size.height());
    // Every control lies whole inside the window.
    const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
    for (QAccessibleInterface* control : accessibility::visibleTree(&window)) {
        // List items are skipped, because an entry scrolled partly out of view may reach past the
        // window.
        if (!accessibility::isInteractive(control) || control->role() == QAccessible::ListItem)
            continue;
        QVERIFY2(inside.contains(control->rect()), qPrintable(accessibility::describe(control)));
    }
    // With 30 entries, at least the row's count of whole lines must be in view.
    QVERIFY(desktop.entriesInView() >= entries);
}

void TestDesktopWindow::registerWhenWide_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<int>("entries"); // at least this many in view

    // The register starts at exactly 1000 px; one pixel less keeps the cards.
    QTest::newRow("999 wide: cards") << QSize(999, 760) << false << 5;
    QTest::newRow("1000 wide: lines") << QSize(1000, 760) << true << 10;
    QTest::newRow("1600x1000") << QSize(1600, 1000) << true << 18;
    QTest::newRow("maximised on 1920x1080") << QSize(1920, 1050) << true << 19;
}

void TestDesktopWindow::registerWhenWide()
{
    QFETCH(QSize, size);
    QFETCH(bool, lines);
    QFETCH(int, entries);

    Desktop desktop(40);
    QVERIFY(desktop.start(size));
    EntryListView* list = desktop.list();
    QCOMPARE(list->entryLayout() == EntryListView::Layout::Register, lines);
    QCOMPARE(list->header()->isVisible(), lines);
    QVERIFY(desktop.entriesInView() >= entries);
    if (!lines)
        return;
    // Register lines are at most 44 px tall, which is how the larger rows fit their counts of
    // entries.
    QVERIFY(list->rowHeight() <= 44);
    // The body keeps a readable width, centred.
    QVERIFY(list->width() <= CashBookHome::MaximumBodyWidth);

    // The captions stand over their columns; every amount ends on one line.
    QStringList captions;
    // The captions are compared in child order: Date, Notes, Amount, Balance.
    QList<QLabel*> labels = list->header()->findChildren<QLabel*>();
    for (QLabel* label : labels)
        captions.append(label->text());
    QCOMPARE(captions, (QStringList{u"Date"_s, u"Notes"_s, u"Amount"_s, u"Balance"_s}));
    // The delegate's areas for a row's rectangle: the same geometry the painting and tooltips use.
    const auto areas = [list](int row) {
        return list->cardDelegate()->areas(list->visualRect(list->model()->index(row, 0)));
    };
    QCOMPARE(labels[0]->geometry().left(), areas(0).date.left());
    QCOMPARE(labels[1]->geometry().left(), areas(0).title.left());
    QCOMPARE(labels[2]->geometry().right(), areas(0).amount.right());
    // Right edges meet and the text is right-aligned, so amounts end flush under their caption.
    QVERIFY(labels[2]->alignment() & Qt::AlignRight);
    QCOMPARE(labels[3]->geometry().right(), areas(0).balance.right());
    QVERIFY(labels[3]->alignment() & Qt::AlignRight);
    // Amount and balance do not overlap.
    QVERIFY(areas(0).amount.right() < areas(0).balance.left());
    for (int row = 1; row < 5; ++row) {
        QCOMPARE(areas(row).amount.right(), areas(0).amount.right());
        QCOMPARE(areas(row).balance.right(), areas(0).balance.right());
        QCOMPARE(areas(row).date.left(), areas(0).date.left());
        QCOMPARE(areas(row).title.left(), areas(0).title.left());
        // Each card is 2 px shorter than its row, leaving a gap between lines.
        QCOMPARE(areas(row).card.height(), list->rowHeight() - 2);
    }
    // The notes take the width the other columns leave.
    QVERIFY(areas(0).title.width() > list->viewport()->width() / 3);
}

void TestDesktopWindow::sameEntriesForAssistiveTechnologies()
{
    Desktop desktop(3);
    QVERIFY(desktop.start(QSize(800, 760)));
    // One line per accessible row: its name, its actions and its role. Identical lines before and
    // after the switch mean the layout changes nothing an assistive technology sees.
    const auto seen = [&desktop] {
        QStringList lines;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(desktop.list());
        for (int r = 0; r < list->childCount(); ++r)
            lines.append(list->child(r)->text(QAccessible::Name) + u" / "_s
                         + accessibility::actions(list->child(r)).join(u',') + u" / "_s
                         + QString::number(int(list->child(r)->role())));
        return lines;
    };
    const QStringList cards = seen();
    QCOMPARE(cards.size(), 3);
    desktop.window->resize(1300, 760);
    // The layout switches after the resize is handled, so this is polled.
    QTRY_COMPARE(desktop.list()->entryLayout(), EntryListView::Layout::Register);
    QCOMPARE(seen(), cards);

    // The Edit action does what it does on a card.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(desktop.list());
    // Triggering the row's Edit action through the accessibility interface opens the same dialog
    // the pencil opens.
    QVERIFY(accessibility::act(list->child(0), EntryListView::EditAction));
    QVERIFY(desktop.topDialog());
    QCOMPARE(desktop.topDialog()->title(), u"Edit Transaction"_s);
}

void TestDesktopWindow::registerTooltips()
{
    Desktop desktop(5);
    QVERIFY(desktop.start(QSize(1200, 760)));
    EntryListView* list = desktop.list();
    // Sends a tooltip help event at the centre of one delegate area, chosen by pointer to member.
    // Returns the tooltip shown, or empty.
    const auto tipAt = [list](int row, QRect EntryCardDelegate::Areas::*area) {
        const QRect item = list->visualRect(list->model()->index(row, 0));
        const QPoint at = (list->cardDelegate()->areas(item).*area).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Native key text, as the tooltips show it on this platform.
    const QString enter = QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText);
    const QString del = QKeySequence(QKeySequence::Delete).toString(QKeySequence::NativeText);
    // Notes that fit show no tooltip; cut ones show whole.
    QVERIFY(tipAt(1, &EntryCardDelegate::Areas::title).isEmpty());
    // With five entries row 0 is entry 4, whose notes are the long Notes[4]; row 1 is entry 3,
    // "Coffee", which fits.
    QCOMPARE(tipAt(0, &EntryCardDelegate::Areas::title), Notes[4]);
    QCOMPARE(tipAt(0, &EntryCardDelegate::Areas::pencil), u"Edit (%1)"_s.arg(enter));
    QCOMPARE(tipAt(0, &EntryCardDelegate::Areas::bin), u"Delete (%1)"_s.arg(del));
}

void TestDesktopWindow::floatingButtonsHideNoEntry_data()
{
    QTest::addColumn<QSize>("size");
    // At 520 px the cards are shown; at 1100 px the register.
    QTest::newRow("cards") << QSize(520, 760);
    QTest::newRow("register") << QSize(1100, 760);
    // The client size the 1366x768 row of firstStartFitsTheScreen expects.
    QTest::newRow("1366x768") << QSize(1100, 732);
}

void TestDesktopWindow::floatingButtonsHideNoEntry()
{
    QFETCH(QSize, size);

    Desktop desktop(40);
    QVERIFY(desktop.start(size));
    EntryListView* list = desktop.list();
    QWidget* page = desktop.floating(u"Add Cash In"_s)->parentWidget();
    // The union of both floating buttons' rectangles, in their parent page's coordinates.
    const QRect buttons = desktop.floating(u"Add Cash In"_s)->geometry()
                          | desktop.floating(u"Add Cash Out"_s)->geometry();
    const auto onPage = [list, page](int row) {
        const QRect item = list->visualRect(list->model()->index(row, 0));
        // Maps a row from viewport coordinates into the page's, so it can be compared with the
        // buttons.
        return QRect(list->viewport()->mapTo(page, item.topLeft()), item.size());
    };
    // Scrolled to the end, the last entries lie above the buttons.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const int last = list->model()->rowCount() - 1;
    // The last three rows must each be wholly in view and clear of the buttons.
    for (int row = last; row > last - 3; --row) {
        const QRect entry = onPage(row);
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0))));
        QVERIFY2(!entry.intersects(buttons), qPrintable(QString::number(row)));
    }
    // The keyboard's End brings the last entry above them too.
    list->verticalScrollBar()->setValue(0);
    list->setFocus();
    // End moves the current row to the last one and scrolls it into view.
    QTest::keyClick(list, Qt::Key_End);
    QVERIFY(!onPage(last).intersects(buttons));

    // A dialog's dimming lies over the buttons.
    desktop.floating(u"Add Cash Out"_s)->click();
    ModalDialog* form = desktop.topDialog();
    QVERIFY(form);
    const QPoint centre = desktop.floating(u"Add Cash In"_s)->mapTo(desktop.window.get(), QPoint(28, 28));
    // The widget at a point inside Add Cash In must be the dialog or one of its children, so the
    // dimming takes clicks meant for the button.
    QWidget* top = desktop.window->childAt(centre);
    QVERIFY(top == form || form->isAncestorOf(top));
}

void TestDesktopWindow::menuCommands_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    // Empty when the command opens no dialog.
    QTest::addColumn<QString>("dialog"); // the title of the dialog it opens, if any
    QTest::addColumn<QString>("page");   // the class of the page in front afterwards

    QTest::newRow("new cash in") << u"Edit"_s << u"New Cash In…"_s << u"Cash In"_s << u"tilvex::CashBookHome"_s;
    QTest::newRow("new cash out") << u"Edit"_s << u"New Cash Out…"_s << u"Cash Out"_s << u"tilvex::CashBookHome"_s;
    QTest::newRow("edit entry") << u"Edit"_s << u"Edit Entry…"_s << u"Edit Transaction"_s << u"tilvex::CashBookHome"_s;
    QTest::newRow("delete entry") << u"Edit"_s << u"Delete Entry…"_s << u"Delete Transaction"_s
                                  << u"tilvex::CashBookHome"_s;
    QTest::newRow("duplicate entry") << u"Edit"_s << u"Duplicate Entry…"_s << u"Cash Out"_s
                                     << u"tilvex::CashBookHome"_s;
    QTest::newRow("create profile") << u"Edit"_s << u"Create Profile…"_s << u"Create Profile"_s
                                    << u"tilvex::CashBookHome"_s;
    // The only row where a dialog opens over a page other than home: Settings.
    QTest::newRow("delete profile") << u"Edit"_s << u"Delete Profile…"_s << u"Select Profile to Delete"_s
                                    << u"tilvex::SettingPage"_s;
    QTest::newRow("custom range") << u"View"_s << u"Custom Range…"_s << u"Select date range"_s
                                  << u"tilvex::CashBookHome"_s;
    QTest::newRow("reports") << u"View"_s << u"Reports"_s << QString() << u"tilvex::ReportPage"_s;
    QTest::newRow("settings") << u"View"_s << u"Settings"_s << QString() << u"tilvex::SettingPage"_s;
    QTest::newRow("keyboard shortcuts") << u"Help"_s << u"Keyboard Shortcuts"_s << u"Keyboard Shortcuts"_s
                                        << u"tilvex::CashBookHome"_s;
    QTest::newRow("privacy") << u"Help"_s << u"Privacy Policy"_s << QString() << u"tilvex::PrivacyPage"_s;
    QTest::newRow("about") << u"Help"_s << u"About Tilvex"_s << QString() << u"tilvex::AboutUsPage"_s;
}

void TestDesktopWindow::menuCommands()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QString, page);

    Desktop desktop(2);
    QVERIFY(desktop.start(QSize(1100, 760)));
    // Gives the entry commands a current entry to act on.
    desktop.list()->setCurrentIndex(desktop.list()->model()->index(0, 0)); // the newest: a Cash Out
    QAccessibleInterface* command = menuCommand(*desktop.window, menu, item);
    QVERIFY2(command, qPrintable(item));
    QVERIFY(accessibility::act(command));
    ModalDialog* open = desktop.topDialog();
    // An empty title stands for no dialog, matching the empty dialog column.
    QCOMPARE(open ? open->title() : QString(), dialog);
    QCOMPARE(QString::fromLatin1(desktop.window->pageStack()->topPage()->metaObject()->className()), page);
    if (item == u"Duplicate Entry…"_s) { // the entry's amount and notes, dated now
        // The amount and notes of entry 1, in the amount's text form.
        QCOMPARE(open->findChild<QLineEdit*>(u"Amount"_s)->text(), u"11.0"_s);
        QCOMPARE(open->findChild<QLineEdit*>(u"Notes"_s)->text(), Notes[1]);
        QCOMPARE(open->findChild<QPushButton*>(u"dateButton"_s)->text(), u"Sat, 5 Apr 2025 09:07 PM"_s);
    }
    if (item == u"About Tilvex"_s) { // with the program's version
        auto* version = desktop.window->pageStack()->topPage()->findChild<QLabel*>(u"version"_s);
        QVERIFY(version);
        QCOMPARE(version->text(), u"Version 1.4.2"_s);
    }
    // With a dialog open the menu bar is inert, as everything beneath the dialog.
    if (open) {
        // Trying two commands through the inert menu bar must open no second dialog and change no
        // page.
        QVERIFY(!desktop.window->menuBar()->isEnabled());
        accessibility::act(menuCommand(*desktop.window, u"Edit"_s, u"New Cash In…"_s));
        accessibility::act(menuCommand(*desktop.window, u"Help"_s, u"About Tilvex"_s));
        QCOMPARE(ModalDialog::openDialogs(desktop.window.get()).size(), 1);
        QCOMPARE(QString::fromLatin1(desktop.window->pageStack()->topPage()->metaObject()->className()), page);
        // Once the dialog is gone the bar and its commands work again.
        open->finish();
        QVERIFY(desktop.window->menuBar()->isEnabled());
        QVERIFY(commandNamed(*desktop.window, u"About Tilvex"_s)->isEnabled());
    }
}

void TestDesktopWindow::undoAndRedoFollowTheHistory()
{
    Desktop desktop(2);
    QVERIFY(desktop.start(QSize(1100, 760)));
    QAction* undo = commandNamed(*desktop.window, u"Undo"_s);
    QVERIFY(undo);
    // Disabled while the history is empty.
    QVERIFY(!undo->isEnabled()); // nothing to undo yet
    // Deletes row 0 and confirms, leaving one row; Undo then brings it back and Redo takes it away
    // again.
    runOnEntry(*desktop.window, desktop.window->commands().deleteEntry, 0)->finish(true);
    QCOMPARE(desktop.list()->model()->rowCount(), 1);

    QAccessibleInterface* undoItem = menuCommand(*desktop.window, u"Edit"_s, u"Undo*"_s);
    QVERIFY(undoItem);
    QVERIFY(accessibility::act(undoItem));
    QCOMPARE(desktop.list()->model()->rowCount(), 2);
    QVERIFY(accessibility::act(menuCommand(*desktop.window, u"Edit"_s, u"Redo*"_s)));
    QCOMPARE(desktop.list()->model()->rowCount(), 1);

    // Dark Theme is a check item that follows the theme.
    QAccessibleInterface* dark = menuCommand(*desktop.window, u"View"_s, u"Dark Theme"_s);
    const bool before = desktop.theme.isDarkMode();
    // The checked state is read back from the menu item itself, before and after the toggle.
    QCOMPARE(dark->state().checked, before);
    QVERIFY(accessibility::act(dark));
    QCOMPARE(desktop.theme.isDarkMode(), !before);
    QCOMPARE(dark->state().checked, !before);

    // A period from the menu is the period of the strip.
    QVERIFY(accessibility::act(menuCommand(*desktop.window, u"View"_s, u"Monthly"_s)));
    QCOMPARE(desktop.home().state().shown().selectedFilter(), u"Monthly"_s);
    // The menu's Monthly item is checked once the strip's filter is Monthly.
    QVERIFY(menuCommand(*desktop.window, u"View"_s, u"Monthly"_s)->state().checked);

    // Quit closes the window.
    QVERIFY(accessibility::act(menuCommand(*desktop.window, u"File"_s, u"Quit"_s)));
    QVERIFY(!desktop.window->isVisible());
}

void TestDesktopWindow::keysAfterComingBack_data()
{
    QTest::addColumn<int>("item");
    QTest::newRow("from Settings") << int(CashBookApp::SettingsItem);
    QTest::newRow("from Reports") << int(CashBookApp::ReportsItem);
}

void TestDesktopWindow::keysAfterComingBack()
{
    QFETCH(int, item);

    Desktop desktop(2);
    QVERIFY(desktop.start(QSize(1100, 760)));
    QVERIFY(desktop.activate());
    // Another page in front puts the page stack at depth 1; Escape below brings it back to 0.
    desktop.window->showPage(CashBookApp::NavigationItem(item));
    QCOMPARE(desktop.window->pageStack()->depth(), 1);
    // The home page's commands wait while another page is in front.
    QTest::keySequence(desktop.window.get(), desktop.window->commands().newCashIn->shortcut());
    // No dialog: the home commands do nothing while another page is in front.
    QVERIFY(!desktop.topDialog());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(desktop.window->pageStack()->depth(), 0);

    // Right after coming back, whatever holds the focus.
    QTest::keySequence(desktop.window.get(), desktop.window->commands().newCashIn->shortcut());
    QVERIFY(desktop.topDialog());
    QCOMPARE(desktop.topDialog()->title(), u"Cash In"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!desktop.topDialog());
    QTest::keySequence(desktop.window.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    // Ctrl+Shift+N is New Cash Out.
    QVERIFY(desktop.topDialog());
    QCOMPARE(desktop.topDialog()->title(), u"Cash Out"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Ctrl+O is Open, which the program has no use for: it adds nothing.
    QTest::keySequence(desktop.window.get(), QKeySequence(QKeySequence::Open));
    QVERIFY(!desktop.topDialog());
    QTest::keySequence(desktop.window.get(), QKeySequence::Find);
    // Find moves the focus to the search field.
    auto* search = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(search);
    QCOMPARE(search->accessibleName(), u"Search"_s);
    // Delete with an entry under the cursor asks to delete it.
    desktop.list()->setCurrentIndex(desktop.list()->model()->index(1, 0));
    // The focus is on a floating button, not the list, yet Delete still asks about the current
    // entry.
    desktop.floating(u"Add Cash In"_s)->setFocus();
    QTest::keySequence(desktop.window.get(), QKeySequence::Delete);
    QVERIFY(desktop.topDialog());
    QCOMPARE(desktop.topDialog()->title(), u"Delete Transaction"_s);
}

void TestDesktopWindow::standardKeysKeepTheirMeaning()
{
    Desktop desktop;
    QVERIFY(desktop.start(QSize(1100, 760)));
    // The only commands a standard key may reach, by the standard key's name.
    const QHash<QString, QString> owners{{u"Undo"_s, u"Undo"_s},        {u"Redo"_s, u"Redo"_s},
                                         {u"Find"_s, u"Find…"_s},       {u"Delete"_s, u"Delete Entry…"_s},
                                         {u"Quit"_s, u"Quit"_s},        {u"HelpContents"_s, u"Keyboard Shortcuts"_s},
                                         {u"New"_s, u"New Cash In…"_s}, {u"Print"_s, u"Print Statement…"_s},
                                         {u"Italic"_s, u"Import…"_s}};
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    int checked = 0;
    for (QAction* command : desktop.window->appMenu()->commands()) {
        // Compared by prefix, so "Undo" matches whatever follows it.
        const QString text = command->text().remove(u'&'); // "Undo" is followed by what it undoes
        for (const QKeySequence& key : command->shortcuts()) {
            for (int i = 0; i < standard.keyCount(); ++i) {
                const auto which = QKeySequence::StandardKey(standard.value(i));
                // UnknownKey has no binding. A shortcut counts when it is one of the standard
                // key's bindings on this platform.
                if (which == QKeySequence::UnknownKey || !QKeySequence::keyBindings(which).contains(key))
                    continue;
                const QString name = QString::fromLatin1(standard.key(i));
                QVERIFY2(owners.contains(name), qPrintable(name + u" on "_s + text));
                QVERIFY2(text.startsWith(owners[name]), qPrintable(name + u" on "_s + text));
                ++checked;
            }
        }
    }
    // At least five matches, so the check cannot pass by finding nothing.
    QVERIFY(checked >= 5);
    // The standard keys of every desktop, whichever this test runs on: none of them may
    // reach a command of another meaning (Ctrl+D deletes on X11, Ctrl+O opens, Ctrl+I is italic;
    // no window of ours edits rich text, and Import takes it, as finance programs do).
    const QList<Qt::Key> taken{Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_I, Qt::Key_O, Qt::Key_P,
                               Qt::Key_Q, Qt::Key_S, Qt::Key_U, Qt::Key_V, Qt::Key_W, Qt::Key_X};
    for (QAction* command : desktop.window->appMenu()->commands())
        for (const QKeySequence& key : command->shortcuts())
            for (const Qt::Key letter : taken)
                if (key == QKeySequence(Qt::CTRL | letter))
                    QVERIFY2((letter == Qt::Key_Q && command->text().remove(u'&') == u"Quit"_s)
                                 || (letter == Qt::Key_D && command->text().remove(u'&') == u"Delete Entry…"_s)
                                 || (letter == Qt::Key_P && command->text().remove(u'&') == u"Print Statement…"_s)
                                 || (letter == Qt::Key_I && command->text().remove(u'&') == u"Import…"_s),
                             qPrintable(key.toString() + u" on "_s + command->text()));
    QCOMPARE(commandNamed(*desktop.window, u"New Cash In…"_s)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(commandNamed(*desktop.window, u"New Cash Out…"_s)->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    // Keyboard Shortcuts holds every platform binding of HelpContents.
    QCOMPARE(commandNamed(*desktop.window, u"Keyboard Shortcuts"_s)->shortcuts(),
             QKeySequence::keyBindings(QKeySequence::HelpContents));
}

void TestDesktopWindow::pageKeysWorkFromEveryPage_data()
{
    QTest::addColumn<int>("from"); // the navigation item whose page is in front
    QTest::addColumn<int>("key");  // Ctrl+1, +2 or +3
    // Every front page from Home to Reports, crossed with each of the three keys.
    for (int from = CashBookApp::HomeItem; from <= CashBookApp::ReportsItem; ++from)
        for (int key = 1; key <= 3; ++key)
            QTest::addRow("from %d, Ctrl+%d", from, key) << from << key;
}

void TestDesktopWindow::pageKeysWorkFromEveryPage()
{
    QFETCH(int, from);
    QFETCH(int, key);
    Desktop desktop(3);
    QVERIFY(desktop.start(QSize(1100, 760)));
    QVERIFY(desktop.activate());
    if (from != CashBookApp::HomeItem)
        desktop.window->showPage(CashBookApp::NavigationItem(from));

    // The keys follow the navigation bar: Home, Settings, Reports.
    QTest::keySequence(desktop.window.get(),
                       QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_0 + key))));
    // Ctrl+n selects navigation item n − 1: depth 0 for the home page, depth 1 for any other.
    const int item = key - 1;
    PageStack* pages = desktop.window->pageStack();
    // Polled, since the page change may follow the key asynchronously.
    QTRY_COMPARE(pages->depth(), item == CashBookApp::HomeItem ? 0 : 1);
    if (item == CashBookApp::SettingsItem)
        QVERIFY(qobject_cast<SettingPage*>(pages->topPage()));
    else if (item == CashBookApp::ReportsItem)
        QVERIFY(qobject_cast<ReportPage*>(pages->topPage()));
    // The navigation bar's selection follows the key too.
    QCOMPARE(desktop.window->selectedIndex(), item);
}

void TestDesktopWindow::keyboardShortcutsListsEveryKey()
{
    Desktop desktop;
    QVERIFY(desktop.start(QSize(1100, 760)));
    QVERIFY(desktop.activate());
    QTest::keySequence(desktop.window.get(), QKeySequence::HelpContents);
    ModalDialog* dialog = desktop.topDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), u"Keyboard Shortcuts"_s);
    auto* table = dialog->findChild<QTableWidget*>();
    QVERIFY(table);
    QStringList listed;
    for (int r = 0; r < table->rowCount(); ++r)
        listed.append(table->item(r, 0)->text() + u": "_s + table->item(r, 1)->text());
    int commands = 0;
    for (QAction* command : desktop.window->appMenu()->commands()) {
        if (command->shortcuts().isEmpty())
            continue;
        ++commands;
        // Only each command's first shortcut, in native text, must appear somewhere in the table.
        const QString keys = command->shortcuts().first().toString(QKeySequence::NativeText);
        bool found = false;
        for (const QString& line : listed)
            found = found || line.contains(keys);
        QVERIFY2(found, qPrintable(keys));
    }
    // At least eight commands with keys, so the check is not vacuous.
    QVERIFY2(commands >= 8, qPrintable(QString::number(commands)));
    QVERIFY(
        listed.contains(u"New Cash In: "_s + QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText)));
}

void TestDesktopWindow::contextMenu_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<bool>("lines");
    // Cards need a narrow window (700 px), lines a wide one (1100 px).
    QTest::newRow("right click on a card") << true << false;
    QTest::newRow("right click on a line") << true << true;
    QTest::newRow("Menu key") << false << true;
}

void TestDesktopWindow::contextMenu()
{
    QFETCH(bool, byMouse);
    QFETCH(bool, lines);

    Desktop desktop(3);
    QVERIFY(desktop.start(QSize(lines ? 1100 : 700, 760)));
    QVERIFY(desktop.activate());
    EntryListView* list = desktop.list();
    const QModelIndex second = list->model()->index(1, 0); // "Salary", 11, Cash Out
    // By mouse, a context event goes to the viewport at the row's centre. By key, the row is made
    // current and a keyboard event goes to the list. Either way the open popup is returned, or
    // null.
    const auto openMenu = [&]() -> QMenu* {
        if (byMouse) {
            const QPoint at = list->visualRect(second).center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(list->viewport(), &event);
        } else {
            list->setFocus();
            list->setCurrentIndex(second);
            // What the window system sends the focus widget for the Menu key.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), list->mapToGlobal(QPoint()));
            QCoreApplication::sendEvent(list, &event);
        }
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    QMenu* menu = openMenu();
    QVERIFY(menu);
    // A right click also makes that row current, as the Menu key path does explicitly.
    QCOMPARE(list->currentIndex(), second);
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text());
    // Separators are left out of the texts, so this checks only the commands and their order.
    QCOMPARE(texts, (QStringList{u"Edit"_s, u"Duplicate"_s, u"Delete"_s}));

    // Duplicate: the entry form of the entry's type with its amount and notes, dated now.
    menu->actions().at(1)->trigger();
    menu->close();
    ModalDialog* form = desktop.topDialog();
    QVERIFY(form);
    QCOMPARE(form->title(), u"Cash Out"_s);
    QCOMPARE(form->findChild<QLineEdit*>(u"Notes"_s)->text(), Notes[1]);
    QCOMPARE(form->findChild<QLineEdit*>(u"Amount"_s)->text(), u"11.0"_s);
    QCOMPARE(form->findChild<QPushButton*>(u"dateButton"_s)->text(), u"Sat, 5 Apr 2025 09:07 PM"_s);
    form->findChild<QLineEdit*>(u"Notes"_s)->setText(u"Salary again"_s);
    for (QPushButton* button : form->findChildren<QPushButton*>())
        if (button->text() == u"Save"_s)
            button->click();
    // The saved copy is dated at the time of saving, so it is listed first, at row 0.
    QTRY_COMPARE(list->model()->rowCount(), 4);
    QCOMPARE(list->model()->index(0, 0).data(EntryListModel::NotesRole).toString(), u"Salary again"_s);
    QCOMPARE(list->model()->index(0, 0).data(EntryListModel::AmountTextRole).toString(), u"11.0"_s);
    QCOMPARE(list->model()->index(0, 0).data(EntryListModel::IsCashInRole).toBool(), false);

    // Edit and Delete open what the pencil and the bin open.
    const QStringList titles{u"Edit Transaction"_s, u"Delete Transaction"_s};
    // Index 3, not 2: at(1) is Duplicate and there are three commands, so a separator stands at 2,
    // before Delete.
    const QList<int> positions{0, 3};
    for (int i = 0; i < 2; ++i) {
        // Waits for the previous popup to close, or activePopupWidget would return the old menu.
        QVERIFY(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }));
        menu = openMenu();
        QVERIFY(menu);
        menu->actions().at(positions[i])->trigger();
        menu->close();
        QVERIFY(desktop.topDialog());
        QCOMPARE(desktop.topDialog()->title(), titles[i]);
        // Closed before the next round opens the menu again.
        desktop.topDialog()->finish();
    }
}

void TestDesktopWindow::iconButtonsHaveTooltips()
{
    Desktop desktop(1);
    QVERIFY(desktop.start(QSize(1100, 760)));
    // Each floating button's tooltip names its shortcut in native text.
    QCOMPARE(desktop.floating(u"Add Cash In"_s)->toolTip(),
             u"Add Cash In (%1)"_s.arg(QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText)));
    QCOMPARE(
        desktop.floating(u"Add Cash Out"_s)->toolTip(),
        u"Add Cash Out (%1)"_s.arg(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N).toString(QKeySequence::NativeText)));
    const auto checkAll = [&desktop] {
        int seen = 0;
        for (QAbstractButton* button : desktop.window->findChildren<QAbstractButton*>()) {
            // Only visible buttons showing just an icon need a tooltip; buttons with text are
            // skipped.
            if (!button->isVisible() || !button->text().isEmpty() || button->icon().isNull())
                continue;
            ++seen;
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->accessibleName()));
        }
        // At least one such button, so the check is not vacuous.
        QVERIFY(seen > 0);
    };
    checkAll();
    // The back arrow of a page, with its key.
    desktop.window->showPage(CashBookApp::ReportsItem);
    checkAll();
    auto* back = desktop.window->pageStack()->findChild<QToolButton*>(u"backButton"_s);
    // The back arrow's tooltip names Escape, the key that goes back.
    QVERIFY(back->toolTip().contains(QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)));
}

QTEST_MAIN(TestDesktopWindow)
#include "test_desktop_window.moc"
