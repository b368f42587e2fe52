#pragma once

#include <QStyledItemDelegate>

namespace tilvex {

// Paints one entry as a card: badge, notes as title, date, amount, pencil and bin.
// A click on the bin asks to delete the entry; anywhere else on the card, to edit it.
class EntryCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int CardHeight = 76;

    struct Areas {
        QRect card, badge, title, date, amount, pencil, bin;
    };
    static Areas areasFor(QRect itemRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void editRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace tilvex
