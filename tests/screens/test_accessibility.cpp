// The program as a screen reader or a switch device drives it: controls are
// found by role and name in the accessibility tree and operated only through
// their accessible actions.

#include "accessibility.h"
#include "announcer.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_list.h"
#include "fakes.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "page_stack.h"
#include "window_commands.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <ctime>
#include <memory>
#include <optional>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;
namespace a11y = tilvex::testing::accessibility;

namespace {

const QString Press = QAccessibleActionInterface::pressAction();
const QString Toggle = QAccessibleActionInterface::toggleAction();
// Steps that a screen reader user takes with the keyboard on the focused entry list.
const QString EnterOnEntries = u"Enter on Entries"_s;
const QString DeleteOnEntries = u"Delete on Entries"_s;

// The program's window on a ledger holding one entry, at Saturday 5 April 2025 21:07.
struct App : FakeEnvironment {
    App()
    {
        ledger.db().createProfile(u"Default"_s);
        ledger.addEntry(ledger.db().getDefaultProfile()["id"].toInteger(), u"Cash In"_s, 250, u"Lunch"_s,
                        u"Sat, 5 Apr 2025 09:07 PM"_s);
        window = std::make_unique<CashBookApp>(context);
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    bool started() { return QTest::qWaitForWindowActive(window.get()) && waitUntilSettled(*window); }
    // Starts, then takes `steps`; returns the widgets stepped on, or nothing when a step was not there.
    std::optional<QList<QPointer<QWidget>>> reach(const QStringList& steps)
    {
        if (!started())
            return std::nullopt;
        QList<QPointer<QWidget>> stepped;
        for (const QString& name : steps) {
            QWidget* widget = step(name);
            if (!widget) {
                qWarning().noquote() << "No control to step on:" << name;
                return std::nullopt;
            }
            stepped.append(widget);
        }
        return stepped;
    }

    ModalDialog* topDialog() const
    {
        const QList<ModalDialog*> open = ModalDialog::openDialogs(window.get());
        return open.isEmpty() ? nullptr : open.last();
    }
    QString topPageClass() const
    {
        return QString::fromLatin1(window->pageStack()->topPage()->metaObject()->className());
    }

    // A control that offers actions, by its name, as a screen reader lists it.
    QAccessibleInterface* control(const QString& name) const
    {
        for (QAccessibleInterface* node : a11y::visibleTree(window.get()))
            if (node->text(QAccessible::Name) == name && !a11y::actions(node).isEmpty())
                return node;
        return nullptr;
    }

    // Takes one step as a screen reader user does: moves the focus to the
    // control, then presses it. Returns the widget stepped on.
    QWidget* step(const QString& name)
    {
        if (name == EnterOnEntries || name == DeleteOnEntries) {
            QAbstractItemView* entries = window->home()->entryList();
            entries->setFocus(Qt::TabFocusReason);
            entries->setCurrentIndex(entries->model()->index(0, 0));
            QTest::keyClick(entries, name == EnterOnEntries ? Qt::Key_Return : Qt::Key_Delete);
            return entries;
        }
        QAccessibleInterface* target = control(name);
        if (!target)
            return nullptr;
        a11y::act(target, QAccessibleActionInterface::setFocusAction());
        return a11y::act(target, Press) ? qobject_cast<QWidget*>(target->object()) : nullptr;
    }

    std::unique_ptr<CashBookApp> window; // destroyed first, before what it uses
};

// What a screen reader is told to say in a window: the name of each notification (a
// message bar, the announcer) as it appears. Qt sends no accessibility events on the
// offscreen platform, so the notifications' own signals stand for their Alert events.
struct Heard {
    explicit Heard(QWidget* window)
    {
        QObject::connect(Announcer::of(window), &Announcer::announced, &context,
                         [this, window] { record(Announcer::of(window)); });
        QObject::connect(MessageBar::of(window), &MessageBar::messageShown, &context,
                         [this, window] { record(MessageBar::of(window)); });
    }
    void record(QWidget* notification)
    {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(notification);
        if (reader->role() == QAccessible::Notification && !reader->state().invisible)
            said.append(reader->text(QAccessible::Name));
    }
    QObject context;
    QStringList said;
};

// Each screen and dialog, and the steps that reach it from the home page.
void addScreens(bool dialogsOnly)
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("dialog"); // the title of the dialog reached, or empty for a page
    if (!dialogsOnly) {
        QTest::newRow("home") << QStringList{} << QString();
        QTest::newRow("home with its date period") << QStringList{u"Weekly"_s} << QString();
        QTest::newRow("settings") << QStringList{u"Settings"_s} << QString();
        QTest::newRow("report") << QStringList{u"Reports"_s} << QString();
        QTest::newRow("about") << QStringList{u"Settings"_s, u"About Us"_s} << QString();
        QTest::newRow("privacy") << QStringList{u"Settings"_s, u"Privacy Policy"_s} << QString();
    }
    const QString dateButton = u"Sat, 5 Apr 2025 09:07 PM"_s; // labelled "Date & Time:"
    if (!dialogsOnly)                                         // the calendar's year field, shown by its year button
        QTest::newRow("date picker's year") << QStringList{u"Add Cash In"_s, dateButton, u"2025"_s} << u"Select date"_s;
    QTest::newRow("entry form") << QStringList{u"Add Cash In"_s} << u"Cash In"_s;
    QTest::newRow("entry form's date picker") << QStringList{u"Add Cash Out"_s, dateButton} << u"Select date"_s;
    QTest::newRow("entry form's time picker")
        << QStringList{u"Add Cash Out"_s, dateButton, u"OK"_s} << u"Select time"_s;
    QTest::newRow("edit form") << QStringList{EnterOnEntries} << u"Edit Transaction"_s;
    QTest::newRow("delete warning") << QStringList{DeleteOnEntries} << u"Delete Transaction"_s;
    QTest::newRow("create profile") << QStringList{u"Create Profile"_s} << u"Create Profile"_s;
    QTest::newRow("date range picker") << QStringList{u"Weekly"_s, u"29 Mar 2025 - 5 Apr 2025"_s}
                                       << u"Select date range"_s;
    QTest::newRow("report's date picker") << QStringList{u"Reports"_s, u"5 Apr 2025"_s} << u"Select date"_s;
    QTest::newRow("profile to delete") << QStringList{u"Settings"_s, u"Delete Specific Profile"_s}
                                       << u"Select Profile to Delete"_s;
    QTest::newRow("profile deletion") << QStringList{u"Settings"_s, u"Delete Specific Profile"_s, u"Default"_s}
                                      << u"Delete Profile"_s;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void actionsDoWhatAClickDoes_data();
    void actionsDoWhatAClickDoes();
    void anEntryIsEditedAndDeletedByItsActions_data();
    void anEntryIsEditedAndDeletedByItsActions();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void dialogsAreDialogsOverAnInertPage_data();
    void dialogsAreDialogsOverAnInertPage();
    void theMessageBarHidesNoControl();
    void tabAndShiftTabLeaveEveryControl_data();
    void tabAndShiftTabLeaveEveryControl();
    void pagesAreNamedFocusedAndGiveTheFocusBack_data();
    void pagesAreNamedFocusedAndGiveTheFocusBack();
    void aRefusalIsAnnouncedAndFocusesItsField_data();
    void aRefusalIsAnnouncedAndFocusesItsField();
    void totalsAreReadAndAnnouncedAfterEachChange();
    void choicesSayWhichIsChosen();
    void theChartReadsItsFigures();
    void theCalendarSaysTheWholeDate();
    void theListReadsItsCurrentEntryOnFocus();
};

void TestAccessibility::initTestCase()
{
    // Dates on screen come from the fixed clock in a fixed zone.
    qputenv("TZ", "UTC");
    tzset();
}

void TestAccessibility::actionsDoWhatAClickDoes_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("page"); // the class of the page in front afterwards

    for (const QString& action : {Press, Toggle}) {
        const QByteArray by = " by " + action.toLatin1();
        QTest::newRow("Settings" + by) << QStringList{} << u"Settings"_s << action << u"tilvex::SettingPage"_s;
        QTest::newRow("Reports" + by) << QStringList{} << u"Reports"_s << action << u"tilvex::ReportPage"_s;
        QTest::newRow("Home" + by) << QStringList{} << u"Home"_s << action << u"tilvex::CashBookHome"_s;
        QTest::newRow("Dark Theme" + by) << QStringList{u"Settings"_s} << u"Dark Theme"_s << action
                                         << u"tilvex::SettingPage"_s;
    }
}

void TestAccessibility::actionsDoWhatAClickDoes()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QString, page);

    App app;
    QVERIFY(app.reach(steps));
    const bool dark = app.theme.isDarkMode();

    QAccessibleInterface* target = app.control(control);
    QVERIFY2(target, qPrintable(control));
    QVERIFY(a11y::actions(target).contains(action));
    QVERIFY(a11y::act(target, action));
    QCOMPARE(app.topPageClass(), page);

    if (control == u"Dark Theme") {
        // The theme follows, it is saved, and the switch shows it.
        QCOMPARE(app.theme.isDarkMode(), !dark);
        QCOMPARE(app.preferences.readBool(u"isDarkMode"_s), std::optional<bool>(!dark));
        QCOMPARE(target->state().checked, app.theme.isDarkMode());
        QVERIFY(a11y::act(target, action));
        QCOMPARE(app.theme.isDarkMode(), dark);
        QCOMPARE(target->state().checked, dark);
        QCOMPARE(app.preferences.writes, 2);
        return;
    }

    // Exactly the item of the page in front is checked, on the way there and back.
    const QStringList items{u"Home"_s, u"Settings"_s, u"Reports"_s};
    const auto checkedItems = [&] {
        QStringList checked;
        for (QAbstractButton* item : app.window->home()->findChildren<QAbstractButton*>())
            if (items.contains(item->accessibleName()) && QAccessible::queryAccessibleInterface(item)->state().checked)
                checked.append(item->accessibleName());
        return checked;
    };
    QCOMPARE(checkedItems(), QStringList{control});
    QCOMPARE(app.window->selectedIndex(), items.indexOf(control));
    if (control != u"Home") {
        QVERIFY(app.step(u"Back"_s));
        QCOMPARE(app.topPageClass(), u"tilvex::CashBookHome"_s);
        QCOMPARE(checkedItems(), QStringList{u"Home"_s});
    }
}

void TestAccessibility::anEntryIsEditedAndDeletedByItsActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialog");

    QTest::newRow("Edit") << u"Edit"_s << u"Edit Transaction"_s;
    QTest::newRow("Delete") << u"Delete"_s << u"Delete Transaction"_s;
}

void TestAccessibility::anEntryIsEditedAndDeletedByItsActions()
{
    QFETCH(QString, action);
    QFETCH(QString, dialog);

    App app;
    const qint64 profile = app.ledger.db().getDefaultProfile()["id"].toInteger();
    app.ledger.addEntry(profile, u"Cash Out"_s, 0.5, u"Bus"_s, u"Sun, 6 Apr 2025 07:30 AM"_s); // listed above Lunch
    QVERIFY(app.started());

    // The entry reads as the card shows it, and offers the pencil's and the bin's work.
    QAccessibleInterface* entries = a11y::find(app.window.get(), QAccessible::List, u"Entries"_s);
    QVERIFY(entries);
    QCOMPARE(entries->childCount(), 2);
    const QString lunch = u"Cash In, 250.0, Lunch, Sat, 5 Apr 2025 09:07 PM, Balance 250.0"_s;
    QAccessibleInterface* row = a11y::find(app.window.get(), QAccessible::ListItem, lunch);
    QVERIFY2(row, qPrintable(a11y::dump(app.window.get())));
    QCOMPARE(a11y::actions(row), (QStringList{u"Edit"_s, u"Delete"_s}));
    QVERIFY(a11y::act(row, action));

    QPointer<ModalDialog> top = app.topDialog();
    QVERIFY(top);
    QCOMPARE(top->title(), dialog);
    QCOMPARE(ModalDialog::openDialogs(app.window.get()).size(), 1);
    // The list beneath is inert: its entries offer nothing while the dialog is open.
    QVERIFY(a11y::actions(row).isEmpty());
    QVERIFY(!a11y::act(row, action));
    QCOMPARE(ModalDialog::openDialogs(app.window.get()).size(), 1);

    if (action == u"Edit") {
        // The form holds the entry that was acted on.
        QAccessibleInterface* notes = a11y::find(top, QAccessible::EditableText, u"Notes"_s);
        QVERIFY(notes);
        QCOMPARE(notes->text(QAccessible::Value), u"Lunch"_s);
        QVERIFY(a11y::act(a11y::find(top, QAccessible::Button, u"Cancel"_s)));
        QTRY_VERIFY(!top);
        QVERIFY(!a11y::actions(row).isEmpty()); // awake again
        return;
    }
    // The warning deletes the entry that was acted on, and only it.
    QVERIFY(a11y::act(a11y::find(top, QAccessible::Button, u"Delete"_s)));
    QTRY_VERIFY(!top);
    QCOMPARE(entries->childCount(), 1);
    // Its balance no longer counts the entry deleted.
    QCOMPARE(entries->child(0)->text(QAccessible::Name),
             u"Cash Out, 0.5, Bus, Sun, 6 Apr 2025 07:30 AM, Balance -0.5"_s);
    const RowList stored = app.ledger.db().getTransactions();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0]["notes"].toString(), u"Bus"_s);
}

void TestAccessibility::everyControlHasAName_data()
{
    addScreens(false);
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, dialog);

    App app;
    QVERIFY(app.reach(steps));
    if (!dialog.isEmpty()) {
        QVERIFY(app.topDialog());
        QCOMPARE(app.topDialog()->title(), dialog);
    }
    const QStringList unnamed = a11y::unnamedControls(app.window.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u"; "_s)));
}

void TestAccessibility::dialogsAreDialogsOverAnInertPage_data()
{
    addScreens(true);
}

void TestAccessibility::dialogsAreDialogsOverAnInertPage()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, dialog);

    App app;
    const auto stepped = app.reach(steps);
    QVERIFY(stepped);

    // Announced as a dialog by its title, with the focus inside.
    QPointer<ModalDialog> top = app.topDialog();
    QVERIFY(top);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(top);
    QCOMPARE(reader->role(), QAccessible::Dialog);
    QCOMPARE(reader->text(QAccessible::Name), dialog);
    QVERIFY(top->isAncestorOf(QApplication::focusWidget()));

    // Beneath it, every control is disabled, and every action it still lists does nothing.
    const QList<ModalDialog*> open = ModalDialog::openDialogs(app.window.get());
    const int depth = app.window->pageStack()->depth();
    const QString filter = app.window->home()->state().shown().selectedFilter();
    const int index = app.window->selectedIndex();
    const bool dark = app.theme.isDarkMode();
    const QList<QAccessibleInterface*> dialogTree = a11y::visibleTree(top);
    int beneath = 0;
    for (QAccessibleInterface* node : a11y::visibleTree(app.window.get())) {
        if (dialogTree.contains(node) || !a11y::isInteractive(node) || node->role() == QAccessible::Cell
            || node->role() == QAccessible::ListItem)
            continue; // an item's state is its view's
        ++beneath;
        QVERIFY2(node->state().disabled, qPrintable(a11y::describe(node)));
        for (const QString& action : node->actionInterface() ? node->actionInterface()->actionNames() : QStringList())
            node->actionInterface()->doAction(action);
    }
    QVERIFY(beneath > 3);
    QCoreApplication::processEvents();
    QCOMPARE(ModalDialog::openDialogs(app.window.get()), open);
    QCOMPARE(app.window->pageStack()->depth(), depth);
    QCOMPARE(app.window->home()->state().shown().selectedFilter(), filter);
    QCOMPARE(app.window->selectedIndex(), index);
    QCOMPARE(app.theme.isDarkMode(), dark);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(top->isAncestorOf(QApplication::focusWidget()));

    // Escape cancels; the focus goes back to the control that opened the dialog, and the page wakes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!app.topDialog() || app.topDialog() != top);
    QWidget* opener = nullptr;
    for (const QPointer<QWidget>& widget : *stepped)
        if (widget && widget->isVisible())
            opener = widget;
    QCOMPARE(QApplication::focusWidget(), opener);
    QVERIFY(opener->isEnabled());
}

void TestAccessibility::theMessageBarHidesNoControl()
{
    App app;
    QVERIFY(app.started());
    const auto controlRects = [&] {
        QList<QRect> rects;
        for (QAccessibleInterface* node : a11y::visibleTree(app.window.get()))
            if (a11y::isInteractive(node) && node->role() != QAccessible::ListItem)
                rects.append(node->rect());
        return rects;
    };
    const QList<QRect> before = controlRects();
    MessageBar* bar = MessageBar::of(app.window.get());
    bar->showMessage(u"Profile deleted successfully!"_s);
    QVERIFY(bar->isVisible());
    const QRect barRect = QAccessible::queryAccessibleInterface(bar)->rect();
    // The entry list may run under it (it scrolls); the buttons move up above it.
    for (QAccessibleInterface* node : a11y::visibleTree(app.window.get()))
        if (a11y::isInteractive(node) && node->role() == QAccessible::Button)
            QVERIFY2(!node->rect().intersects(barRect), qPrintable(a11y::describe(node)));
    bar->dismissCurrent();
    QCOMPARE(controlRects(), before);
}

void TestAccessibility::tabAndShiftTabLeaveEveryControl_data()
{
    addScreens(false);
}

void TestAccessibility::tabAndShiftTabLeaveEveryControl()
{
    QFETCH(QStringList, steps);

    App app;
    QVERIFY(app.reach(steps));
    if (!QApplication::focusWidget())
        PageStack::firstControl(app.window.get())->setFocus(Qt::TabFocusReason);
    // Every stop that Tab reaches from the focus, the dialog's or the page's.
    QList<QWidget*> stops;
    for (int i = 0; i < 60; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (!stops.contains(focus))
            stops.append(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QVERIFY(!stops.isEmpty());
    // From each, Tab and Shift+Tab go elsewhere within a few presses (a time field walks its
    // hours, minutes and AM/PM first); none holds the keyboard.
    for (QWidget* stop : std::as_const(stops)) {
        if (stops.size() == 1 || !stop->isVisible())
            continue; // the only stop, or one that shows only while it is used (the calendar's year)
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
            stop->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), stop);
            for (int press = 0; press < 4 && QApplication::focusWidget() == stop; ++press)
                QTest::keyClick(stop, key, modifiers);
            QVERIFY2(QApplication::focusWidget() != stop,
                     qPrintable(a11y::describe(QAccessible::queryAccessibleInterface(stop)) + u" by "_s
                                + QKeySequence(key).toString()));
        }
    }
}

void TestAccessibility::pagesAreNamedFocusedAndGiveTheFocusBack_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("page");  // the name a screen reader says on entering it
    QTest::addColumn<QString>("first"); // the control that has the focus then
    QTest::newRow("settings") << QStringList{u"Settings"_s} << u"Settings"_s << u"Dark Theme"_s;
    QTest::newRow("report") << QStringList{u"Reports"_s} << u"Report"_s << u"Select Profile"_s;
    QTest::newRow("about") << QStringList{u"Settings"_s, u"About Us"_s} << u"About Us"_s << u"hello@quorvane.example"_s;
    QTest::newRow("privacy, which has no control")
        << QStringList{u"Settings"_s, u"Privacy Policy"_s} << u"Privacy Policy"_s << u"Back"_s;
}

void TestAccessibility::pagesAreNamedFocusedAndGiveTheFocusBack()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, page);
    QFETCH(QString, first);

    App app;
    const auto stepped = app.reach(steps);
    QVERIFY(stepped);
    PageStack* stack = app.window->pageStack();
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(stack->topPage()->parentWidget());
    QCOMPARE(frame->role(), QAccessible::Pane);
    QCOMPARE(frame->text(QAccessible::Name), page);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(frame->object() == focus || static_cast<QWidget*>(frame->object())->isAncestorOf(focus));
    QCOMPARE(QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name), first);

    // Going back, the focus returns to the control that opened the page.
    const int depth = stack->depth();
    QTest::keyClick(focus, Qt::Key_Escape);
    QCOMPARE(stack->depth(), depth - 1);
    QCOMPARE(QApplication::focusWidget(), stepped->last().data());
}

void TestAccessibility::aRefusalIsAnnouncedAndFocusesItsField_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field"); // the field typed into, by its object name
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused"); // the field that has the focus afterwards

    QTest::newRow("empty amount") << QStringList{u"Add Cash In"_s} << u"Notes"_s << u"Rent"_s << u"Save"_s
                                  << u"Enter a valid amount!"_s << u"Amount"_s;
    QTest::newRow("comma in the amount") << QStringList{u"Add Cash Out"_s} << u"Amount"_s << u"1,5"_s << u"Save"_s
                                         << u"Enter a valid amount!"_s << u"Amount"_s;
    QTest::newRow("date of the edit") << QStringList{EnterOnEntries} << u"Date"_s << u"5 April"_s << u"Update"_s
                                      << u"Enter a valid date!"_s << u"Date"_s;
}

void TestAccessibility::aRefusalIsAnnouncedAndFocusesItsField()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(QString, focused);

    App app;
    QVERIFY(app.reach(steps));
    ModalDialog* dialog = app.topDialog();
    QVERIFY(dialog);
    auto* typed = dialog->findChild<QLineEdit*>(field);
    QVERIFY(typed);
    typed->setText(text);
    Heard heard(app.window.get());
    QVERIFY(a11y::act(app.control(button)));
    QCOMPARE(app.topDialog(), dialog); // refused: the dialog stays
    QCOMPARE(heard.said, QStringList{message});
    QCOMPARE(QApplication::focusWidget(), dialog->findChild<QLineEdit*>(focused));
}

void TestAccessibility::totalsAreReadAndAnnouncedAfterEachChange()
{
    App app;
    QVERIFY(app.started());
    // Each figure is a stop of its own, read with its heading.
    for (const QString& name : {u"Total Cash In 250.0"_s, u"Total Cash Out 0.0"_s, u"Net Balance 250.0"_s}) {
        QAccessibleInterface* figure = a11y::find(app.window.get(), QAccessible::StaticText, name);
        QVERIFY2(figure, qPrintable(name));
        QVERIFY(figure->state().focusable);
    }

    Heard heard(app.window.get());
    QVERIFY(app.reach({u"Add Cash Out"_s}));
    app.topDialog()->findChild<QLineEdit*>(u"Amount"_s)->setText(u"100"_s);
    QVERIFY(a11y::act(app.control(u"Save"_s)));
    QCOMPARE(heard.said, QStringList{u"Total Cash In 250.0, Total Cash Out 100.0, Net Balance 150.0"_s});

    heard.said.clear();
    QVERIFY(app.reach({DeleteOnEntries, u"Delete"_s}));
    QCOMPARE(heard.said, (QStringList{u"Entry deleted."_s, u"Total Cash In 250.0, Total Cash Out 0.0, "
                                                           u"Net Balance 250.0"_s}));

    // Saved while the profile is being read again: told once the read, which holds the entry, is in.
    heard.said.clear();
    QVERIFY(app.reach({u"Add Cash Out"_s}));
    app.window->home()->state().selectProfile(*app.window->home()->state().selectedProfileId());
    app.topDialog()->findChild<QLineEdit*>(u"Amount"_s)->setText(u"50"_s);
    QVERIFY(a11y::act(app.control(u"Save"_s)));
    QVERIFY(heard.said.isEmpty());
    QTRY_COMPARE(heard.said, QStringList{u"Total Cash In 250.0, Total Cash Out 50.0, Net Balance 200.0"_s});
}

void TestAccessibility::choicesSayWhichIsChosen()
{
    App app;
    QVERIFY(app.started());
    const auto checked = [&](const QString& name) {
        QAccessibleInterface* choice = a11y::find(app.window.get(), QAccessible::RadioButton, name);
        return choice && choice->state().checkable ? std::optional<bool>(choice->state().checked) : std::nullopt;
    };
    for (const QString& name : {u"All"_s, u"Home"_s})
        QCOMPARE(checked(name), true);
    for (const QString& name : {u"Daily"_s, u"Weekly"_s, u"Monthly"_s, u"Yearly"_s, u"Settings"_s, u"Reports"_s})
        QCOMPARE(checked(name), false);

    // A press chooses; pressing the chosen one again keeps it chosen.
    QVERIFY(app.reach({u"Weekly"_s, u"Weekly"_s}));
    QCOMPARE(checked(u"Weekly"_s), true);
    QCOMPARE(checked(u"All"_s), false);
}

void TestAccessibility::theChartReadsItsFigures()
{
    App app;
    QVERIFY(app.reach({u"Reports"_s}));
    QVERIFY(QTest::qWaitFor(
        [&] { return a11y::find(app.window.get(), QAccessible::Chart, u"Cash flow of the selected day"_s); }));
    QAccessibleInterface* chart = a11y::find(app.window.get(), QAccessible::Chart, u"Cash flow of the selected day"_s);
    QVERIFY(QTest::qWaitFor(
        [&] { return chart->text(QAccessible::Description) == u"5 Apr 2025: Cash In 250.00, Cash Out 0.00"_s; }));
    QVERIFY(chart->state().focusable);
}

void TestAccessibility::theCalendarSaysTheWholeDate()
{
    App app;
    QVERIFY(app.started());
    Heard heard(app.window.get());
    QVERIFY(app.reach({u"Add Cash In"_s, u"Sat, 5 Apr 2025 09:07 PM"_s}));
    auto* calendar = app.topDialog()->findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    QCOMPARE(heard.said, QStringList{u"Saturday, 5 April 2025"_s});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(calendar->selectedDate(), QDate(2025, 4, 6));
    QCOMPARE(heard.said.last(), u"Sunday, 6 April 2025"_s);
}

void TestAccessibility::theListReadsItsCurrentEntryOnFocus()
{
    App app;
    QVERIFY(app.started());
    QAbstractItemView* entries = app.window->home()->entryList();
    entries->setFocus(Qt::TabFocusReason);
    // The entry in focus is the list's focused child, which a screen reader reads.
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(entries)->focusChild();
    QVERIFY(entry);
    QCOMPARE(entry->role(), QAccessible::ListItem);
    QVERIFY(entry->state().focused);
    QVERIFY(entry->text(QAccessible::Name).contains(u"Lunch"_s));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
