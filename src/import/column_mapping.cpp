/*
 * Guesses which columns of an imported table hold the date, amount, cash in, cash out, type and
 * notes. Each header name is normalized and looked up in fixed lists of names in several
 * languages. guessMapping assigns the fields in a fixed order, each to the best-ranked column
 * still free, so no column serves two fields. ownWorkbookMapping gives fixed indexes, and
 * missingColumns explains, in translated text, a mapping that lacks dates or amounts.
 */
#include "column_mapping.h"

#include <QCoreApplication>

#include <array>
#include <string_view>

namespace tilvex::import {

namespace {

using Names = std::initializer_list<std::u16string_view>;

// Header names as normalize() leaves them, the more telling ones first.
constexpr Names DateNames = {u"date",
                             u"datum",
                             u"buchungstag",
                             u"buchungsdatum",
                             u"fecha",
                             u"transactiondate",
                             u"bookingdate",
                             u"posteddate",
                             u"postingdate",
                             u"dateoperation",
                             u"fechaoperacion",
                             u"datedoperation",
                             u"transaktionsdatum",
                             u"valuta",
                             u"valutadatum",
                             u"wertstellung",
                             u"valuedate",
                             u"fechavalor",
                             u"datevaleur",
                             u"datedevaleur"};
// Neither "balance" nor "saldo" is in this list, so a running-balance column never matches as an
// amount.
constexpr Names AmountNames = {u"amount", u"betrag", u"montant", u"importe", u"umsatz", u"transactionamount",
                               u"summe",  u"sum",    u"monto",   u"cantidad"};
constexpr Names NotesNames = {
    u"description",  u"verwendungszweck", u"libelle",     u"concepto",     u"notes",     u"note", u"memo",
    u"buchungstext", u"beschreibung",     u"descripcion", u"details",      u"narrative", u"text", u"payee",
    u"empfanger",    u"libelleoperation", u"descriptif",  u"observaciones"};
constexpr Names CashInNames = {u"credit",  u"deposit",  u"deposits", u"haben",    u"gutschrift", u"credito",
                               u"abono",   u"ingreso",  u"ingresos", u"moneyin",  u"paidin",     u"cashin",
                               u"recette", u"recettes", u"einnahme", u"einnahmen"};
constexpr Names CashOutNames = {u"debit",   u"withdrawal", u"withdrawals", u"soll",    u"lastschrift", u"belastung",
                                u"debito",  u"cargo",      u"gasto",       u"gastos",  u"moneyout",    u"paidout",
                                u"cashout", u"depense",    u"depenses",    u"ausgabe", u"ausgaben"};
constexpr Names TypeNames = {u"type", u"typ", u"tipo", u"transactiontype", u"buchungsart"};

// Currency codes that a header may carry after its name ("Betrag EUR", "Amount in USD").
constexpr std::array<std::u16string_view, 12> CurrencyCodes = {u"eur", u"usd", u"gbp", u"chf", u"jpy", u"cad",
                                                               u"aud", u"sek", u"nok", u"dkk", u"pln", u"czk"};

// Letters and digits only, case-folded, without accents and without anything in brackets.
QString normalize(const QString& name)
{
    // Decomposition splits an accented letter into its base letter and a combining mark. The mark
    // is not a letter or number, so the filter below drops it: "Libellé" becomes "libelle".
    const QString decomposed = name.normalized(QString::NormalizationForm_D).toCaseFolded();
    QString out;
    out.reserve(decomposed.size());
    // Counts open brackets so that everything inside them, nested or not, is dropped. An unclosed
    // "(" drops the rest of the name: "Betrag (€)" becomes "betrag".
    int depth = 0;
    for (const QChar c : decomposed) {
        if (c == u'(' || c == u'[')
            ++depth;
        else if ((c == u')' || c == u']') && depth > 0)
            --depth;
        else if (depth == 0 && c.isLetterOrNumber())
            out += c;
    }
    // A code is cut only from a longer name, and then a trailing "in" when more than two letters
    // remain. Example: "Amount in USD" becomes "amountinusd", then "amountin", then "amount". Only
    // the first matching code is cut.
    for (const std::u16string_view code : CurrencyCodes) {
        const QStringView codeView(code.data(), qsizetype(code.size()));
        if (out.size() > codeView.size() && out.endsWith(codeView)) {
            out.chop(codeView.size());
            if (out.size() > 2 && out.endsWith(u"in"))
                out.chop(2);
            break;
        }
    }
    return out;
}

// The rank of `name` in `names` (lower is better), or -1.
int rankIn(const QString& name, Names names)
{
    int rank = 0;
    for (const std::u16string_view candidate : names) {
        if (QStringView(candidate.data(), qsizetype(candidate.size())) == name)
            return rank;
        ++rank;
    }
    return -1;
}

// The leftmost column of the best rank in `names` that is not taken yet, or -1.
int bestColumn(const QStringList& normalized, Names names, const QList<int>& taken)
{
    int best = -1;
    int bestRank = 0;
    for (int column = 0; column < normalized.size(); ++column) {
        if (taken.contains(column))
            continue;
        const int rank = rankIn(normalized[column], names);
        // A strict comparison keeps the leftmost column when two columns share a rank.
        if (rank >= 0 && (best < 0 || rank < bestRank)) {
            best = column;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace

ColumnMapping guessMapping(const QStringList& header)
{
    QStringList normalized;
    normalized.reserve(header.size());
    for (const QString& name : header)
        normalized.append(normalize(name));

    ColumnMapping mapping;
    QList<int> taken;
    // The order of the picks below sets priority: a column taken by an earlier field is skipped by
    // every later one.
    const auto pick = [&](Names names) {
        const int column = bestColumn(normalized, names, taken);
        if (column >= 0)
            taken.append(column);
        return column;
    };
    mapping.date = pick(DateNames);
    mapping.amount = pick(AmountNames);
    mapping.cashIn = pick(CashInNames);
    mapping.cashOut = pick(CashOutNames);
    mapping.type = pick(TypeNames);
    // Only one notes column is guessed, the best-ranked one.
    if (const int notes = pick(NotesNames); notes >= 0)
        mapping.notes.append(notes);
    return mapping;
}

ColumnMapping ownWorkbookMapping()
{
    // Aggregate order is date, notes, amount, cashIn, cashOut, type. This gives Date 4, Notes 3,
    // Amount 2 and Type 1, leaving column 0 (ID) unmapped.
    return ColumnMapping{4, {3}, 2, -1, -1, 1};
}

std::optional<QString> missingColumns(const ColumnMapping& mapping)
{
    const bool noDates = mapping.date < 0;
    // Either a cash-in or a cash-out column alone is enough for amounts.
    const bool noAmounts = mapping.amount < 0 && mapping.cashIn < 0 && mapping.cashOut < 0;
    const char* context = "tilvex::import::ColumnMapping";
    // Both lacks are tested first, so each case gets exactly one message.
    if (noDates && noAmounts)
        return QCoreApplication::translate(context,
                                           "No column of dates or of amounts was found: looked for dates under "
                                           "Date, Datum, Buchungstag, Valuta or Fecha, and for amounts under Amount, "
                                           "Betrag, Montant or Importe, or Debit and Credit, Soll and Haben, "
                                           "Withdrawal and Deposit.");
    if (noDates)
        return QCoreApplication::translate(context,
                                           "No column of dates was found: looked for a column named Date, Datum, "
                                           "Buchungstag, Valuta or Fecha.");
    if (noAmounts)
        return QCoreApplication::translate(context,
                                           "No column of amounts was found: looked for a column named Amount, "
                                           "Betrag, Montant or Importe, or for Debit and Credit, Soll and Haben, "
                                           "Withdrawal and Deposit.");
    return std::nullopt;
}

} // namespace tilvex::import
