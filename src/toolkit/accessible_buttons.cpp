/*
 * Installs, once per process, a Qt accessibility factory for checkable buttons that open no menu.
 * These buttons get an interface that reports them as checkable, checked and pressed, names them
 * by their caption when no name was set, and offers press and toggle actions that both click the
 * button. The factory returns null for every other object.
 */
#include "accessible_buttons.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace tilvex {

namespace {

class CheckableButtonAccessible final : public QAccessibleWidget {
public:
    explicit CheckableButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, roleOf(button))
    {
    }

    QAccessible::State state() const override
    {
        // The widget's own state is kept, and only the three button flags are added to it.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // The caption names the button unless a name was set; the toolkit's captions carry no mnemonics.
        if (t == QAccessible::Name && text.isEmpty())
            text = button()->text();
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // The two actions are offered only while the button is enabled. The base class's actions
        // are appended after them.
        if (widget()->isEnabled())
            names << pressAction() << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (!widget()->isEnabled())
            return;
        // Both actions go through click(), so the button toggles and emits its usual signals, just
        // as a mouse click would.
        if (actionName == pressAction() || actionName == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction() || actionName == toggleAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    // Check boxes and radio buttons keep their own roles. Any other checkable button is reported
    // as a plain button.
    static QAccessible::Role roleOf(const QAbstractButton* button)
    {
        if (qobject_cast<const QCheckBox*>(button))
            return QAccessible::CheckBox;
        if (qobject_cast<const QRadioButton*>(button))
            return QAccessible::RadioButton;
        return QAccessible::Button;
    }

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

bool hasMenu(const QAbstractButton* button)
{
    // A tool button with a menu, or one set to pop up instantly, counts as a menu button and is
    // excluded.
    if (auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->menu() || tool->popupMode() == QToolButton::InstantPopup;
    if (auto* push = qobject_cast<const QPushButton*>(button))
        return push->menu();
    return false;
}

QAccessibleInterface* checkableButtonFactory(const QString&, QObject* object)
{
    auto* button = qobject_cast<QAbstractButton*>(object);
    // Returning null leaves these objects to the other installed factories and to Qt's own
    // interfaces.
    if (!button || !button->isCheckable() || hasMenu(button))
        return nullptr;
    return new CheckableButtonAccessible(button);
}

} // namespace

void installAccessibleButtons()
{
    // The function-local static is initialised once, so repeated calls never install the factory a
    // second time.
    static const bool installed = [] {
        QAccessible::installFactory(&checkableButtonFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tilvex
