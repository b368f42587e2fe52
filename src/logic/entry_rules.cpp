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
    if (!value || !std::isfinite(*value) || (sign == Sign::AboveZero && *value <= 0) || !keepsItsDigits(text))
        return refused(QCoreApplication::translate("tilvex::EntryRules", "Enter a valid amount!"),
                       QStringLiteral("amount"));
    return *value;
}

Expected<QString, Refusal> checkNotes(const QString& notes)
{
    if (notes.size() <= MaxNotesLength)
        return notes;
    return refused(
        QCoreApplication::translate("tilvex::EntryRules", "Notes can hold up to %1 characters; these have %2.")
            .arg(QLocale().toString(MaxNotesLength), QLocale().toString(notes.size())),
        QStringLiteral("notes"));
}

} // namespace

Expected<Fields, Refusal> newEntry(const QString& type, const QString& amount, const QString& notes,
                                   const QDateTime& when)
{
    const auto value = readAmountText(amount, Sign::AboveZero);
    if (!value)
        return Unexpected(value.error());
    if (const auto checked = checkNotes(notes); !checked)
        return Unexpected(checked.error());
    return Fields{type, *value, notes.isEmpty() ? QString::fromUtf16(NoNotes) : notes, timestamp_text::write(when)};
}

Expected<Fields, Refusal> editedEntry(const QString& type, const QString& amount, const QString& notes,
                                      const QString& date)
{
    const auto value = readAmountText(amount, Sign::Any);
    if (!value)
        return Unexpected(value.error());
    if (const auto checked = checkNotes(notes); !checked)
        return Unexpected(checked.error());
    if (!timestamp_text::read(date))
        return refused(QCoreApplication::translate("tilvex::EntryRules", "Enter a valid date!"),
                       QStringLiteral("date"));
    return Fields{type, *value, notes, date};
}

Row row(qint64 id, const Fields& fields, const QVariant& profileId)
{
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
