/*
 * Reads the accessibility tree Qt builds for a widget the way an assistive technology would.
 * visibleTree gathers the visible interfaces depth first, and find, unnamedControls and dump each
 * filter or print that one list. actions and act go through a control's action interface. actions
 * hides the focus action, so a control counts as offering something only beyond taking focus.
 * describe gives the one-line text that unnamedControls and dump reuse.
 */
#include "accessibility.h"

#include <QObject>

namespace tilvex::testing::accessibility {

namespace {

void collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& into)
{
    // An invalid or invisible node ends the recursion here, so none of its descendants are
    // visited, even visible ones.
    if (!node || !node->isValid() || node->state().invisible)
        return;
    // Appending before visiting the children puts each parent ahead of its subtree: for a root A
    // with children B and C, where B has a child D, the order is A, B, D, C.
    into.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), into);
}

int depthOf(QAccessibleInterface* node, QAccessibleInterface* root)
{
    // Counts parent steps until root is reached: root itself gives 0 and a direct child gives 1. A
    // node outside root's subtree walks to the top and counts every ancestor.
    int depth = 0;
    for (QAccessibleInterface* p = node; p && p != root; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

QList<QAccessibleInterface*> visibleTree(QObject* root)
{
    QList<QAccessibleInterface*> tree;
    collect(QAccessible::queryAccessibleInterface(root), tree);
    return tree;
}

QAccessibleInterface* find(QObject* root, QAccessible::Role role, const QString& name)
{
    // The first match in depth-first order wins, so when two controls share a role and name, the
    // one earlier in the tree is returned.
    for (QAccessibleInterface* node : visibleTree(root))
        if (node->role() == role && node->text(QAccessible::Name) == name)
            return node;
    return nullptr;
}

QStringList actions(QAccessibleInterface* control)
{
    QAccessibleActionInterface* actionInterface = control ? control->actionInterface() : nullptr;
    if (!actionInterface)
        return {};
    QStringList names = actionInterface->actionNames();
    // Focusing is left out so that isInteractive and dump report only actions beyond moving the
    // focus.
    names.removeAll(QAccessibleActionInterface::setFocusAction());
    return names;
}

bool act(QAccessibleInterface* control, const QString& action)
{
    QAccessibleActionInterface* actionInterface = control ? control->actionInterface() : nullptr;
    // The check uses the full actionNames list, not the filtered actions, so the focus action can
    // still be performed here.
    if (!actionInterface || !actionInterface->actionNames().contains(action))
        return false;
    actionInterface->doAction(action);
    return true;
}

bool isInteractive(QAccessibleInterface* control)
{
    // A focusable control with no actions counts, and so does an unfocusable one that offers a
    // press.
    return control->state().focusable || !actions(control).isEmpty();
}

QString describe(QAccessibleInterface* control)
{
    if (!control)
        return QStringLiteral("(none)");
    QString what = QString::fromLatin1(qAccessibleRoleString(control->role())) + QStringLiteral(" '")
                   + control->text(QAccessible::Name) + u'\'';
    // The class part is added only when the interface wraps a QObject, and the objectName only
    // when it is set, so an unnamed object gives just the class in parentheses.
    if (QObject* object = control->object())
        what += QStringLiteral(" (") + QString::fromLatin1(object->metaObject()->className())
                + (object->objectName().isEmpty() ? QString() : QStringLiteral(", ") + object->objectName()) + u')';
    return what;
}

QStringList unnamedControls(QObject* root)
{
    QStringList unnamed;
    for (QAccessibleInterface* node : visibleTree(root))
        if (isInteractive(node) && node->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(describe(node));
    return unnamed;
}

QString dump(QObject* root)
{
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(root);
    QString text;
    for (QAccessibleInterface* node : visibleTree(root)) {
        const QAccessible::State state = node->state();
        QStringList flags;
        if (state.disabled)
            flags << QStringLiteral("disabled");
        if (state.focusable)
            flags << QStringLiteral("focusable");
        if (state.focused)
            flags << QStringLiteral("focused");
        if (state.checkable)
            flags << (state.checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
        const QStringList offered = actions(node);
        // Indentation is two spaces per level below root's own interface, so root starts at column
        // 0 and its children at 2.
        text += QString(2 * depthOf(node, top), u' ') + describe(node);
        if (!flags.isEmpty())
            text += QStringLiteral(" [") + flags.join(u' ') + u']';
        if (!offered.isEmpty())
            text += QStringLiteral(" {") + offered.join(u' ') + u'}';
        if (const QString value = node->text(QAccessible::Value); !value.isEmpty())
            text += QStringLiteral(" = ") + value;
        text += u'\n';
    }
    return text;
}

} // namespace tilvex::testing::accessibility
