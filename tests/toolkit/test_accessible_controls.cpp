/*
 * Checks the accessibility layer that installAccessibleControls adds to Qt widgets, reading each
 * control through QAccessible as a screen reader would. Data-driven slots build a fresh window for
 * each row, query the control's interface, and compare its role, name, value and state. They then
 * fire an action and count the signals it emits. Keyboard presses need the window active and the
 * button focused, and disabled controls are checked to offer and do nothing. The last two slots
 * cover how names drop the mnemonic ampersand, both on plain buttons and inside Qt's own file
 * dialog.
 */
#include "accessible_controls.h"
#include "page_content.h"
#include "toggle_switch.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace tilvex;
using namespace Qt::StringLiterals;

namespace {

// The three controls actionsClickAsTheMouseDoes builds, one for each data row.
enum class Kind { PushButton, CheckableToolButton, ToggleSwitch };

} // namespace

// Registers Kind with the meta-type system, which QTest::addColumn and QFETCH need for a column of
// this type.
Q_DECLARE_METATYPE(Kind)

class TestAccessibleControls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void actionsClickAsTheMouseDoes_data();
    void actionsClickAsTheMouseDoes();
    void aButtonWithAMenuOpensIt();
    void aLinkLabelIsALinkThatCanBePressed();
    void returnAndSpacePressAFocusedButton_data();
    void returnAndSpacePressAFocusedButton();
    void aChoiceIsARadioButtonCheckedWhileChosen();
    void aSelectorIsReadByItsLabelAndValue();
    void namesDropMnemonics_data();
    void namesDropMnemonics();
    void qtDialogButtonsDropMnemonics();
};

void TestAccessibleControls::initTestCase()
{
    // Runs once, before any slot queries an interface, so the interfaces the tests read are those
    // it installs.
    installAccessibleControls();
}

void TestAccessibleControls::actionsClickAsTheMouseDoes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QAccessible::Role>("role");
    // The push button gets only the press row, while the checkable ones are tried with both press
    // and toggle, which must act alike.
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QTest::newRow("push button, press") << Kind::PushButton << press << QAccessible::Button;
    QTest::newRow("checkable tool button, press") << Kind::CheckableToolButton << press << QAccessible::Button;
    QTest::newRow("checkable tool button, toggle") << Kind::CheckableToolButton << toggle << QAccessible::Button;
    QTest::newRow("switch, press") << Kind::ToggleSwitch << press << QAccessible::CheckBox;
    QTest::newRow("switch, toggle") << Kind::ToggleSwitch << toggle << QAccessible::CheckBox;
}

void TestAccessibleControls::actionsClickAsTheMouseDoes()
{
    QFETCH(Kind, kind);
    QFETCH(QString, action);
    QFETCH(QAccessible::Role, role);

    QWidget window;
    QAbstractButton* button = nullptr;
    switch (kind) {
    case Kind::PushButton:
        button = new QPushButton(u"Save"_s, &window);
        break;
    case Kind::CheckableToolButton: {
        // Named before it becomes checkable, as Qt's own interface would be cached then.
        auto* item = new QToolButton(&window);
        item->setText(u"Settings"_s);
        item->setCheckable(true);
        button = item;
        break;
    }
    case Kind::ToggleSwitch:
        button = new ToggleSwitch(&window);
        button->setAccessibleName(u"Dark Theme"_s);
        break;
    }
    window.show();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(reader->role(), role);
    QVERIFY(!reader->text(QAccessible::Name).isEmpty());
    // For the push button, isCheckable is false, so the interface must not report checkable
    // either; for the tool button and the switch both are true.
    QCOMPARE(reader->state().checkable, button->isCheckable());

    // At once, as a click: `clicked` reports it, and a checkable state flips with it.
    reader->actionInterface()->doAction(action);
    QCOMPARE(clicked.size(), 1);
    // Both compare with isCheckable: a push button must stay unchecked, while a tool button or a
    // switch must be checked after this one action.
    QCOMPARE(reader->state().checked, button->isCheckable());
    QCOMPARE(button->isChecked(), button->isCheckable());

    // Disabled, it offers nothing and does nothing.
    button->setEnabled(false);
    // Disabling the button must take the action out of actionNames.
    QVERIFY(!reader->actionInterface()->actionNames().contains(action));
    reader->actionInterface()->doAction(action);
    QCOMPARE(clicked.size(), 1);
}

void TestAccessibleControls::aButtonWithAMenuOpensIt()
{
    QWidget window;
    auto* button = new QToolButton(&window);
    button->setText(u"April"_s);
    QMenu menu(button);
    menu.addAction(u"May"_s);
    button->setMenu(&menu);
    // InstantPopup makes the whole button open the menu, which is the case expected to read as
    // ButtonMenu with showMenu as its first action.
    button->setPopupMode(QToolButton::InstantPopup);
    window.show();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(reader->role(), QAccessible::ButtonMenu);
    QCOMPARE(reader->actionInterface()->actionNames().first(), QAccessibleActionInterface::showMenuAction());
    bool shown = false;
    // Records that the menu opened and queues its close, so the menu shuts from the event loop
    // once it is up and doAction can return.
    connect(&menu, &QMenu::aboutToShow, this, [&] {
        shown = true;
        QMetaObject::invokeMethod(&menu, &QMenu::close, Qt::QueuedConnection);
    });
    reader->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(shown);
}

void TestAccessibleControls::aLinkLabelIsALinkThatCanBePressed()
{
    QWidget window;
    // The text begins with a space; the name is expected without it, and the value is expected to
    // be the URL given as the second argument.
    QLabel* link = makeLinkLabel(u" quorvane.example"_s, u"https://quorvane.example"_s, &window);
    window.show();
    QSignalSpy activated(link, &QLabel::linkActivated);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(link);
    QCOMPARE(reader->role(), QAccessible::Link);
    QCOMPARE(reader->text(QAccessible::Name), u"quorvane.example"_s);
    QCOMPARE(reader->text(QAccessible::Value), u"https://quorvane.example"_s);
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(activated.size(), 1);
    // The signal carries the URL, not the shown text.
    QCOMPARE(activated[0][0].toString(), u"https://quorvane.example"_s);
}

void TestAccessibleControls::returnAndSpacePressAFocusedButton_data()
{
    QTest::addColumn<bool>("toolButton");
    QTest::addColumn<int>("key");
    // Two kinds times three keys gives six rows; Return is the main key and Enter the keypad one.
    for (const bool tool : {false, true}) {
        const QByteArray kind = tool ? "tool button, " : "push button, ";
        QTest::newRow(kind + "Return") << tool << int(Qt::Key_Return);
        QTest::newRow(kind + "Enter") << tool << int(Qt::Key_Enter);
        QTest::newRow(kind + "Space") << tool << int(Qt::Key_Space);
    }
}

void TestAccessibleControls::returnAndSpacePressAFocusedButton()
{
    QFETCH(bool, toolButton);
    QFETCH(int, key);

    QWidget window;
    auto* column = new QVBoxLayout(&window);
    // The cast gives both branches of the conditional the common type QAbstractButton*; the tool
    // button is left without text.
    QAbstractButton* button = toolButton ? static_cast<QAbstractButton*>(new QToolButton(&window))
                                         : new QPushButton(u"Go"_s, &window);
    button->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(button);
    window.show();
    // The window is made active and its activation awaited before the button takes focus, so the
    // button holds real keyboard focus when the key arrives.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicked.size(), 1);

    // Not while it is disabled, nor when the key goes to a button without the focus.
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicked.size(), 1);
}

void TestAccessibleControls::aChoiceIsARadioButtonCheckedWhileChosen()
{
    QWidget row;
    auto* first = new QPushButton(u"All"_s, &row);
    auto* second = new QPushButton(u"Daily"_s, &row);
    // markAsChoice must make each button checkable, since QAbstractButton::setChecked does nothing
    // on a button that is not.
    markAsChoice(first);
    markAsChoice(second);
    first->setChecked(true);
    for (QPushButton* choice : {first, second}) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(choice);
        QCOMPARE(reader->role(), QAccessible::RadioButton);
        QVERIFY(reader->state().checkable);
        // Only the first was set checked, so checked must be true for it and false for the second.
        QCOMPARE(bool(reader->state().checked), choice == first);
    }
    QSignalSpy clicked(second, &QAbstractButton::clicked);
    // Pressing the unchosen choice through its interface must click it once.
    QAccessible::queryAccessibleInterface(second)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);
}

void TestAccessibleControls::aSelectorIsReadByItsLabelAndValue()
{
    QWidget row;
    auto* label = new QLabel(u"Select Profile:"_s, &row);
    auto* selector = new QComboBox(&row);
    // The buddy link is what relates the combo box to this label, as the Label relation checked at
    // the end.
    label->setBuddy(selector);
    selector->addItems({u"Default"_s, u"Business"_s});
    selector->setCurrentIndex(1);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(selector);
    QCOMPARE(reader->role(), QAccessible::ComboBox);
    QCOMPARE(reader->text(QAccessible::Value), u"Business"_s);
    QVERIFY(reader->textInterface());
    // The text interface must carry the shown item too: the range from 0 to characterCount is the
    // whole text, "Business".
    QCOMPARE(reader->textInterface()->text(0, reader->textInterface()->characterCount()), u"Business"_s);
    const auto labels = reader->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), u"Select Profile:"_s);
}

void TestAccessibleControls::namesDropMnemonics_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    // Each row maps a button text to the expected name: a single & is dropped, && becomes one &,
    // and a trailing & with nothing after it stays.
    QTest::newRow("a mnemonic") << u"&Choose"_s << u"Choose"_s;
    QTest::newRow("one inside") << u"Save &As"_s << u"Save As"_s;
    QTest::newRow("a doubled ampersand") << u"Save && Close"_s << u"Save & Close"_s;
    QTest::newRow("none") << u"Create Profile"_s << u"Create Profile"_s;
    QTest::newRow("a trailing ampersand") << u"Tom &"_s << u"Tom &"_s;
}

void TestAccessibleControls::namesDropMnemonics()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    // This name is derived from the button text, with no accessible name set.
    QPushButton button(text);
    QCOMPARE(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name), name);
    // A name that was set stays as it was set.
    QPushButton named(text);
    // An explicit accessible name keeps its ampersand, so "R&D" is not read as a mnemonic.
    named.setAccessibleName(u"R&D"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(&named)->text(QAccessible::Name), u"R&D"_s);
}

void TestAccessibleControls::qtDialogButtonsDropMnemonics()
{
    // Qt's own folder dialog, as the export's folder picker shows it where no native one exists.
    QFileDialog dialog;
    // Without the native dialog, Qt builds its own widgets, so findChildren can reach its
    // QPushButtons.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setLabelText(QFileDialog::Accept, u"&Choose"_s);
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    QVERIFY(!buttons.isEmpty());
    // Counting the buttons with an ampersand makes sure the loop checked at least one mnemonic
    // rather than passing on none.
    int mnemonics = 0;
    for (QPushButton* button : buttons) {
        if (!button->text().contains(u'&'))
            continue;
        ++mnemonics;
        const QString name = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        QVERIFY2(!name.contains(u'&'), qPrintable(name));
    }
    QVERIFY(mnemonics > 0);
    QAccessibleInterface* choose = nullptr;
    // Finding a button named "Choose" shows that the Accept label "&Choose" reached a button and
    // lost its ampersand.
    for (QPushButton* button : buttons)
        if (QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name) == u"Choose"_s)
            choose = QAccessible::queryAccessibleInterface(button);
    QVERIFY(choose);
}

QTEST_MAIN(TestAccessibleControls)
#include "test_accessible_controls.moc"
