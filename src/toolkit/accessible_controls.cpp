#include "accessible_controls.h"

#include "modal_dialog.h"
#include "toggle_switch.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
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
        if (qobject_cast<const QRadioButton*>(button()))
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
        // A name that was set, else the caption (the toolkit's carry no mnemonics), else a label's buddy text.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && !button()->text().isEmpty())
            return button()->text();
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

QAccessibleInterface* controlFactory(const QString&, QObject* object)
{
    if (auto* dialog = qobject_cast<ModalDialog*>(object))
        return new ModalDialogAccessible(dialog);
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
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tilvex
