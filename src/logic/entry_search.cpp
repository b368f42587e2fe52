/*
 * Matches a trimmed search text against a row's notes, then against its amount. The constructor
 * works out two things once: a lower-case byte copy when the text is all ASCII, and whether every
 * character could occur in an amount's text. `finds` compares bytes when both the text and the
 * notes are ASCII, and otherwise falls back to a case-insensitive `QString` search. It tries the
 * amount only when the text may be one. `rowsFound` looks the columns up once and applies `finds`
 * to each row.
 */
#include "entry_search.h"

#include "amount_text.h"

#include <algorithm>

namespace tilvex {

namespace {

char lowerAscii(char c)
{
    // Only A–Z are shifted. Every other byte, including those of UTF-8 sequences, stays as it is.
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// `lowerNeedle` (lower case ASCII) in `text` (ASCII), ignoring letter case.
bool containsAscii(std::string_view text, std::string_view lowerNeedle)
{
    // Only the text side is lowered, since the needle is lower case already.
    return std::search(text.begin(), text.end(), lowerNeedle.begin(), lowerNeedle.end(),
                       [](char a, char b) { return lowerAscii(a) == b; })
           != text.end();
}

} // namespace

EntrySearch::EntrySearch(const QString& text)
    : _needle(text.trimmed())
{
    if (_needle.isEmpty())
        return;
    const QByteArray utf8 = _needle.toUtf8();
    const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
    // A non-ASCII needle leaves `_asciiLower` empty, which sends every row down the `QString`
    // path.
    if (isAscii(bytes)) {
        _asciiLower.resize(bytes.size());
        std::transform(bytes.begin(), bytes.end(), _asciiLower.begin(), lowerAscii);
    }
    // Amount texts hold digits, a point, a sign, an exponent, or "Infinity" and "NaN".
    static const QString AmountCharacters = QStringLiteral("0123456789.-+eInfinityNa");
    // Each character must occur in the set. "12.5" passes, while "rent" does not, because 'r' is
    // absent.
    _mayBeAmount = std::all_of(_needle.begin(), _needle.end(), [](QChar c) { return AmountCharacters.contains(c); });
}

bool EntrySearch::finds(RowView row, int notesColumn, int amountColumn) const
{
    if (_needle.isEmpty())
        return true;
    const ValueView notes = row.at(notesColumn);
    // Notes that are not text skip straight to the amount test.
    if (notes.isText()) {
        const std::string_view text = notes.utf8();
        // Most notes are plain ASCII: compared byte by byte, without a QString per row.
        if (!_asciiLower.empty() && isAscii(text)) {
            if (containsAscii(text, _asciiLower))
                return true;
        } else if (notes.toString().contains(_needle, Qt::CaseInsensitive)) {
            return true;
        }
    }
    // The amount is written as the screen writes it and compared ignoring case, so "nan" finds
    // "NaN".
    return _mayBeAmount && amountText(row.at(amountColumn).toDouble()).contains(_needle, Qt::CaseInsensitive);
}

RowList EntrySearch::rowsFound(const RowList& rows) const
{
    // An empty needle returns the list given, with no per-row work.
    if (_needle.isEmpty())
        return rows;
    const int notes = rows.column("notes");
    const int amount = rows.column("amount");
    return rows.filtered([&](RowView row) { return finds(row, notes, amount); });
}

} // namespace tilvex
