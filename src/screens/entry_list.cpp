#include "entry_list.h"

#include "entry_card_delegate.h"
#include "entry_list_accessible.h"

#include <QKeyEvent>

namespace tilvex {

const QString EntryListView::EditAction = QStringLiteral("Edit");
const QString EntryListView::DeleteAction = QStringLiteral("Delete");

EntryListView::EntryListView(QWidget* parent)
    : UniformListView(EntryCardDelegate::CardHeight, parent)
    , _delegate(new EntryCardDelegate(this))
{
    installEntryListAccessibility();
    setItemDelegate(_delegate);
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(tr("Entries"));
    // The pencil and the bin are painted, not widgets: tell a screen reader user the keys that do their work.
    setAccessibleDescription(tr("Enter edits the current entry; Delete asks to delete it."));
    viewport()->setAutoFillBackground(false);
}

EntryListView::~EntryListView()
{
    _forgetAccessibleRows();
}

void EntryListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit _delegate->editRequested(current);
            return;
        case Qt::Key_Delete:
            emit _delegate->deleteRequested(current);
            return;
        default:
            break;
        }
    }
    UniformListView::keyPressEvent(event);
}

void EntryListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    UniformListView::rowsAboutToBeRemoved(parent, start, end);
    _forgetAccessibleRows(); // before the rows they stand for are gone
}

void EntryListView::rowsChanged()
{
    _forgetAccessibleRows();
}

void EntryListView::_forgetAccessibleRows()
{
    for (const QAccessible::Id id : std::as_const(_accessibleRows))
        QAccessible::deleteAccessibleInterface(id);
    _accessibleRows.clear();
}

QAccessibleInterface* EntryListView::accessibleRow(int row)
{
    if (const auto known = _accessibleRows.constFind(row); known != _accessibleRows.cend())
        return QAccessible::accessibleInterface(*known);
    QAccessibleInterface* made = newEntryRowAccessible(this, row);
    _accessibleRows.insert(row, QAccessible::registerAccessibleInterface(made));
    return made;
}

} // namespace tilvex
