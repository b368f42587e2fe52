#pragma once

#include <QAbstractItemView>

namespace tilvex {

// A one-column list whose rows all have one height, each painted by the item
// delegate across the view's width. Where a row stands is arithmetic, so
// laying out, scrolling and a one-row insertion or removal cost what is
// visible, not what is listed. The current row is announced to assistive
// technologies when it changes and when the view gains the focus.
class UniformListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit UniformListView(int rowHeight, QWidget* parent = nullptr);

    int rowHeight() const { return _rowHeight; }
    // Every row takes the new height; the row at the top of the view stays there.
    void setRowHeight(int rowHeight);
    // Blank room after the last row, in pixels, so that what floats over the
    // view's foot (a button) hides no row once the view is scrolled to its end.
    void setEndRoom(int pixels);
    int endRoom() const { return _endRoom; }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void setModel(QAbstractItemModel* model) override;
    void reset() override;

protected:
    // After rows came, went or were reset, once the view has laid them out.
    virtual void rowsChanged() {}

    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    int _rowCount() const;
    // Rows [first, last] that meet the viewport, 0-based; first > last when none.
    std::pair<int, int> _visibleRows() const;
    void _rowsChanged();
    // Tells assistive technologies which row has the focus.
    void _announceCurrent();

    int _rowHeight;
    int _endRoom = 0;
    QMetaObject::Connection _rowsRemoved;
};

} // namespace tilvex
