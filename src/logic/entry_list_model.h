#pragma once

#include "entry.h"
#include "record.h"
#include "running_balances.h"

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
// copies: rows are read when a visible card asks for them, and so is the
// balance after each (BalanceTextRole, empty for an entry without one). One-row
// changes reach views as row insertions, removals and data changes, so a view
// keeps its scroll position and selection; the balances of every row may change with one.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // AmountTextRole and BalanceTextRole are amounts as shown (shownAmount); the other roles give the stored texts.
    enum Role { TypeRole = Qt::UserRole + 1, AmountTextRole, NotesRole, DateRole, IsCashInRole, BalanceTextRole };

    using QAbstractListModel::QAbstractListModel;

    // `rows` is the list after `change`; `balances` are those of the profile's entries after it.
    void apply(const RowList& rows, ListChange change, const RunningBalances& balances = {});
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

    QString _balanceText(RowView row) const;

    RowList _rows;
    EntryColumns _columns;
    RunningBalances _balances;
};

} // namespace tilvex
