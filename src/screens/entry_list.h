#pragma once

#include "entry_card_delegate.h"
#include "uniform_list_view.h"

#include <QAccessible>
#include <QHash>

class QLabel;

namespace tilvex {

// The scrolling list of entry cards, or of register lines under a header row
// ("Date", "Notes", "Amount", "Balance") when set to the register layout. A click
// selects an entry; a double click, Enter or F2 edits the current entry, Delete
// asks to delete it; the context menu (right click or the Menu key) offers Edit,
// Duplicate and Delete. An empty list shows a note in its middle.
//
// Assistive technologies see each card as a list item named by the entry,
// with the actions "Edit" and "Delete" doing what the pencil and the bin do.
class EntryListView : public UniformListView {
    Q_OBJECT
public:
    explicit EntryListView(QWidget* parent = nullptr);
    ~EntryListView() override;
    EntryCardDelegate* cardDelegate() const { return _delegate; }

    using Layout = EntryCardDelegate::Layout;
    Layout entryLayout() const { return _delegate->layout(); }
    void setEntryLayout(Layout layout);
    // The register's header row; hidden with the cards.
    QWidget* header() const { return _header; }
    // What the list says while it has no entries; nothing for an empty text.
    void setEmptyText(const QString& text);
    QLabel* emptyNote() const { return _emptyNote; }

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
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void _forgetAccessibleRows();
    // The header's captions over the delegate's columns.
    void _placeHeader();
    int _headerHeight() const;
    void _showEmptyNote();

    EntryCardDelegate* _delegate;
    QWidget* _header;
    QLabel* _emptyNote;
    QHash<int, QAccessible::Id> _accessibleRows; // row -> id in Qt's accessibility cache
};

} // namespace tilvex
