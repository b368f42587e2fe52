/*
 * Qt Test cases that check ModalDialog only from outside, by opening a form dialog over a fresh
 * window, driving it with simulated clicks and keys, and checking the answers it emits, where
 * keyboard focus lands, which widgets stay enabled and how it covers the window. init builds an
 * active window holding a field and a button, puts focus in the field and clears the collected
 * answers. openForm then adds the dialog, wires Cancel and Save to finish and routes the answered
 * signal into _answers. cleanup deletes the window and flushes deferred deletes, so dialogs that
 * close themselves are gone before the next test starts.
 */
#include "modal_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tilvex;
using namespace Qt::StringLiterals;

namespace {

// Where the dialog's answers arrive.
struct Answers {
    // Each answered emission is appended in order, and an invalid QVariant here means the dialog
    // was dismissed without an answer.
    QList<QVariant> received;
};

} // namespace

class TestModalDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOverTheWindow();
    void closesWithoutAnAnswer_data();
    void closesWithoutAnAnswer();
    void clicksInsideThePanelKeepItOpen();
    void confirmingButtonAnswers();
    void enterInAFieldPressesTheDefaultButton();
    void enterOnAFocusedButtonPressesThatButton();
    void tabStaysInsideTheDialog_data();
    void tabStaysInsideTheDialog();
    void followsTheWindowSize();
    void dialogsStack();
    void isADialogOverAnInertWindow();

private:
    // A dialog like the program's forms: a title, one field, "Cancel" and "Save".
    ModalDialog* openForm();

    // Every widget is held through QPointer, so a pointer turns null once Qt deletes the widget.
    // Deleting _window in cleanup removes everything parented under it.
    QPointer<QWidget> _window;
    QPointer<QLineEdit> _windowField;
    QPointer<QPushButton> _windowButton;
    // openForm sets these four. A second openForm overwrites them, so an earlier dialog stays
    // reachable only through the pointer openForm returned.
    QPointer<ModalDialog> _dialog;
    QPointer<QLineEdit> _field;
    QPointer<QPushButton> _cancel;
    QPointer<QPushButton> _save;
    // init resets this, so answers never leak from one test into the next.
    Answers _answers;
};

void TestModalDialog::init()
{
    _window = new QWidget;
    auto* column = new QVBoxLayout(_window);
    _windowField = new QLineEdit(_window);
    _windowButton = new QPushButton(u"Behind"_s, _window);
    column->addWidget(_windowField);
    column->addWidget(_windowButton);
    _window->resize(640, 520);
    _window->show();
    // Key events and focus need an active window, and without the wait the focusWidget checks
    // could find no focus at all.
    QApplication::setActiveWindow(_window);
    QVERIFY(QTest::qWaitForWindowActive(_window));
    // Focus starts here so that the tests can check it comes back to this field after the dialog
    // closes.
    _windowField->setFocus();
    _answers = {};
}

void TestModalDialog::cleanup()
{
    delete _window;
    // Widgets scheduled with deleteLater would otherwise outlive the test and appear in the next
    // test's window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ModalDialog* TestModalDialog::openForm()
{
    // The parent passed in is the field, not the window, yet opensOverTheWindow expects the window
    // as parentWidget. The dialog is expected to attach itself to the field's top-level window.
    _dialog = new ModalDialog(_windowField, u"Create Profile"_s);
    _field = new QLineEdit;
    _field->setAccessibleName(u"Profile Name"_s);
    _dialog->contentLayout()->addWidget(new QLabel(u"Name of the new profile"_s));
    _dialog->contentLayout()->addWidget(_field);
    _cancel = _dialog->addButton(u"Cancel"_s, ModalDialog::ButtonStyle::Flat);
    _save = _dialog->addButton(u"Save"_s, ModalDialog::ButtonStyle::Raised);
    // With Save as the default button, Return or keypad Enter typed in the field presses Save.
    _dialog->setDefaultButton(_save);
    // The lambdas capture this plain copy rather than reading _dialog, so each one keeps its own
    // dialog even after a later openForm reassigns _dialog.
    ModalDialog* dialog = _dialog;
    // finish() with no argument gives the invalid QVariant that the dismissal tests expect.
    connect(_cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    // The field's text is read when Save is clicked, so whatever was typed before the click
    // becomes the answer.
    connect(_save, &QPushButton::clicked, dialog, [this, dialog] { dialog->finish(_field->text()); });
    // The connection's context is the test object, so answers from every dialog opened in one test
    // land in the same list.
    connect(dialog, &ModalDialog::answered, this, [this](const QVariant& answer) { _answers.received.append(answer); });
    dialog->open();
    return dialog;
}

void TestModalDialog::opensOverTheWindow()
{
    ModalDialog* dialog = openForm();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), _window.data());
    // A dialog geometry equal to the window's rect means the backdrop covers the whole window.
    QCOMPARE(dialog->geometry(), _window->rect());
    QCOMPARE(dialog->title(), u"Create Profile"_s);
    // openDialogs lists a window's open dialogs from bottom to top, as dialogsStack checks with
    // two of them.
    QCOMPARE(ModalDialog::openDialogs(_window), QList<ModalDialog*>{dialog});
    // The cursor starts in the field.
    QCOMPARE(QApplication::focusWidget(), _field.data());
    // Raised maps to a non-flat button and Flat maps to a flat one.
    QVERIFY(_save->isFlat() == false);
    QVERIFY(_cancel->isFlat());
    // The window behind cannot be reached with the mouse.
    QCOMPARE(_window->childAt(_windowButton->geometry().center()), dialog);
}

void TestModalDialog::closesWithoutAnAnswer_data()
{
    // The how string picks one branch in closesWithoutAnAnswer.
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << u"cancel"_s;
    QTest::newRow("click on the backdrop, top left") << u"backdrop"_s;
    QTest::newRow("click on the backdrop beside the panel") << u"beside"_s;
    QTest::newRow("Escape in the field") << u"escape"_s;
    QTest::newRow("Escape on a button") << u"escape on button"_s;
}

void TestModalDialog::closesWithoutAnAnswer()
{
    QFETCH(QString, how);

    ModalDialog* dialog = openForm();
    // The typed text shows that dismissing discards input: the answer stays invalid even though
    // the field is not empty.
    QTest::keyClicks(_field, u"Typed, then abandoned"_s);
    // The panel is found by the object name dialogPanel, so these tests depend on that name.
    QWidget* panel = dialog->findChild<QWidget*>(u"dialogPanel"_s);
    QVERIFY(panel);
    if (how == u"cancel") {
        QTest::mouseClick(_cancel, Qt::LeftButton);
    } else if (how == u"backdrop") {
        // The point (3, 3) in dialog coordinates lies on the backdrop, away from the centred
        // panel.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    } else if (how == u"beside") {
        // The point is 4 px right of the panel's right edge, at its vertical centre. The next
        // check makes sure it still falls on the dialog's backdrop rather than outside it.
        const QPoint beside(panel->geometry().right() + 4, panel->geometry().center().y());
        QVERIFY(dialog->rect().contains(beside));
        QTest::mouseClick(dialog, Qt::LeftButton, {}, beside);
    } else if (how == u"escape") {
        QTest::keyClick(_field, Qt::Key_Escape);
    } else {
        // The escape-on-button case puts focus on Save first, so Escape arrives at a button and
        // not at the field.
        _save->setFocus();
        QTest::keyClick(_save, Qt::Key_Escape);
    }

    // Exactly one answer, and no answer at all: an invalid QVariant.
    QCOMPARE(_answers.received.size(), 1);
    QVERIFY(!_answers.received[0].isValid());
    QVERIFY(ModalDialog::openDialogs(_window).isEmpty());
    // The dialog may already be gone here, in which case the null QPointer passes the check.
    QVERIFY(!_dialog || !_dialog->isVisible());
    QCOMPARE(QApplication::focusWidget(), _windowField.data()); // back where it was
    // Flushing deferred deletes destroys the closed dialog, and the count check that follows shows
    // the destruction sent no second answer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(_dialog.isNull()); // deleted after closing
    QCOMPARE(_answers.received.size(), 1);
}

void TestModalDialog::clicksInsideThePanelKeepItOpen()
{
    ModalDialog* dialog = openForm();
    QWidget* panel = dialog->findChild<QWidget*>(u"dialogPanel"_s);
    QVERIFY(panel);
    // On the panel's own background, on its title, and on a plain label in the content.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 4, panel->height() - 4));
    // Only visible labels are clicked, because a hidden label cannot receive a mouse click.
    for (QLabel* label : panel->findChildren<QLabel*>())
        if (label->isVisible())
            QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(_field, Qt::LeftButton);
    QVERIFY(_answers.received.isEmpty());
    QVERIFY(dialog->isVisible());
}

void TestModalDialog::confirmingButtonAnswers()
{
    ModalDialog* dialog = openForm();
    QTest::keyClicks(_field, u"Business"_s);
    QTest::mouseClick(_save, Qt::LeftButton);
    QCOMPARE(_answers.received, QList<QVariant>{QVariant(u"Business"_s)});
    // A late second answer, or a click after closing, changes nothing.
    dialog->finish(u"again"_s);
    QCOMPARE(_answers.received.size(), 1);
}

void TestModalDialog::enterInAFieldPressesTheDefaultButton()
{
    openForm();
    QTest::keyClicks(_field, u"Home"_s);
    QTest::keyClick(_field, Qt::Key_Return);
    QCOMPARE(_answers.received, QList<QVariant>{QVariant(u"Home"_s)});

    // Answers pile up across both dialogs in this test, so the keypad answer is at index 1.
    openForm();
    QTest::keyClicks(_field, u"Keypad"_s);
    // Keypad Enter carries KeypadModifier and is a different key from Return, yet it must also
    // press the default button.
    QTest::keyClick(_field, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(_answers.received.size(), 2);
    QCOMPARE(_answers.received[1], QVariant(u"Keypad"_s));
}

void TestModalDialog::enterOnAFocusedButtonPressesThatButton()
{
    // Enter on a button that has the keyboard means that button, as in any dialog:
    // Enter on "Cancel" must never confirm.
    openForm();
    QTest::keyClicks(_field, u"Not wanted"_s);
    // Focus on Cancel means Return presses Cancel and not the default Save, giving an invalid
    // answer.
    _cancel->setFocus();
    QTest::keyClick(_cancel, Qt::Key_Return);
    QCOMPARE(_answers.received.size(), 1);
    QVERIFY(!_answers.received[0].isValid());

    openForm();
    QTest::keyClicks(_field, u"Wanted"_s);
    _save->setFocus();
    QTest::keyClick(_save, Qt::Key_Return);
    QCOMPARE(_answers.received.size(), 2);
    QCOMPARE(_answers.received[1], QVariant(u"Wanted"_s));
}

void TestModalDialog::tabStaysInsideTheDialog_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab") << true;
    QTest::newRow("Shift+Tab") << false;
}

void TestModalDialog::tabStaysInsideTheDialog()
{
    QFETCH(bool, forward);

    ModalDialog* dialog = openForm();
    QSet<QWidget*> reached;
    // Twelve presses are well past the three focusable widgets, so the focus cycle wraps several
    // times. QVERIFY2 names the class of any widget outside the dialog that receives focus.
    for (int i = 0; i < 12; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (forward)
            QTest::keyClick(focus, Qt::Key_Tab);
        else
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* now = QApplication::focusWidget();
        QVERIFY2(now && dialog->isAncestorOf(now), now ? now->metaObject()->className() : "no focus");
        reached.insert(now);
    }
    QVERIFY(reached.contains(_field));
    QVERIFY(reached.contains(_cancel));
    QVERIFY(reached.contains(_save));
    // Moving focus with Tab or Shift+Tab must not press a button.
    QVERIFY(_answers.received.isEmpty());
}

void TestModalDialog::followsTheWindowSize()
{
    ModalDialog* dialog = openForm();
    QWidget* panel = dialog->findChild<QWidget*>(u"dialogPanel"_s);
    for (const QSize size : {QSize(900, 700), QSize(360, 300)}) {
        _window->resize(size);
        // qWait(0) runs the pending resize events so the dialog can follow the window before the
        // checks.
        QTest::qWait(0);
        QCOMPARE(dialog->geometry(), _window->rect());
        QVERIFY(dialog->rect().contains(panel->geometry()));
        // A difference of 1 px is allowed, since centring within an odd width cannot be exact.
        QVERIFY(qAbs(panel->geometry().center().x() - dialog->rect().center().x()) <= 1);
    }
}

void TestModalDialog::dialogsStack()
{
    ModalDialog* first = openForm();
    // The second dialog is parented to the first, yet it is still listed under _window, so stacked
    // dialogs share one list per window.
    auto* second = new ModalDialog(first, u"Confirm"_s);
    QPushButton* cancel = second->addButton(u"Cancel"_s, ModalDialog::ButtonStyle::Flat);
    // The second dialog's answer is not collected, so the empty _answers after the backdrop click
    // shows that the first dialog did not answer.
    connect(cancel, &QPushButton::clicked, second, [second] { second->finish(); });
    second->open();
    QCOMPARE(ModalDialog::openDialogs(_window), (QList<ModalDialog*>{first, second}));
    // A backdrop click closes only the top dialog.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(ModalDialog::openDialogs(_window), QList<ModalDialog*>{first});
    QVERIFY(_answers.received.isEmpty());
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(_answers.received.size(), 1);
    QVERIFY(ModalDialog::openDialogs(_window).isEmpty());
}

void TestModalDialog::isADialogOverAnInertWindow()
{
    // A control that was disabled before must stay disabled after the dialog.
    auto* unavailable = new QPushButton(u"Unavailable"_s, _window);
    // This button is disabled before any dialog opens. The test expects it to stay disabled after
    // the dialog closes, so the dialog must not re-enable widgets it never disabled.
    unavailable->setEnabled(false);
    unavailable->show();

    ModalDialog* first = openForm();
    // The accessibility interface must report the Dialog role, the title as its name and the modal
    // state.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(first);
    QCOMPARE(reader->role(), QAccessible::Dialog);
    QCOMPARE(reader->text(QAccessible::Name), u"Create Profile"_s);
    QVERIFY(reader->state().modal);
    // Nothing beneath takes a key, a click or an accessibility action.
    for (QWidget* beneath : QList<QWidget*>{_windowField, _windowButton, unavailable})
        QVERIFY(!beneath->isEnabled());
    // The covered button is expected to offer no accessibility actions at all.
    QVERIFY(QAccessible::queryAccessibleInterface(_windowButton)->actionInterface()->actionNames().isEmpty());

    // A second dialog makes the first one inert too, and only that.
    auto* second = new ModalDialog(first, u"Confirm"_s);
    QPushButton* cancel = second->addButton(u"Cancel"_s, ModalDialog::ButtonStyle::Flat);
    connect(cancel, &QPushButton::clicked, second, [second] { second->finish(); });
    second->open();
    QVERIFY(!first->isEnabled());
    QVERIFY(second->isEnabled());
    // Escape closes only the second dialog. The first becomes enabled again, the window stays
    // disabled and focus returns into the first dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(first->isEnabled());
    QVERIFY(!_windowButton->isEnabled());
    QVERIFY(first->isAncestorOf(QApplication::focusWidget()));

    // Closing the last dialog re-enables the window's own controls, leaves the previously disabled
    // button disabled and returns focus to the field.
    first->finish();
    QVERIFY(_windowField->isEnabled());
    QVERIFY(_windowButton->isEnabled());
    QVERIFY(!unavailable->isEnabled());
    QCOMPARE(QApplication::focusWidget(), _windowField.data());
}

// QTEST_MAIN creates the QApplication and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestModalDialog)
#include "test_modal_dialog.moc"
