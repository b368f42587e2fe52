/*
 * Presents the current entry rows to views and answers each role directly from the stored rows.
 * apply swaps in every new list and signals the matching model change, so a one-row change reaches
 * views as an insertion, removal or update rather than a reset. Each call replaces the balances,
 * and _balanceText looks them up per row. data() reads columns through _columns, which are found
 * again on insertion and replacement.
 */
#include "entry_list_model.h"

#include "amount_display.h"

#include <QStringList>

namespace tilvex {

void EntryListModel::apply(const RowList& rows, ListChange change, const RunningBalances& balances)
{
    _balances = balances;
    // For an insertion or update this is the row's index in the new list; for a removal, its index
    // in the old one.
    const int at = int(change.position);
    // One entry changed moves the balance of every entry dated after it.
    const auto balancesChanged = [this] {
        // An empty list has no rows to refresh, and index(-1) would be invalid.
        if (!_rows.isEmpty())
            emit dataChanged(index(0), index(int(_rows.size()) - 1), {BalanceTextRole, Qt::AccessibleTextRole});
    };
    switch (change.kind) {
    case ListChange::Kind::Inserted:
        // The begin call runs before _rows changes, so views still see the old row count during
        // it.
        beginInsertRows({}, at, at);
        _rows = rows;
        // Columns are found again only on insertion and replacement; removals and updates keep the
        // ones found before.
        _setColumns();
        endInsertRows();
        balancesChanged();
        return;
    case ListChange::Kind::Removed:
        beginRemoveRows({}, at, at);
        _rows = rows;
        endRemoveRows();
        balancesChanged();
        return;
    case ListChange::Kind::Updated:
        _rows = rows;
        // Only this row's roles are refreshed here; balancesChanged then refreshes the balance
        // roles of every row.
        emit dataChanged(index(at), index(at));
        balancesChanged();
        return;
    case ListChange::Kind::Replaced:
        break;
    }
    beginResetModel();
    _rows = rows;
    _setColumns();
    endResetModel();
}

void EntryListModel::_setColumns()
{
    _columns = EntryColumns(_rows);
}

QModelIndex EntryListModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only top-level rows in column 0 get an index, as a flat list needs; anything else gives an
    // invalid index.
    return row >= 0 && row < _rows.size() && column == 0 && !parent.isValid() ? createIndex(row, 0) : QModelIndex();
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    // checkIndex also rejects an index that belongs to another model or lies outside rowCount.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RowView row = _rows.view(index.row());
    switch (role) {
    case TypeRole:
        return row.at(_columns.type).toString();
    case AmountTextRole:
        return shownAmount(row.at(_columns.amount).toDouble());
    case Qt::DisplayRole:
    case NotesRole:
        return row.at(_columns.notes).toString(); // a row without notes gets an empty title
    case DateRole:
        return row.at(_columns.date).toString();
    case IsCashInRole:
        return row.at(_columns.type).equals(type_labels::CashIn);
    case BalanceTextRole:
        return _balanceText(row);
    case Qt::AccessibleTextRole: {
        // Type, amount, notes and date are joined with ", ", and the balance is appended only when
        // the row has one.
        QStringList spoken{_spokenType(row.at(_columns.type)), shownAmount(row.at(_columns.amount).toDouble()),
                           row.at(_columns.notes).toString(), row.at(_columns.date).toString()};
        if (const QString balance = _balanceText(row); !balance.isEmpty())
            spoken.append(tr("Balance %1", "the balance after the entry, as the amounts are shown").arg(balance));
        return spoken.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QString EntryListModel::_balanceText(RowView row) const
{
    // A row without a balance gives an empty text, which data() also uses to leave the balance out
    // of the spoken text.
    const std::optional<DecimalSum> balance = _balances.balanceAfter(row, _columns);
    return balance ? shownAmount(balance->text()) : QString();
}

QString EntryListModel::_spokenType(const ValueView& type)
{
    // Said in the installed language; other roles hand out the stored label, which code compares.
    if (type.equals(type_labels::CashIn))
        return tr("Cash In");
    if (type.equals(type_labels::CashOut))
        return tr("Cash Out");
    return type.toString();
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

} // namespace tilvex
