#pragma once

#include "action_result.h"
#include "record.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tilvex {

// The rules every writer of an entry follows (the entry form, the edit form):
// how an amount, notes and a date are read and checked, and the forms in which
// the ledger stores them. A refusal names the field it is about.
namespace entry_rules {

// The longest notes an entry takes, in UTF-16 code units (QString::size).
inline constexpr qsizetype MaxNotesLength = 1'000'000;
// What a new entry without notes stores.
inline constexpr char16_t NoNotes[] = u"No notes";

// An entry's fields in the forms the ledger stores.
struct Fields {
    QString type;
    double amount = 0;
    QString notes;
    QString date; // a timestamp text
};

// A new entry as the entry form takes it: the amount in the amount syntax, above
// zero, finite and kept to its last digit (digits a double cannot keep would be
// stored as another number); notes up to MaxNotesLength, empty ones stored as
// "No notes"; `when` written to the minute.
Expected<Fields, Refusal> newEntry(const QString& type, const QString& amount, const QString& notes,
                                   const QDateTime& when);
// An entry as the edit form rewrites it: any finite amount kept to its last digit
// (an edit may correct a sign), the notes as typed, and a date that reads as a
// timestamp text (one that did not would drop out of every period and report).
Expected<Fields, Refusal> editedEntry(const QString& type, const QString& amount, const QString& notes,
                                      const QString& date);

// The row the ledger's writes take: every column, in table order.
Row row(qint64 id, const Fields& fields, const QVariant& profileId);

} // namespace entry_rules

} // namespace tilvex
