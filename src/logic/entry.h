#pragma once

#include "record.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace tilvex {

// Where an entry's columns stand in the rows of one query, found once by name
// and then read by index (-1 for a column the rows lack). Loops over many rows
// resolve them once per list.
struct EntryColumns {
    int id = -1;
    int type = -1;
    int amount = -1;
    int notes = -1;
    int date = -1;
    int profileId = -1;

    EntryColumns() = default;
    explicit EntryColumns(const RowList& rows);
    explicit EntryColumns(RowView row);
};

// One entry of the ledger, typed: its row as stored, read through its columns.
// Copies share the row's storage. An empty Entry stands for no entry.
class Entry {
public:
    Entry() = default;
    // A row of an entry query; its columns are found by name.
    Entry(Row row);
    Entry(Row row, const EntryColumns& columns)
        : _row(std::move(row))
        , _columns(columns)
    {
    }

    bool isEmpty() const { return _row.isEmpty(); }
    qint64 id() const { return _row.at(_columns.id).toInteger(); }
    // The stored type label ("Cash In", "Cash Out", or whatever another program wrote).
    QString type() const { return _row.at(_columns.type).toString(); }
    bool isCashIn() const { return _row.at(_columns.type).equals(type_labels::CashIn); }
    bool isCashOut() const { return _row.at(_columns.type).equals(type_labels::CashOut); }
    double amount() const { return _row.at(_columns.amount).toDouble(); }
    QString notes() const { return _row.at(_columns.notes).toString(); }
    // Notes that another program left NULL: an edit keeps them so.
    bool notesAreNull() const { return _row.at(_columns.notes).isNull(); }
    // The timestamp text as stored.
    QString date() const { return _row.at(_columns.date).toString(); }
    // The owning profile as stored (an integer id, or NULL).
    QVariant profileId() const { return _row.at(_columns.profileId).toVariant(); }
    // The row as the ledger holds it, for the lists and the ledger's steps.
    const Row& row() const { return _row; }

private:
    Row _row;
    EntryColumns _columns;
};

// One profile, as the selectors and the settings list it.
struct Profile {
    qint64 id = 0;
    QString name;

    // The profiles of a query result, in its order.
    static QList<Profile> listOf(const RowList& rows);
    // The profile of one row; nothing for a record with no id (a failed lookup).
    static std::optional<Profile> of(const Row& row);
};

} // namespace tilvex
