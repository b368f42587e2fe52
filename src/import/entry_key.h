#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

struct sqlite3_stmt;

namespace tilvex {

// The key under which entries are found alike: a 64-bit hash of an entry's
// type, amount, notes and date, the same whether the fields come from a file
// (as texts) or from the ledger (as SQLite columns). Missing notes count as
// empty ones. Deterministic across runs.
namespace entry_key {

// From the fields' UTF-8 bytes.
quint64 of(QByteArrayView type, double amount, QByteArrayView notes, QByteArrayView date);
quint64 ofTexts(const QString& type, double amount, const QString& notes, const QString& date);
// From the current row of `statement`: type, amount, notes and date from column `first` on (0-based).
quint64 ofColumns(sqlite3_stmt* statement, int first);
// The key of the entry together with its id, for a fingerprint of stored rows
// that is the sum of these (so the order of the rows does not matter).
quint64 withId(qint64 id, quint64 key);

} // namespace entry_key

} // namespace tilvex
