/*
 * Turns what the entry and edit forms typed into stored `Fields`, or into a refusal that names its
 * field. Both forms check the amount and the notes through `readFields`. `newEntry` then fills
 * empty notes and writes the date from a `QDateTime`. `editedEntry` instead checks a typed date
 * text and keeps it as typed. `row()` lays the fields out as a ledger row.
 */
#include "entry_rules.h"

#include "amount_text.h"
#include "timestamp_text.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace tilvex::entry_rules {

namespace {

enum class Sign { AboveZero, Any };

Expected<double, Refusal> readAmountText(const QString& text, Sign sign)
{
    const std::optional<double> value = readAmount(text);
    // Refused when `readAmount` gives nothing, when the value is infinite or NaN, when it is not
    // above zero under `AboveZero`, or when `keepsItsDigits` fails. So "0" and "-5" pass only for
    // an edit.
    if (!value || !std::isfinite(*value) || (sign == Sign::AboveZero && *value <= 0) || !keepsItsDigits(text))
        return refused(QCoreApplication::translate("tilvex::EntryRules", "Enter a valid amount!"),
                       QStringLiteral("amount"));
    return *value;
}

// The type, the amount and the notes, as both forms read them; the date is each form's own.
Expected<Fields, Refusal> readFields(const QString& type, const QString& amount, Sign sign, const QString& notes)
{
    const auto value = readAmountText(amount, sign);
    if (!value)
        return Unexpected(value.error());
    // Counts UTF-16 units, so notes of exactly `MaxNotesLength` pass. The message shows the limit
    // and the actual count in the user's locale.
    if (notes.size() > MaxNotesLength)
        return refused(
            QCoreApplication::translate("tilvex::EntryRules", "Notes can hold up to %1 characters; these have %2.")
                .arg(QLocale().toString(MaxNotesLength), QLocale().toString(notes.size())),
            QStringLiteral("notes"));
    // The date is left empty for the caller to fill.
    return Fields{type, *value, notes, {}};
}

} // namespace

Expected<Fields, Refusal> newEntry(const QString& type, const QString& amount, const QString& notes,
                                   const QDateTime& when)
{
    auto fields = readFields(type, amount, Sign::AboveZero, notes);
    if (fields) {
        // Only new entries get the default; an edit may store empty notes.
        if (fields->notes.isEmpty())
            fields->notes = QString::fromUtf16(NoNotes);
        fields->date = timestamp_text::write(when);
    }
    return fields;
}

Expected<Fields, Refusal> editedEntry(const QString& type, const QString& amount, const QString& notes,
                                      const QString& date)
{
    auto fields = readFields(type, amount, Sign::Any, notes);
    if (!fields)
        return fields;
    // The date is only checked; the typed text is stored unchanged, not rewritten.
    if (!timestamp_text::read(date))
        return refused(QCoreApplication::translate("tilvex::EntryRules", "Enter a valid date!"),
                       QStringLiteral("date"));
    fields->date = date;
    return fields;
}

Row row(qint64 id, const Fields& fields, const QVariant& profileId)
{
    // `profileId` is passed through as the given variant.
    return Row::fromPairs({
        {"id", QVariant::fromValue(id)},
        {"type", fields.type},
        {"amount", fields.amount},
        {"notes", fields.notes},
        {"date", fields.date},
        {"profileId", profileId},
    });
}

} // namespace tilvex::entry_rules
