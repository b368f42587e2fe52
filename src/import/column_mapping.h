#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tilvex::import {

// Which field of a record feeds which field of an entry; -1 for none. Indexes are
// 0-based into the header. An amount column holds signed amounts (a negative one is
// a Cash Out) unless a type column names the type; Cash In and Cash Out columns
// (credit and debit, deposit and withdrawal, Haben and Soll) serve when there is no
// amount column.
struct ColumnMapping {
    int date = -1;
    QList<int> notes; // joined with " — " in this order
    int amount = -1;
    int cashIn = -1;
    int cashOut = -1;
    int type = -1;
    friend bool operator==(const ColumnMapping&, const ColumnMapping&) = default;
};

// The mapping that the header's names suggest, in English, German, French and
// Spanish; letter case, spaces, punctuation and a currency in brackets are ignored
// ("Betrag (€)" is an amount). A running "Balance" or "Saldo" column is never an
// amount. The notes come from the one column named as a description.
ColumnMapping guessMapping(const QStringList& header);

// The mapping of our own workbook's sheets: ID, Type, Amount, Notes, Date.
ColumnMapping ownWorkbookMapping();

// Why entries cannot be read with `mapping` ("No column of dates was found…",
// naming what was looked for); nothing when they can.
std::optional<QString> missingColumns(const ColumnMapping& mapping);

} // namespace tilvex::import
