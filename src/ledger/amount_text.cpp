#include "amount_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tilvex {

QString amountText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits and their decimal exponent, from the scientific form "d.ddde±x".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(scientific.substr(e + 1));

    return amountText(value < 0, digits, exponent);
}

QString amountText(bool negative, std::string_view digits, int exponent)
{
    std::string out;
    if (negative)
        out.push_back('-');
    const auto digitCount = qsizetype(digits.size());
    if (exponent >= 21 || exponent < -6) {
        out.push_back(digits[0]);
        if (digitCount > 1)
            out.append(".").append(digits.substr(1));
        out.append(exponent < 0 ? "e-" : "e+").append(std::to_string(std::abs(exponent)));
    } else if (exponent < 0) {
        out.append("0.").append(std::size_t(-exponent - 1), '0').append(digits);
    } else if (exponent + 1 >= digitCount) {
        out.append(digits).append(std::size_t(exponent + 1 - digitCount), '0').append(".0");
    } else {
        out.append(digits.substr(0, std::size_t(exponent) + 1))
            .append(".")
            .append(digits.substr(std::size_t(exponent) + 1));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

std::optional<double> readAmount(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    const auto isDigit = [&](qsizetype at) { return at < n && trimmed[at] >= u'0' && trimmed[at] <= u'9'; };

    bool negative = false;
    if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        negative = trimmed[i++] == u'-';
    const QStringView rest = QStringView(trimmed).mid(i);
    if (rest == u"Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (rest == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();

    // digits [. digits] | . digits, then an optional exponent.
    const qsizetype mantissaStart = i;
    qsizetype intDigits = 0, fracDigits = 0;
    while (isDigit(i)) {
        ++i;
        ++intDigits;
    }
    if (i < n && trimmed[i] == u'.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++fracDigits;
        }
    }
    if (intDigits == 0 && fracDigits == 0)
        return std::nullopt;
    if (i < n && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        ++i;
        if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
            ++i;
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            ++i;
    }
    if (i != n)
        return std::nullopt;

    // Only ASCII is left, so Latin-1 is exact; from_chars rounds to nearest.
    const QByteArray ascii = QStringView(trimmed).mid(mantissaStart).toLatin1();
    double value = 0;
    const auto result = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the nearest is infinity or zero.
        // The value is 0.ddd × 10^order with order = intDigits - leadingZeros + exponent.
        const qsizetype ePos = std::max(ascii.indexOf('e'), ascii.indexOf('E'));
        const QByteArray mantissa = ePos >= 0 ? ascii.left(ePos) : ascii;
        const QByteArray exponentText = ePos >= 0 ? ascii.mid(ePos + 1) : QByteArray("0");
        const bool negativeExponent = exponentText.startsWith('-');
        const qint64 exponentMagnitude = std::min<qint64>(
            exponentText.mid(exponentText.startsWith('-') || exponentText.startsWith('+') ? 1 : 0)
                .left(12)
                .toLongLong(),
            std::numeric_limits<qint32>::max());
        const QByteArray digitsOnly = QByteArray(mantissa).replace('.', QByteArray());
        qsizetype leadingZeros = 0;
        while (leadingZeros < digitsOnly.size() && digitsOnly[leadingZeros] == '0')
            ++leadingZeros;
        const qint64 order = qint64(intDigits) - leadingZeros
                             + (negativeExponent ? -exponentMagnitude : exponentMagnitude);
        value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc() || result.ptr != ascii.constData() + ascii.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

namespace {

// A decimal as its significant digits (no leading or trailing zeros; none for
// zero) and the power of ten of the first of them.
struct Significant {
    std::string digits;
    long long exponent = 0;
    bool operator==(const Significant&) const = default;
};

// `number` without a sign, as readAmount accepts it or std::to_chars writes it.
Significant significantOf(std::string_view number)
{
    const std::size_t e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view text = number.substr(e + 1);
        const bool negative = !text.empty() && text.front() == '-';
        if (!text.empty() && (text.front() == '-' || text.front() == '+'))
            text.remove_prefix(1);
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), exponent);
        // Far beyond any double: the digits then never match a finite one.
        if (parsed.ec == std::errc::result_out_of_range)
            exponent = std::numeric_limits<long long>::max() / 2;
        if (negative)
            exponent = -exponent;
    }
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const auto whole = static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    std::string digits;
    for (const char c : mantissa)
        if (c != '.')
            digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits.substr(first), whole - static_cast<long long>(first) - 1 + exponent};
}

// A text readAmount takes as a finite number: that number, and its sign and digits as typed.
struct TypedAmount {
    double value;
    bool negative;
    Significant exact;
};

std::optional<TypedAmount> typedAmount(const QString& text)
{
    const std::optional<double> value = readAmount(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    QStringView typed = QStringView(text).trimmed();
    const bool negative = typed.startsWith(u'-');
    if (negative || typed.startsWith(u'+'))
        typed = typed.mid(1);
    const QByteArray ascii = typed.toLatin1(); // readAmount took it: ASCII only
    return TypedAmount{*value, negative, significantOf({ascii.constData(), std::size_t(ascii.size())})};
}

} // namespace

QString fixedAmountText(bool negative, std::string_view digits, int exponent, int decimals)
{
    // The digit at a power of ten, '0' beyond the given ones.
    const auto digitAt = [&](int power) {
        const long long at = static_cast<long long>(exponent) - power;
        return at >= 0 && at < static_cast<long long>(digits.size()) ? digits[std::size_t(at)] : '0';
    };
    // The digits of |value| × 10^decimals from the units up, then rounded on the first dropped digit.
    std::string kept;
    for (int power = std::max(exponent, 0); power >= -decimals; --power)
        kept.push_back(digitAt(power));
    if (digitAt(-decimals - 1) >= '5') {
        std::size_t at = kept.size();
        while (at > 0 && kept[at - 1] == '9')
            kept[--at] = '0';
        if (at == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[at - 1];
    }
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !zero ? "-" : "";
    out.append(kept, 0, kept.size() - std::size_t(decimals));
    if (decimals > 0)
        out.append(".").append(kept, kept.size() - std::size_t(decimals), std::string::npos);
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

std::optional<QString> fixedAmountText(const QString& text, int decimals)
{
    const std::optional<TypedAmount> typed = typedAmount(text);
    if (!typed)
        return std::nullopt;
    // Beyond an int's powers no double reaches; such a text reads as Infinity or 0 above.
    return fixedAmountText(typed->negative, typed->exact.digits, int(typed->exact.exponent), decimals);
}

bool keepsItsDigits(const QString& text)
{
    const std::optional<TypedAmount> typed = typedAmount(text);
    if (!typed)
        return true;
    // The shortest digits that read back as the double.
    std::array<char, 32> shortest{};
    const auto written = std::to_chars(shortest.data(), shortest.data() + shortest.size(), std::fabs(typed->value),
                                       std::chars_format::scientific);
    return typed->exact == significantOf({shortest.data(), written.ptr});
}

} // namespace tilvex
