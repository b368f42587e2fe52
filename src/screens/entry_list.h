#pragma once

#include "record.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

namespace tilvex {

// The entries of the home screen as a list model over a RowList. It holds no
// copies: rows are read when a visible card asks for them.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TypeRole = Qt::UserRole + 1, AmountTextRole, NotesRole, DateRole, IsCashInRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(const RowList& rows);
    Row rowAt(int index) const { return _rows[index]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    RowList _rows;
    int _type = -1, _amount = -1, _notes = -1, _date = -1;
};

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
