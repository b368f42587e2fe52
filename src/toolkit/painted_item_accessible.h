#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace tilvex {

// The accessible interface of one item that a widget paints (a card of a list,
// a month of a chart): no object and no children of its own, a list item under
// the widget's interface, in the widget's window, its text not settable. It
// outlives neither the widget's meaning nor, safely, the widget: once the
// widget is gone `owner()` is null and subclasses answer as invalid.
class PaintedItemAccessible : public QAccessibleInterface {
public:
    Q_DISABLE_COPY_MOVE(PaintedItemAccessible)
    explicit PaintedItemAccessible(QWidget* owner)
        : _owner(owner)
    {
    }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _owner ? _owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(_owner); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QWidget* owner() const { return _owner; }

private:
    QPointer<QWidget> _owner;
};

} // namespace tilvex
