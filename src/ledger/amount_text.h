#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace tilvex {

// How amounts are written on screen: the shortest digits that read back as
// the same double, ".0" on whole numbers, exponent form at or above 1e21 and
// below 1e-6 (1e+21, 2.5e-7), and "Infinity", "-Infinity", "NaN".
QString amountText(double value);

// The same form for the finite decimal (-1)^negative × d.ddd × 10^exponent,
// where `digits` holds d, ddd without leading or trailing zeros (at least one digit).
QString amountText(bool negative, std::string_view digits, int exponent);

// (-1)^negative × d.ddd × 10^exponent (digits as for the form above; none is zero)
// rounded half away from zero to `decimals` decimals, in plain digits with a
// point: "0.30", "1262040.95", "-3.00"; a zero never carries a sign.
QString fixedAmountText(bool negative, std::string_view digits, int exponent, int decimals);
// The same for a decimal text: amountText's form, or any that readAmount takes
// (an exact sum's digits, 1e+21). Nothing for "Infinity", "NaN" and a text
// that is no decimal.
std::optional<QString> fixedAmountText(const QString& text, int decimals);

// Reads the amount syntax of the entry forms: after trimming white space at
// both ends, an optional sign and then "Infinity", "NaN", or a decimal number
// (digits with an optional point and digits, or a point and digits, then an
// optional exponent). Gives the nearest double, or nothing when the text does
// not follow the syntax.
std::optional<double> readAmount(const QString& text);

// Whether the double that readAmount gives for `text` is the decimal typed, to
// the last significant digit: false for more digits than a double keeps
// ("99999999999999999999" would become 1e20) and for a number too small to be
// anything but 0. True for texts that readAmount refuses or reads as Infinity
// or NaN, which the caller judges on their own.
bool keepsItsDigits(const QString& text);

} // namespace tilvex
