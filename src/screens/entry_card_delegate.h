#pragma once

#include <QStyledItemDelegate>

namespace tilvex {

// Paints one entry as a card (badge, notes as title, date under it, amount, the
// balance after it under the amount, pencil and bin) or, in a wide view, as one
// line of a register in aligned columns (badge, date, notes, amount, balance,
// pencil, bin). A click on the pencil asks to edit the
// entry and one on the bin to delete it; a click anywhere else is the view's,
// which selects the entry (EntryListView edits it on a double click). The selected
// entry is filled with the highlight colour, the one with the focus framed.
// Pointing at the pencil, the bin or cut notes shows a tooltip.
class EntryCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    enum class Layout { Cards, Register };
    static constexpr int CardHeight = 76;
    static constexpr int LineHeight = 32;

    // Where each piece is drawn inside an item's rectangle; `title` holds the notes.
    struct Areas {
        QRect card, badge, title, date, amount, balance, pencil, bin;
    };
    static Areas areasFor(QRect itemRect, Layout layout = Layout::Cards);
    Areas areas(QRect itemRect) const { return areasFor(itemRect, _layout); }
    static int heightOf(Layout layout) { return layout == Layout::Cards ? CardHeight : LineHeight; }

    // What an entry is filled with: the base colour, or a tint of the highlight while it is selected.
    static QColor fillOf(const QStyleOptionViewItem& option);

    Layout layout() const { return _layout; }
    void setLayout(Layout layout) { _layout = layout; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void editRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);
    void duplicateRequested(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    Layout _layout = Layout::Cards;
};

} // namespace tilvex
