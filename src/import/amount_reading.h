#pragma once

#include "expected.h"

#include <QString>
#include <QStringView>

namespace tilvex::import {

enum class DecimalSeparator { Point, Comma };

// The most significant digits an amount may have, as the entry form takes them.
inline constexpr int MaxSignificantDigits = 15;

// The double nearest the decimal text, signed; a refusal is a text such as
// `the amount "abc" is not a number`. Takes grouping of thousands ("1,234.56",
// "1.234,56", "1 234,56", also with U+00A0 or U+202F, "1'234.56"), a sign before
// or after ("-12.50", "+12.50", "12.50-") or brackets ("(12.50)"), and a currency
// sign or a three-letter code before or after the number ("€ 12,50", "12.50 USD").
// An exponent ("1.5e3") is taken when the digits are not grouped. At most
// MaxSignificantDigits significant digits. Empty text is not a number.
Expected<double> readAmount(QStringView text, DecimalSeparator decimal);

// What `text` tells of the decimal separator of its column: the point, the comma,
// or nothing (no separator, or "1,234" / "1.234", which reads either way).
std::optional<DecimalSeparator> decimalEvidence(QStringView text);

} // namespace tilvex::import
