/*
 * Keeps the amounts added and removed so that their total can be read back exactly. _add puts each
 * amount into one of three places: a count of NaNs or infinities, one hundredths integer, or
 * integer digits filed under their power of ten. _combine merges these buckets between sums.
 * _exact carries every term into one decimal digit string, and value, text and fixedText all
 * format from it. Once any NaN or infinity is counted, they follow floating-point results instead.
 */
#include "decimal_sum.h"

#include "amount_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tilvex {

void DecimalSum::_add(double amount, int sign)
{
    if (std::isnan(amount)) {
        // Non-finite amounts are counted rather than summed, so remove() can take them out again.
        _nans += sign;
        return;
    }
    if (std::isinf(amount)) {
        (amount > 0 ? _positiveInfinities : _negativeInfinities) += sign;
        return;
    }
    // Below 2^45 a double's spacing is under 0.01, so when some hundredths read
    // back as the amount they are its shortest decimal text as well.
    if (std::fabs(amount) < 1e13) {
        // Example: 12.34 gives 1234 hundredths, since 1234 / 100 reads back as 12.34. 0.125 gives
        // 12.5, which rounds to 12; 0.12 fails the check, so 0.125 falls through to the digit
        // path.
        const double hundredths = std::nearbyint(amount * 100);
        if (hundredths / 100 == amount) {
            _hundredths += sign * Wide(static_cast<long long>(hundredths));
            return;
        }
    }
    // The shortest round-trip digits, from the scientific form "d.ddde±x".
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::scientific);
    const std::string_view scientific(buffer, std::size_t(written.ptr - buffer));
    const std::size_t e = scientific.find('e');
    Wide digits = 0;
    int digitCount = 0;
    // Collects every digit before the 'e', skipping the sign and the decimal point. Example: 0.125
    // is written "1.25e-01", giving digits 125, a count of 3 and exponent -1, so 125 is stored
    // under exponent -3.
    for (const char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');
            ++digitCount;
        }
    }
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(e + 1);
    // from_chars does not accept a leading '+', so it is stepped over; a '-' is read as part of
    // the number.
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0), exponentText.data() + exponentText.size(),
                    exponent);
    // The '-' was dropped with the other non-digits, so the sign goes back on here.
    if (amount < 0)
        digits = -digits;
    _byExponent[exponent - (digitCount - 1)] += sign * digits;
}

DecimalSum DecimalSum::minus(const DecimalSum& other) const
{
    DecimalSum difference = *this;
    return difference._combine(other, -1);
}

DecimalSum& DecimalSum::_combine(const DecimalSum& other, int sign)
{
    _hundredths += sign * other._hundredths;
    for (const auto& [exponent, digits] : other._byExponent)
        _byExponent[exponent] += sign * digits;
    // Subtracting +inf adds -inf, and the other way round.
    _positiveInfinities += sign > 0 ? other._positiveInfinities : other._negativeInfinities;
    _negativeInfinities += sign > 0 ? other._negativeInfinities : other._positiveInfinities;
    // NaN counts always add, since subtracting a NaN still gives NaN.
    _nans += other._nans;
    return *this;
}

double DecimalSum::_floatingNonFinite() const
{
    // Both infinities present stands for inf − inf, which is NaN in floating point.
    if (_nans != 0 || (_positiveInfinities != 0 && _negativeInfinities != 0))
        return std::numeric_limits<double>::quiet_NaN();
    return _positiveInfinities != 0 ? std::numeric_limits<double>::infinity()
                                    : -std::numeric_limits<double>::infinity();
}

DecimalSum::Decimal DecimalSum::_exact() const
{
    std::map<int, Wide> terms = _byExponent;
    // Hundredths are digits × 10^-2, so they join that exponent's term.
    terms[-2] += _hundredths;
    // Writes the digits of sign × Σ terms, least significant first, carrying
    // with floor division. A negative sum never stops carrying -1 (…999 in
    // ten's complement); then the caller expands the negated terms instead.
    const auto expand = [&terms](int sign, std::string& lowFirst) {
        lowFirst.clear();
        const int highest = terms.rbegin()->first;
        auto term = terms.begin();
        Wide carry = 0;
        // Walks every power from the lowest term upward, including powers without a term, until it
        // is past the highest term and the carry has settled.
        for (int power = terms.begin()->first;; ++power) {
            Wide value = carry;
            if (term != terms.end() && term->first == power)
                value += sign * (term++)->second;
            Wide digit = value % 10;
            carry = value / 10;
            // C++ division truncates towards zero; this turns it into floor division so each digit
            // is 0..9. Example: value -3 gives digit 7 and carry -1.
            if (digit < 0) {
                digit += 10;
                carry -= 1;
            }
            lowFirst.push_back(char('0' + int(digit)));
            if (power >= highest && (carry == 0 || carry == -1))
                return carry == 0;
        }
    };
    Decimal result;
    std::string lowFirst;
    // Example: a single term -5 at exponent -2 ends with carry -1 under sign 1. It is redone with
    // sign -1, giving digit 5 marked negative, that is -0.05.
    if (!expand(1, lowFirst)) {
        result.negative = true;
        expand(-1, lowFirst);
    }
    int lowest = terms.begin()->first;
    std::size_t first = 0;
    // Each low zero dropped raises the exponent of the lowest digit kept.
    while (first < lowFirst.size() && lowFirst[first] == '0') {
        ++first;
        ++lowest;
    }
    std::size_t end = lowFirst.size();
    while (end > first && lowFirst[end - 1] == '0')
        --end;
    if (first == end)
        return {}; // zero
    result.digits.assign(lowFirst.rbegin() + std::ptrdiff_t(lowFirst.size() - end),
                         lowFirst.rbegin() + std::ptrdiff_t(lowFirst.size() - first));
    // The exponent is that of the leading digit: digits "123" with lowest -2 give 1.23 × 10^0.
    result.exponent = lowest + int(result.digits.size()) - 1;
    return result;
}

double DecimalSum::value() const
{
    if (!_isFinite())
        return _floatingNonFinite();
    const Decimal exact = _exact();
    if (exact.digits.empty())
        return 0.0;
    // Written as integer digits times a power of ten, so from_chars rounds the exact decimal only
    // once.
    const std::string text = exact.digits + 'e' + std::to_string(exact.exponent - int(exact.digits.size()) + 1);
    double magnitude = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // from_chars reports out of range for both overflow and underflow; the sign of the exponent
    // tells which one happened.
    if (read.ec == std::errc::result_out_of_range)
        magnitude = exact.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return exact.negative ? -magnitude : magnitude;
}

QString DecimalSum::text() const
{
    if (!_isFinite())
        return amountText(_floatingNonFinite());
    const Decimal exact = _exact();
    if (exact.digits.empty())
        return QStringLiteral("0.0");
    return amountText(exact.negative, exact.digits, exact.exponent);
}

QString DecimalSum::fixedText(int decimals) const
{
    if (!_isFinite())
        return QString::number(_floatingNonFinite(), 'f', decimals);
    const Decimal exact = _exact();
    return fixedAmountText(exact.negative, exact.digits, exact.exponent, decimals);
}

} // namespace tilvex
