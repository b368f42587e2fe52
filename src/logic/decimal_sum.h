#pragma once

#include "record.h"

#include <QString>

#include <map>
#include <string>

namespace tilvex {

// An exact sum of amounts, for totals that show no binary noise and that stay
// equal to a full recomputation however often amounts are added and taken out.
//
// Each finite amount counts as its shortest round-trip decimal text (the digits
// amountText writes), and those decimals are added without rounding: 0.1 + 0.2
// is 0.3. Non-finite amounts give what floating-point addition gives: NaN when
// a NaN or both infinities are in the sum, otherwise the infinity that is.
class DecimalSum {
public:
    void add(double amount) { _add(amount, 1); }
    // Undoes one add(amount).
    void remove(double amount) { _add(amount, -1); }
    // this − other, exactly; non-finite sums as floating-point subtraction gives.
    DecimalSum minus(const DecimalSum& other) const;
    // this + other, exactly, as if other's amounts had been added here.
    DecimalSum& operator+=(const DecimalSum& other) { return _combine(other, 1); }

    // The double nearest to the sum; ±Infinity when it is beyond the doubles.
    double value() const;
    // The sum as amount text: "250.0", "0.3", "7469536.28", "Infinity", "NaN".
    QString text() const;
    // The sum rounded half away from zero to `decimals` decimals ("0.30", "1.01");
    // a non-finite sum as QString::number writes it.
    QString fixedText(int decimals) const;

private:
    __extension__ typedef __int128 Wide;

    // (-1)^negative × d.ddd × 10^exponent; no digits means zero.
    struct Decimal {
        bool negative = false;
        std::string digits;
        int exponent = 0;
    };

    void _add(double amount, int sign);
    // Adds `other` (sign 1) or subtracts it (sign -1), as floating-point arithmetic treats non-finite sums.
    DecimalSum& _combine(const DecimalSum& other, int sign);
    bool _isFinite() const { return _nans == 0 && _positiveInfinities == 0 && _negativeInfinities == 0; }
    double _floatingNonFinite() const;
    Decimal _exact() const;

    // Amounts below 1e13 with at most two decimals, the common case, in hundredths.
    Wide _hundredths = 0;
    // Every other finite amount as integer digits × 10^exponent, summed per exponent.
    std::map<int, Wide> _byExponent;
    long long _positiveInfinities = 0;
    long long _negativeInfinities = 0;
    long long _nans = 0;
};

// Of the two totals, the one the row's type names ("Cash In" or "Cash Out",
// letter case included), or nullptr for a row of any other type. `type` is the
// row's 0-based type column (RowList::column).
inline DecimalSum* totalOfType(RowView row, int type, DecimalSum& cashIn, DecimalSum& cashOut)
{
    const ValueView kind = row.at(type);
    return kind.equals(type_labels::CashIn) ? &cashIn : kind.equals(type_labels::CashOut) ? &cashOut : nullptr;
}

} // namespace tilvex
