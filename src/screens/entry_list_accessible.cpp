/*
 * Gives the entry list an accessibility tree. A factory, installed once, builds an
 * EntryListAccessible for each EntryListView; it reports one child per model row and gets each
 * child from the view's accessibleRow. Each child is an EntryRowAccessible bound to a row number,
 * so its name, rect and state are read from the model again on every query. Its actions send edit
 * and delete through the view's card delegate signals, and its focus action moves the view's focus
 * and current index.
 */
#include "entry_list_accessible.h"

#include "entry_card_delegate.h"
#include "entry_list.h"

#include "painted_item_accessible.h"

#include <QAccessibleWidget>

namespace tilvex {

namespace {

// One card as a list item: named by the entry, selectable, focusable, with the
// pencil's and the bin's work as actions. It stands for a row number, so the
// view drops it when rows move.
class EntryRowAccessible final : public PaintedItemAccessible, public QAccessibleActionInterface {
public:
    EntryRowAccessible(EntryListView* view, int row)
        : PaintedItemAccessible(view)
        , _row(row)
    {
    }

    // A row at or past rowCount, as after rows are removed, makes every query below give an empty
    // result or an invalid state.
    bool isValid() const override { return view() && view()->model() && _row < view()->model()->rowCount(); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? index().data(Qt::AccessibleTextRole).toString() : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // Only the part inside the viewport counts. A card scrolled half out reports its visible
        // half in global coordinates, and a card fully out gives an empty rect.
        const QRect shown = view()->visualRect(index()) & view()->viewport()->rect();
        return shown.isEmpty() ? QRect() : QRect(view()->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QModelIndex at = index();
        state.selectable = true;
        state.focusable = true;
        state.selected = view()->selectionModel() && view()->selectionModel()->isSelected(at);
        // Both must hold: the view has keyboard focus and this row is its current index.
        state.focused = view()->hasFocus() && view()->currentIndex() == at;
        state.disabled = !view()->isEnabled();
        // Uses the whole card rect, so a card that is only partly visible is not offscreen.
        state.offscreen = !view()->visualRect(at).intersects(view()->viewport()->rect());
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; every other interface type gets null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // Nothing while the list is inert (a dialog is open over it), as for the mouse.
    QStringList actionNames() const override
    {
        if (!isValid() || !view()->isEnabled())
            return {};
        // The third name is the focus action, which doAction handles in its final branch.
        return {EntryListView::EditAction, EntryListView::DeleteAction, setFocusAction()};
    }

    // The names are identifiers; what a screen reader says is the installed language's word.
    QString localizedActionName(const QString& actionName) const override
    {
        if (actionName == EntryListView::EditAction)
            return EntryListView::tr("Edit");
        if (actionName == EntryListView::DeleteAction)
            return EntryListView::tr("Delete");
        return QAccessibleActionInterface::localizedActionName(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == EntryListView::EditAction)
            return {QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText),
                    QKeySequence(Qt::Key_F2).toString(QKeySequence::NativeText)};
        if (actionName == EntryListView::DeleteAction)
            return {QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)};
        return {};
    }

    void doAction(const QString& actionName) override
    {
        // Checking again here ignores actions on a stale row or an inert view. It also rejects
        // unknown names, which the final branch would otherwise treat as focus.
        if (!actionNames().contains(actionName))
            return;
        const QModelIndex at = index();
        if (actionName == EntryListView::EditAction) {
            emit view()->cardDelegate()->editRequested(at);
        } else if (actionName == EntryListView::DeleteAction) {
            emit view()->cardDelegate()->deleteRequested(at);
        } else {
            // Both steps are needed for focusChild and state().focused to name this row.
            view()->setFocus(Qt::OtherFocusReason);
            view()->setCurrentIndex(at);
        }
    }

    int row() const { return _row; }

private:
    QModelIndex index() const { return view()->model()->index(_row, 0); }
    EntryListView* view() const { return static_cast<EntryListView*>(owner()); }

    int _row;
};

// The list whose children are its cards.
class EntryListAccessible final : public QAccessibleWidget {
public:
    explicit EntryListAccessible(EntryListView* view)
        : QAccessibleWidget(view, QAccessible::List)
    {
    }

    // With no model the list has no children.
    int childCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }

    QAccessibleInterface* child(int index) const override
    {
        // The view supplies the row items; an index outside 0..rowCount-1 gives null.
        return index >= 0 && index < childCount() ? view()->accessibleRow(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* row = dynamic_cast<const EntryRowAccessible*>(child);
        // Only a row item whose parent is this list gives its row number; anything else gives -1.
        return row && row->parent() == this ? row->row() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // x and y are screen coordinates, so they are mapped into the viewport before the hit
        // test.
        const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? child(at.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    EntryListView* view() const { return static_cast<EntryListView*>(widget()); }
};

QAccessibleInterface* entryListFactory(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<EntryListView*>(object))
        return new EntryListAccessible(view);
    return nullptr;
}

} // namespace

void installEntryListAccessibility()
{
    // The static's initialiser runs once per process, so repeated calls install the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(&entryListFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* newEntryRowAccessible(EntryListView* view, int row)
{
    return new EntryRowAccessible(view, row);
}

} // namespace tilvex
