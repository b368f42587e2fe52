#pragma once

#include "entry_list_model.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QHash>
#include <QStyledItemDelegate>

namespace tilvex {

// Paints one entry as a card: badge, notes as title, date, amount, pencil and bin.
class EntryCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int CardHeight = 76;

    struct Areas {
        QRect card, badge, title, date, amount, pencil, bin;
    };
    static Areas areasFor(const QRect& itemRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void editRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

// The scrolling list of cards. Every card has the same height, so where a row
// stands is arithmetic: laying out, scrolling and a one-row insertion or
// removal cost what is visible, not what is listed. Enter edits the current
// card, Delete asks to delete it.
//
// Assistive technologies see each card as a list item named by the entry,
// with the actions "Edit" and "Delete" doing what the pencil and the bin do.
class EntryListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit EntryListView(QWidget* parent = nullptr);
    ~EntryListView() override;
    EntryCardDelegate* cardDelegate() const { return _delegate; }

    static const QString EditAction;
    static const QString DeleteAction;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void setModel(QAbstractItemModel* model) override;
    void reset() override;

    // The accessible interface of the card at a 0-based row. Made on first
    // use and registered with Qt's accessibility cache, which owns it; the
    // view drops its interfaces whenever rows move or go.
    QAccessibleInterface* accessibleRow(int row);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    int _rowCount() const;
    // Rows [first, last] that meet the viewport, 0-based; first > last when none.
    std::pair<int, int> _visibleRows() const;
    void _rowsChanged();
    // Tells assistive technologies which card has the focus.
    void _announceCurrent();
    void _forgetAccessibleRows();

    EntryCardDelegate* _delegate;
    QMetaObject::Connection _rowsRemoved;
    QHash<int, QAccessible::Id> _accessibleRows; // row -> id in Qt's accessibility cache
};

} // namespace tilvex
