#pragma once

#include "entry_list_model.h"

#include <QListView>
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

// The scrolling list of cards; Enter edits the current card, Delete asks to delete it.
class EntryListView : public QListView {
    Q_OBJECT
public:
    explicit EntryListView(QWidget* parent = nullptr);
    EntryCardDelegate* cardDelegate() const { return _delegate; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    EntryCardDelegate* _delegate;
};

} // namespace tilvex
