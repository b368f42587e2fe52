#pragma once

#include "entry.h"
#include "record.h"

#include <QAbstractListModel>

namespace tilvex {

// How a list of rows changed: replaced as a whole, or one row inserted,
// removed or exchanged at a 0-based position of the new list (of the old one
// for a removal).
struct ListChange {
    enum class Kind { Replaced, Inserted, Removed, Updated };
    Kind kind = Kind::Replaced;
    qsizetype position = 0;
};

// The entries of the home screen as a list model over a RowList. It holds no
// copies: rows are read when a visible card asks for them. One-row changes
// reach views as row insertions, removals and data changes, so a view keeps
// its scroll position and selection.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // AmountTextRole is the amount as shown (shownAmount); the other roles give the stored texts.
    enum Role { TypeRole = Qt::UserRole + 1, AmountTextRole, NotesRole, DateRole, IsCashInRole };

    using QAbstractListModel::QAbstractListModel;

    // `rows` is the list after `change`.
    void apply(const RowList& rows, ListChange change);
    Entry entryAt(int index) const { return Entry(_rows[index], _columns); }

    // Views ask for an index of every row when they lay a long list out; this
    // answers without the generic checks' virtual calls.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void _setColumns();
    // A row's type as a screen reader says it.
    static QString _spokenType(const ValueView& type);

    RowList _rows;
    EntryColumns _columns;
};

} // namespace tilvex
