#pragma once

#include "entry_card_delegate.h"
#include "uniform_list_view.h"

#include <QAccessible>
#include <QHash>

namespace tilvex {

// The scrolling list of entry cards. Enter edits the current card, Delete
// asks to delete it.
//
// Assistive technologies see each card as a list item named by the entry,
// with the actions "Edit" and "Delete" doing what the pencil and the bin do.
class EntryListView : public UniformListView {
    Q_OBJECT
public:
    explicit EntryListView(QWidget* parent = nullptr);
    ~EntryListView() override;
    EntryCardDelegate* cardDelegate() const { return _delegate; }

    // The cards' accessible action names, untranslated as Qt's own are; their
    // localized names are the installed language's.
    static const QString EditAction;
    static const QString DeleteAction;

    // The accessible interface of the card at a 0-based row. Made on first
    // use and registered with Qt's accessibility cache, which owns it; the
    // view drops its interfaces whenever rows move or go.
    QAccessibleInterface* accessibleRow(int row);

protected:
    void rowsChanged() override;
    void keyPressEvent(QKeyEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void _forgetAccessibleRows();

    EntryCardDelegate* _delegate;
    QHash<int, QAccessible::Id> _accessibleRows; // row -> id in Qt's accessibility cache
};

} // namespace tilvex
