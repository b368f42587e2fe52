#pragma once

// A screen as an assistive technology sees it: the QAccessibleInterface tree
// under a widget, controls found by role and name, and actions performed
// through the action interface, as a screen reader or a switch device does.
// The interfaces belong to Qt's accessibility cache: never delete them.

#include <QAccessible>
#include <QList>
#include <QString>

class QObject;

namespace tilvex::testing::accessibility {

// Every interface under `root`, root first, depth first; what is invisible is
// left out together with everything under it, as a screen reader leaves it.
QList<QAccessibleInterface*> visibleTree(QObject* root);

// The first control of `visibleTree(root)` with this role and name, or null.
QAccessibleInterface* find(QObject* root, QAccessible::Role role, const QString& name);

// Performs `action` on `control`. False, and nothing done, when the control
// does not offer that action now (a disabled control offers none).
bool act(QAccessibleInterface* control, const QString& action = QAccessibleActionInterface::pressAction());

// The actions `control` offers now, besides moving the focus to it.
QStringList actions(QAccessibleInterface* control);

// Whether a user can operate it: it can take the focus or offers an action.
bool isInteractive(QAccessibleInterface* control);

// "role 'name' (class, objectName)", for failure messages.
QString describe(QAccessibleInterface* control);

// The interactive controls under `root` that have no name, described.
QStringList unnamedControls(QObject* root);

// The visible tree as indented lines of `describe`, states and actions, for reading.
QString dump(QObject* root);

} // namespace tilvex::testing::accessibility
