/*
 * Guesses a file's decimal separator and date format by voting over the mapped amount and date
 * cells of every record. add tallies, record by record, which separator each amount cell shows and
 * which date formats read the date cell. formats() then turns those totals into a ValueFormats.
 */
#include "value_reading.h"

namespace tilvex::import {

namespace {

// The order in which formats that read the same dates are preferred.
constexpr std::array<DateFormat, DateFormatCount> Preference = {DateFormat::Timestamp,    DateFormat::Iso,
                                                                DateFormat::YearMonthDay, DateFormat::DayMonthNameYear,
                                                                DateFormat::DayMonthYear, DateFormat::MonthDayYear};

} // namespace

FormatDetector::FormatDetector(const ColumnMapping& mapping)
    : _mapping(mapping)
{
}

void FormatDetector::add(const SourceRecord& record)
{
    const QStringList& fields = record.fields;
    // Unmapped columns (negative) and columns past a short record's end are skipped. A cell in
    // which decimalEvidence finds nothing casts no vote.
    for (const int column : {_mapping.amount, _mapping.cashIn, _mapping.cashOut}) {
        if (column < 0 || column >= fields.size())
            continue;
        if (const auto evidence = decimalEvidence(fields[column]))
            ++(*evidence == DecimalSeparator::Point ? _pointVotes : _commaVotes);
    }
    if (_mapping.date < 0 || _mapping.date >= fields.size())
        return;
    const QStringView date = QStringView(fields[_mapping.date]).trimmed();
    if (date.isEmpty())
        return;
    ++_dates;
    const unsigned fits = dateFits(date);
    for (int format = 0; format < DateFormatCount; ++format)
        if (fits & (1u << format))
            ++_fits[std::size_t(format)];
}

ValueFormats FormatDetector::formats() const
{
    ValueFormats formats;
    formats.decimal = _commaVotes > _pointVotes ? DecimalSeparator::Comma : DecimalSeparator::Point;
    qint64 best = -1;
    // The strict > keeps the earlier format in Preference on a tie. Because best starts at -1, a
    // file with no dates at all gets the first format, Timestamp.
    for (const DateFormat format : Preference) {
        if (_fits[std::size_t(format)] > best) {
            best = _fits[std::size_t(format)];
            formats.date = format;
        }
    }
    const auto fits = [&](DateFormat format) { return _fits[std::size_t(format)]; };
    // DayMonthYear precedes MonthDayYear in Preference, so a tie goes to day-first. Example: if
    // both formats read all 3 dates, the dates are shown day-first and flagged ambiguous.
    formats.datesAmbiguous = formats.date == DateFormat::DayMonthYear && best > 0
                             && fits(DateFormat::MonthDayYear) == best;
    return formats;
}

} // namespace tilvex::import
