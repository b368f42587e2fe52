/*
 * Turns amount texts from bank exports into doubles, and judges which decimal separator a column
 * uses. readAmount peels signs, brackets and currency markers off both ends. It then copies the
 * digits, a '.' and an optional exponent into an ASCII string while it checks the thousands
 * grouping and counts significant digits, and std::from_chars reads that string. decimalEvidence
 * looks only at how many points and commas one text holds and where they stand.
 */
#include "amount_reading.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <string>

namespace tilvex::import {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("tilvex::import::AmountReading", text);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isMinus(QChar c)
{
    // U+2212 is the typographic minus sign.
    return c == u'-' || c == u'\u2212';
}

// Spaces that group thousands, or stand between a number and its currency.
bool isSpace(QChar c)
{
    // Covers no-break, narrow no-break and thin spaces besides the plain space and the tab.
    return c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\t' || c == u'\u2009';
}

QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && isSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSpace(text.back()))
        text.chop(1);
    return text;
}

// A currency sign, or a code of three letters set apart from the digits.
qsizetype leadingCurrency(QStringView text)
{
    if (!text.isEmpty() && text.front().category() == QChar::Symbol_Currency)
        return 1;
    // A code counts only when a non-letter follows it: "USD 5" and "USD5" lose "USD", but "Total
    // 5" keeps its word.
    if (text.size() > 3 && isAsciiLetter(text[0]) && isAsciiLetter(text[1]) && isAsciiLetter(text[2])
        && !isAsciiLetter(text[3]))
        return 3;
    return 0;
}

qsizetype trailingCurrency(QStringView text)
{
    const qsizetype n = text.size();
    if (n > 0 && text.back().category() == QChar::Symbol_Currency)
        return 1;
    if (n > 3 && isAsciiLetter(text[n - 1]) && isAsciiLetter(text[n - 2]) && isAsciiLetter(text[n - 3])
        && !isAsciiLetter(text[n - 4]))
        return 3;
    return 0;
}

bool isGroupSeparator(QChar c, DecimalSeparator decimal)
{
    // The separator that is not the decimal one also groups: a comma when the point is decimal, a
    // point when the comma is.
    return isSpace(c) || c == u'\'' || c == u'\u2019' || c == (decimal == DecimalSeparator::Point ? u',' : u'.');
}

} // namespace

Expected<double> readAmount(QStringView text, DecimalSeparator decimal)
{
    const auto notANumber = [&] { return Unexpected(tr("the amount \"%1\" is not a number").arg(text.toString())); };
    QStringView rest = trimmed(text);

    // Signs, brackets and currencies around the number, in any order, one sign at most.
    bool negative = false;
    int signs = 0;
    // Passes repeat while any step peels something, so the order does not matter. Example: "€
    // -12,50" loses "€" in the first pass and "-" in the second, giving negative "12,50" with one
    // sign.
    for (bool peeled = true; peeled && !rest.isEmpty();) {
        peeled = false;
        if (rest.size() >= 2 && rest.front() == u'(' && rest.back() == u')') {
            rest = trimmed(rest.sliced(1, rest.size() - 2));
            negative = true;
            ++signs;
            peeled = true;
        }
        if (!rest.isEmpty() && (rest.front() == u'+' || isMinus(rest.front()))) {
            negative = rest.front() != u'+';
            rest = trimmed(rest.sliced(1));
            ++signs;
            peeled = true;
        }
        if (!rest.isEmpty() && (rest.back() == u'+' || isMinus(rest.back()))) {
            negative = rest.back() != u'+';
            rest = trimmed(rest.first(rest.size() - 1));
            ++signs;
            peeled = true;
        }
        if (const qsizetype n = leadingCurrency(rest)) {
            rest = trimmed(rest.sliced(n));
            peeled = true;
        }
        if (const qsizetype n = trailingCurrency(rest)) {
            rest = trimmed(rest.first(rest.size() - n));
            peeled = true;
        }
    }
    // Brackets count as a sign, so "(-5)" and "-5-" are refused.
    if (signs > 1 || rest.isEmpty())
        return notANumber();

    // digits with groups of three, then the decimal separator and digits, or an exponent.
    const QChar point = decimal == DecimalSeparator::Point ? u'.' : u',';
    std::string ascii;
    ascii.reserve(std::size_t(rest.size()) + 1);
    qsizetype i = 0;
    const qsizetype n = rest.size();
    qsizetype groupDigits = 0;
    QChar groupSeparator;
    bool grouped = false;
    // Stops at the first character that is neither a digit nor a group separator; the decimal
    // point or an exponent is checked from there.
    while (i < n) {
        const QChar c = rest[i];
        if (isDigit(c)) {
            ascii.push_back(char(c.unicode()));
            ++groupDigits;
        } else if (isGroupSeparator(c, decimal)) {
            // The first group has one to three digits, every later one three, all apart by the same sign.
            if (groupDigits == 0 || groupDigits > 3 || (grouped && (groupDigits != 3 || c != groupSeparator)))
                return notANumber();
            grouped = true;
            groupSeparator = c;
            groupDigits = 0;
        } else {
            break;
        }
        ++i;
    }
    // The last group before the decimal part or the end must hold three digits.
    if (grouped && groupDigits != 3)
        return notANumber();
    // Digits after the point alone suffice: ".5" reads as 0.5.
    bool anyDigit = !ascii.empty();
    if (i < n && rest[i] == point) {
        ascii.push_back('.');
        ++i;
        while (i < n && isDigit(rest[i])) {
            ascii.push_back(char(rest[i++].unicode()));
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return notANumber();
    const std::size_t mantissaEnd = ascii.size();
    if (!grouped && i < n && (rest[i] == u'e' || rest[i] == u'E')) {
        ascii.push_back('e');
        ++i;
        if (i < n && (rest[i] == u'+' || isMinus(rest[i])))
            ascii.push_back(rest[i++] == u'+' ? '+' : '-');
        const qsizetype exponentStart = i;
        // At most six exponent digits are copied; a seventh stays unread and fails the end check,
        // so "1e1234567" is not a number.
        while (i < n && isDigit(rest[i]) && i - exponentStart < 6)
            ascii.push_back(char(rest[i++].unicode()));
        if (i == exponentStart)
            return notANumber();
    }
    if (i != n)
        return notANumber();

    const std::string_view mantissa(ascii.data(), mantissaEnd);
    // Leading and trailing zeros and the point are not significant: "0012.3400" leaves "12.34",
    // which is 4 digits. All zeros ("0.00") skips the check, and exponent digits are never
    // counted.
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first != std::string_view::npos) {
        const std::size_t last = mantissa.find_last_not_of("0.");
        std::size_t significant = last - first + 1;
        if (mantissa.substr(first, significant).find('.') != std::string_view::npos)
            --significant;
        if (significant > std::size_t(MaxSignificantDigits))
            return Unexpected(tr("the amount \"%1\" has more than %2 significant digits")
                                  .arg(text.toString())
                                  .arg(MaxSignificantDigits));
    }
    double value = 0;
    const auto parsed = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Out of range means either too small or too large. The ASCII copy always writes '-' for
    // either minus sign, so "e-" finds a negative exponent: "1e-999999" gives 0.
    if (parsed.ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        // Too small for anything but zero is zero; too large is refused.
        if (ascii.find("e-") != std::string::npos)
            return 0.0;
        return Unexpected(tr("the amount \"%1\" is too large").arg(text.toString()));
    }
    if (parsed.ec != std::errc() || parsed.ptr != ascii.data() + ascii.size())
        return notANumber();
    // Keeps a negative zero out: "-0.00" gives 0.
    return negative && value != 0 ? -value : value;
}

std::optional<DecimalSeparator> decimalEvidence(QStringView text)
{
    qsizetype points = 0, commas = 0, lastPoint = -1, lastComma = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'.') {
            ++points;
            lastPoint = i;
        } else if (text[i] == u',') {
            ++commas;
            lastComma = i;
        }
    }
    // With both present the later one is the decimal: "1.234,56" gives Comma.
    if (points > 0 && commas > 0)
        return lastPoint > lastComma ? DecimalSeparator::Point : DecimalSeparator::Comma;
    if (points + commas == 0)
        return std::nullopt;
    const bool point = points > 0;
    if (points + commas > 1) // repeated: it groups thousands, so the other one is the decimal
        return point ? DecimalSeparator::Comma : DecimalSeparator::Point;
    const qsizetype at = point ? lastPoint : lastComma;
    qsizetype digitsAfter = 0;
    while (at + 1 + digitsAfter < text.size() && isDigit(text[at + 1 + digitsAfter]))
        ++digitsAfter;
    // A single separator followed by exactly three digits reads either way: "1,234" gives nothing,
    // "12,5" and "1,2345" give Comma. Digits are counted only up to the first non-digit.
    if (digitsAfter == 3)
        return std::nullopt;
    return point ? DecimalSeparator::Point : DecimalSeparator::Comma;
}

} // namespace tilvex::import
