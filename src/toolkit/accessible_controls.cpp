#include "accessible_controls.h"

#include "announcer.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "page_stack.h"
#include "ring_chart.h"
#include "toggle_switch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace tilvex {

namespace {

const char* const ChoiceProperty = "tilvexChoice";

// "&Choose" reads "Choose", "Save && Close" reads "Save & Close".
QString withoutMnemonic(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain.append(text[i]);
    }
    return plain;
}

class ButtonAccessible final : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QAccessible::Role role() const override
    {
        if (hasMenu())
            return QAccessible::ButtonMenu;
        if (qobject_cast<const QCheckBox*>(button()) || qobject_cast<const ToggleSwitch*>(button()))
            return QAccessible::CheckBox;
        if (qobject_cast<const QRadioButton*>(button()) || button()->property(ChoiceProperty).toBool())
            return QAccessible::RadioButton;
        return QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        state.hasPopup = hasMenu();
        if (auto* push = qobject_cast<const QPushButton*>(button()))
            state.defaultButton = push->isDefault();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        // A name that was set, else the caption without its mnemonic marks, as Qt's own
        // interfaces read it (Qt's dialogs' buttons have them: "&Choose"), else a label's buddy text.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && !button()->text().isEmpty())
            return withoutMnemonic(button()->text());
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            if (hasMenu())
                names << showMenuAction();
            else
                names << pressAction();
            if (button()->isCheckable())
                names << toggleAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (!widget()->isEnabled())
            return;
        if (actionName == showMenuAction() && hasMenu())
            showMenu();
        else if (actionName == pressAction() || (actionName == toggleAction() && button()->isCheckable()))
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction() || actionName == toggleAction())
            return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    bool hasMenu() const
    {
        if (auto* tool = qobject_cast<const QToolButton*>(button()))
            return tool->menu() != nullptr;
        if (auto* push = qobject_cast<const QPushButton*>(button()))
            return push->menu() != nullptr;
        return false;
    }

    void showMenu() const
    {
        if (auto* tool = qobject_cast<QToolButton*>(button()))
            tool->showMenu();
        else if (auto* push = qobject_cast<QPushButton*>(button()))
            push->showMenu();
    }
};

class LinkLabelAccessible final : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return address();
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = QTextDocumentFragment::fromHtml(label()->text()).toPlainText().trimmed();
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled() && !address().isEmpty())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (widget()->isEnabled() && !address().isEmpty())
            emit label()->linkActivated(address());
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    // The first link's address.
    QString address() const
    {
        QTextDocument document;
        document.setHtml(label()->text());
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
                if (fragment.fragment().charFormat().isAnchor())
                    return fragment.fragment().charFormat().anchorHref();
        return {};
    }
};

// A dialog that says it is modal, as everything beneath it is inert.
class ModalDialogAccessible final : public QAccessibleWidget {
public:
    explicit ModalDialogAccessible(ModalDialog* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = true;
        return state;
    }
};

// A drop-down selector (not editable) as a screen reader needs it: named by a label
// attached to it (or its accessible name, or else its value), with its value as its
// text. Orca reads a labelled combo box's value only from its text, or from a
// selected child; Qt's own interface offers neither while the list is shut, so the
// chosen item went unsaid. The list that opens is a window of its own, which the
// screen reader follows by the focus, so the interface has no children.
class ComboBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->currentText();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view() && combo()->view()->isVisible();
        state.hasPopup = true;
        return state;
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << showMenuAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (widget()->isEnabled())
                combo()->showPopup(); // a Selector keeps itself shut while disabled
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    // The value as read-only text, with no selection and the caret at its start.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return combo()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(combo()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// Return and Enter on a focused button click it, once per press (a held key does not repeat it).
// A push button of a dialog that is told not to be auto-default is one of the dialog's fields:
// the keys go on to the dialog, which presses its default button.
class ReturnPressesButtons final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

private:
    static bool inDialog(const QWidget* widget)
    {
        for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
            if (qobject_cast<const QDialog*>(w))
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || button != QApplication::focusWidget() || !button->isEnabled())
            return false;
        if (auto* push = qobject_cast<QPushButton*>(button); push && !push->autoDefault() && inDialog(push))
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

QAccessibleInterface* controlFactory(const QString&, QObject* object)
{
    if (auto* dialog = qobject_cast<ModalDialog*>(object))
        return new ModalDialogAccessible(dialog);
    // Named by the text on show; a screen reader speaks a notification as it appears.
    if (qobject_cast<MessageBar*>(object) || qobject_cast<Announcer*>(object))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    // A page of a stack is a panel named by its title, which a screen reader says on entering it.
    if (auto* widget = qobject_cast<QWidget*>(object);
        widget && !widget->isWindow() && qobject_cast<PageStack*>(widget->parentWidget()))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (auto* combo = qobject_cast<QComboBox*>(object); combo && !combo->isEditable())
        return new ComboBoxAccessible(combo);
    if (auto* chart = qobject_cast<RingChart*>(object))
        return new QAccessibleWidget(chart, QAccessible::Chart);
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return new ButtonAccessible(button);
    // Decided once, when Qt first asks: a link label is made with its link text.
    if (auto* label = qobject_cast<QLabel*>(object); label && label->text().contains(QLatin1StringView("<a ")))
        return new LinkLabelAccessible(label);
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(&controlFactory);
        qApp->installEventFilter(new ReturnPressesButtons(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

void markAsChoice(QAbstractButton* button)
{
    button->setCheckable(true);
    button->setProperty(ChoiceProperty, true);
}

} // namespace tilvex

#include "accessible_controls.moc"
