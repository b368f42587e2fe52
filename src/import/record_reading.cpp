#include "record_reading.h"

#include "record.h"

#include <QCoreApplication>

#include <cmath>

namespace tilvex::import {

namespace {

// The context lupdate files this namespace's free tr() calls under, so that they find their translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("tilvex::import", text);
}

// What a type column says: true for money in, false for money out, nothing when
// it names neither (a bank's "Card payment"): the sign of the amount then decides.
std::optional<bool> cashInNamed(QStringView text)
{
    static const QStringList In = {QStringLiteral("Cash In"),    QStringLiteral("In"),      QStringLiteral("Credit"),
                                   QStringLiteral("CR"),         QStringLiteral("Deposit"), QStringLiteral("Haben"),
                                   QStringLiteral("Gutschrift"), QStringLiteral("Crédit"),  QStringLiteral("Abono"),
                                   QStringLiteral("Ingreso")};
    static const QStringList Out = {
        QStringLiteral("Cash Out"),   QStringLiteral("Out"),  QStringLiteral("Debit"),       QStringLiteral("DR"),
        QStringLiteral("Withdrawal"), QStringLiteral("Soll"), QStringLiteral("Lastschrift"), QStringLiteral("Débit"),
        QStringLiteral("Cargo"),      QStringLiteral("Gasto")};
    text = text.trimmed();
    const auto names = [&](const QStringList& list) {
        return std::any_of(list.cbegin(), list.cend(),
                           [&](const QString& name) { return text.compare(name, Qt::CaseInsensitive) == 0; });
    };
    if (names(In))
        return true;
    if (names(Out))
        return false;
    return std::nullopt;
}

// The ledger's own labels, to compare a type column with without making a text of them.
constexpr QLatin1StringView CashInLabel(type_labels::CashIn.data(), qsizetype(type_labels::CashIn.size()));
constexpr QLatin1StringView CashOutLabel(type_labels::CashOut.data(), qsizetype(type_labels::CashOut.size()));

struct SignedAmount {
    double value = 0; // above zero
    bool cashIn = true;
};

Expected<SignedAmount> amountOf(const SourceRecord& record, const ReadSettings& settings)
{
    const ColumnMapping& mapping = settings.mapping;
    const auto field = [&](int column) {
        return column >= 0 && column < record.fields.size() ? QStringView(record.fields[column]).trimmed()
                                                            : QStringView();
    };
    const auto read = [&](QStringView text) -> Expected<double> {
        const auto value = readAmount(text, settings.formats.decimal);
        if (value && *value == 0)
            return Unexpected(tr("the amount \"%1\" is zero").arg(text.toString()));
        return value;
    };

    if (mapping.amount >= 0 && !field(mapping.amount).isEmpty()) {
        const auto value = read(field(mapping.amount));
        if (!value)
            return Unexpected(value.error());
        // A bank's "Debit" or "Credit" says which way the money went, whatever sign is
        // written beside it ("Debit", "-12.50" is money out). The ledger's own labels keep
        // the ledger's meaning, where a Cash Out of -5 adds 5 to the balance: an amount
        // below zero under them turns them round, as their total does. Without a type
        // the sign is the type.
        const QStringView typeText = field(mapping.type);
        // An empty type (or no type column) names nothing.
        const std::optional<bool> named = typeText.isEmpty() ? std::nullopt : cashInNamed(typeText);
        const bool ledgerLabel = named && (typeText == CashInLabel || typeText == CashOutLabel);
        const bool cashIn = named && !ledgerLabel ? *named : named.value_or(true) == (*value > 0);
        return SignedAmount{std::fabs(*value), cashIn};
    }

    // Separate columns: the column is the type, whatever sign it writes.
    std::optional<SignedAmount> found;
    QString zero;
    for (const auto& [column, cashIn] : {std::pair{mapping.cashIn, true}, {mapping.cashOut, false}}) {
        const QStringView text = field(column);
        if (text.isEmpty())
            continue;
        const auto value = readAmount(text, settings.formats.decimal);
        if (!value)
            return Unexpected(value.error());
        if (*value == 0) {
            zero = text.toString();
            continue;
        }
        if (found)
            return Unexpected(tr("both the Cash In and the Cash Out column hold an amount"));
        found = SignedAmount{std::fabs(*value), cashIn};
    }
    if (found)
        return *found;
    if (!zero.isEmpty())
        return Unexpected(tr("the amount \"%1\" is zero").arg(zero));
    return Unexpected(tr("there is no amount"));
}

} // namespace

Expected<entry_rules::Fields> readEntry(const SourceRecord& record, const ReadSettings& settings, int headerFields)
{
    const auto refused = [&](const QString& why) { return Unexpected(tr("Line %1: %2").arg(record.line).arg(why)); };
    if (record.fields.size() != headerFields)
        return refused(
            tr("the record has %1 fields where the header has %2").arg(record.fields.size()).arg(headerFields));

    const ColumnMapping& mapping = settings.mapping;
    if (mapping.date < 0 || mapping.date >= headerFields)
        return refused(tr("no column of dates is chosen"));
    const QStringView dateText = QStringView(record.fields[mapping.date]).trimmed();
    if (dateText.isEmpty())
        return refused(tr("the date is empty"));
    auto date = readDate(dateText, settings.formats.date);
    if (!date)
        return refused(
            tr("the date \"%1\" does not read as %2").arg(dateText.toString(), dateFormatName(settings.formats.date)));

    const auto amount = amountOf(record, settings);
    if (!amount)
        return refused(amount.error());

    QString notes;
    for (const int column : mapping.notes) {
        if (column < 0 || column >= headerFields)
            continue;
        const QString& field = record.fields[column];
        const QStringView text = QStringView(field).trimmed();
        if (text.isEmpty())
            continue;
        if (notes.isEmpty() && text.size() == field.size()) {
            notes = field; // shared, not copied
            continue;
        }
        if (!notes.isEmpty())
            notes += u" — ";
        notes += text;
    }
    if (notes.size() > entry_rules::MaxNotesLength)
        return refused(tr("the notes are longer than %1 characters").arg(entry_rules::MaxNotesLength));
    if (notes.isEmpty())
        notes = QString::fromUtf16(entry_rules::NoNotes);

    // Made once: every entry shares them.
    static const QString CashIn = type_labels::text(type_labels::CashIn);
    static const QString CashOut = type_labels::text(type_labels::CashOut);
    return entry_rules::Fields{amount->cashIn ? CashIn : CashOut, amount->value, std::move(notes), std::move(*date)};
}

} // namespace tilvex::import
