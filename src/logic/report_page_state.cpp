#include "report_page_state.h"

#include "app_context.h"
#include "database_helper.h"
#include "timestamp_text.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace tilvex {

namespace {

using type_labels::CashIn;
using type_labels::CashOut;
constexpr qsizetype TopCount = 3;

// Column indexes resolved once per computation, so the row loops index
// slots directly instead of looking names up.
struct Columns {
    explicit Columns(const RowList& rows)
        : type(rows.column("type"))
        , amount(rows.column("amount"))
        , date(rows.column("date"))
    {
    }
    int type;
    int amount;
    int date;
};

// A calendar day or month to compare parsed dates with; day 0 means "any day".
struct CalendarPeriod {
    CalendarPeriod(int year, int month, int day)
        : year(year)
        , month(month)
        , day(day)
        , monthName(month >= 1 && month <= 12 ? en_us::shortMonthName(month) : std::string_view())
    {
    }

    // Reads the row's date text; an unreadable one is in no period.
    bool holds(RowView row, int dateColumn) const
    {
        const std::string_view text = row.at(dateColumn).utf8();
        if (!mayBeInMonth(text))
            return false;
        const std::optional<CivilMinute> when = timestamp_text::read(text);
        return when && when->year == year && when->month == month && (day == 0 || when->day == day);
    }

    int year;
    int month;
    int day;

private:
    // Any text the reader accepts holds, after a three-letter weekday and
    // ", ", the digits of the day, one space and the month name. Most rows of
    // a long ledger fail this test, which costs far less than reading them;
    // the rows that pass are read in full.
    bool mayBeInMonth(std::string_view text) const
    {
        std::size_t at = 5;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at < text.size() && text[at] == ' ' && text.substr(at + 1, monthName.size()) == monthName;
    }

    std::string_view monthName;
};

CalendarPeriod dayOf(QDate date)
{
    return {date.year(), date.month(), date.day()};
}

CalendarPeriod monthOf(QDate date)
{
    return {date.year(), date.month(), 0};
}

// Descending order by amount. A NaN amount ranks with -infinity, below every
// number, so the order stays a strict weak ordering the sort can rely on.
double rankOf(const ValueView& amount)
{
    const double value = amount.toDouble();
    return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

struct TopLists {
    RowList cashIn;
    RowList cashOut;
};

// The period's rows of each type, largest amount first, at most three each.
// Only the period's rows are sorted, and the sort is stable, so equal amounts
// keep the order of `rows`.
TopLists largestOf(const RowList& rows, const CalendarPeriod& period)
{
    const Columns columns(rows);
    const RowList inPeriod = rows.filtered([&](RowView row) { return period.holds(row, columns.date); });
    const auto byAmountDescending = [&](RowView a, RowView b) {
        return rankOf(a.at(columns.amount)) > rankOf(b.at(columns.amount));
    };
    const auto ofType = [&](std::string_view label) {
        return inPeriod.filtered([&](RowView row) { return row.at(columns.type).equals(label); })
            .sorted(byAmountDescending)
            .first(TopCount);
    };
    return {ofType(CashIn), ofType(CashOut)};
}

} // namespace

namespace {

// The figures of one computation; the month's only when asked for.
struct ReportFigures {
    DecimalSum cashIn;
    DecimalSum cashOut;
    TopLists day;
    std::optional<TopLists> month;
};

// The day's totals, exact sums as the home screen's (only the page rounds them),
// the day's largest entries, and with `withMonth` the largest of `now`'s month.
ReportFigures figuresOf(const RowList& rows, QDate day, bool withMonth, QDate now)
{
    ReportFigures figures;
    const CalendarPeriod selected = dayOf(day);
    const Columns columns(rows);
    for (const RowView row : rows) {
        if (!selected.holds(row, columns.date))
            continue;
        if (DecimalSum* total = totalOfType(row, columns.type, figures.cashIn, figures.cashOut))
            total->add(row.at(columns.amount).toDouble());
    }
    figures.day = largestOf(rows, selected);
    if (withMonth)
        figures.month = largestOf(rows, monthOf(now));
    return figures;
}

} // namespace

ReportPageState::ReportPageState(DatabaseHelper& dbHelper, const Clock& clock, Reads reads, QObject* parent)
    : QObject(parent)
    , _dbHelper(dbHelper)
    , _clock(clock)
    , _reads(reads)
    , _selectedDate(clock.now())
    , _reader(dbHelper)
{
    connect(&_reader, &EntryReader::entriesRead, this, &ReportPageState::_showRead);
    connect(&_busyClock, &BusyClock::elapsed, this, &ReportPageState::changed);
}

ReportPageState::ReportPageState(const AppContext& context, QObject* parent)
    : ReportPageState(context.dbHelper, context.clock, Reads::InBackground, parent)
{
}

void ReportPageState::initState()
{
    _loadProfiles();
}

void ReportPageState::_loadProfiles()
{
    _profiles = _dbHelper.getProfiles();
    if (!_profiles.isEmpty())
        _selectedProfileId = _profiles[0]["id"].toInteger();
    _loadTransactions();
}

void ReportPageState::_loadTransactions()
{
    _reader.read(_selectedProfileId);
    _busyClock.note(true);
    if (_reads == Reads::Waited)
        _reader.wait();
    emit changed();
}

void ReportPageState::_showRead(qint64 profileId, const RowList& rows)
{
    if (profileId != _selectedProfileId)
        return;
    _transactions = rows;
    _computeFigures(Figures::All);
}

void ReportPageState::_computeFigures(Figures which)
{
    ++_figuresRequest;
    _figuresWanted = true;
    _figuresPending = std::max(which, _figuresPending.value_or(which));
    _busyClock.note(true);
    if (_figures.isRunning())
        return; // its hand-over starts the one wanted now
    const quint64 request = _figuresRequest;
    const bool withMonth = *_figuresPending == Figures::All;
    _figuresPending.reset();
    _figures.start([rows = _transactions, day = _selectedDate.date(), withMonth,
                    now = _clock.now().date()] { return figuresOf(rows, day, withMonth, now); },
                   [this, request, withMonth](const ReportFigures& figures) {
                       if (request != _figuresRequest) {
                           // Superseded: computed again with what is chosen now, the month too if this one had it.
                           _computeFigures(withMonth ? Figures::All : _figuresPending.value_or(Figures::DayOnly));
                           return;
                       }
                       _figuresWanted = false;
                       _totalCashIn = figures.cashIn;
                       _totalCashOut = figures.cashOut;
                       _topCashInTransactions = figures.day.cashIn;
                       _topCashOutTransactions = figures.day.cashOut;
                       if (figures.month) {
                           _thisMonthCashInTransactions = figures.month->cashIn;
                           _thisMonthCashOutTransactions = figures.month->cashOut;
                       }
                       _busyClock.note(isReading());
                       emit changed();
                   });
    if (_reads == Reads::Waited)
        _figures.wait();
}

void ReportPageState::_selectProfile(std::optional<qint64> profileId)
{
    if (!profileId)
        return;
    _selectedProfileId = *profileId;
    _loadTransactions();
}

void ReportPageState::selectProfile(std::optional<qint64> profileId)
{
    _selectProfile(profileId);
}

void ReportPageState::selectDate(std::optional<QDate> chosen)
{
    _selectDate(chosen);
}

void ReportPageState::_selectDate(std::optional<QDate> chosen)
{
    if (!chosen || !chosen->isValid())
        return;
    const QDateTime startOfDay = chosen->startOfDay();
    if (startOfDay == _selectedDate)
        return;
    _selectedDate = startOfDay;
    emit changed();
    _computeFigures(Figures::DayOnly);
}

} // namespace tilvex
