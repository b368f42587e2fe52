#include "report_page_state.h"

#include "app_context.h"
#include "database_helper.h"
#include "timestamp_text.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stop_token>
#include <string_view>
#include <utility>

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

// The period's rows of each type, largest amount first, at most three each;
// nothing once stopped. Only the period's rows are sorted, and the sort is
// stable, so equal amounts keep the order of `rows`.
std::optional<TopLists> largestOf(const RowList& rows, const CalendarPeriod& period, StopCheck& stopped)
{
    const Columns columns(rows);
    const RowList inPeriod = rows.filtered([&](RowView row) { return !stopped() && period.holds(row, columns.date); });
    const auto byAmountDescending = [&](RowView a, RowView b) {
        return rankOf(a.at(columns.amount)) > rankOf(b.at(columns.amount));
    };
    const auto ofType = [&](std::string_view label) {
        return inPeriod.filtered([&](RowView row) { return !stopped() && row.at(columns.type).equals(label); })
            .sorted(byAmountDescending)
            .first(TopCount);
    };
    TopLists lists{ofType(CashIn), ofType(CashOut)};
    if (stopped.stopped())
        return std::nullopt;
    return lists;
}

} // namespace

std::optional<ReportFigures> reportFigures(const RowList& rows, QDate day, bool withMonth, QDate now,
                                           std::stop_token stop)
{
    StopCheck stopped(std::move(stop));
    ReportFigures figures;
    const CalendarPeriod selected = dayOf(day);
    const Columns columns(rows);
    for (const RowView row : rows) {
        if (stopped())
            return std::nullopt;
        if (!selected.holds(row, columns.date))
            continue;
        if (DecimalSum* total = totalOfType(row, columns.type, figures.cashIn, figures.cashOut))
            total->add(row.at(columns.amount).toDouble());
    }
    std::optional<TopLists> dayLists = largestOf(rows, selected, stopped);
    if (!dayLists)
        return std::nullopt;
    figures.day = std::move(*dayLists);
    if (withMonth) {
        figures.month = largestOf(rows, monthOf(now), stopped);
        if (!figures.month)
            return std::nullopt;
        figures.byMonth = CashFlowByMonth::of(rows, stopped.token());
        if (!figures.byMonth)
            return std::nullopt;
    }
    return figures;
}

ReportPageState::ReportPageState(DatabaseHelper& dbHelper, const Clock& clock, Reads reads, QObject* parent)
    : QObject(parent)
    , _dbHelper(dbHelper)
    , _clock(clock)
    , _reads(reads)
    , _selectedDate(clock.now())
    , _selectedYear(clock.now().date().year())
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
    if (_figures.isRunning()) {
        // Superseded: it stops within milliseconds, and its hand-over starts the one wanted now.
        _figures.requestStop();
        return;
    }
    const quint64 request = _figuresRequest;
    const bool withMonth = *_figuresPending == Figures::All;
    _figuresPending.reset();
    _figures.start([rows = _transactions, day = _selectedDate.date(), withMonth, now = _clock.now().date()](
                       std::stop_token stop) { return reportFigures(rows, day, withMonth, now, std::move(stop)); },
                   [this, request, withMonth](const std::optional<ReportFigures>& computed) {
                       // A stopped computation gives nothing: a newer request stopped it.
                       if (request != _figuresRequest || !computed) {
                           // Superseded: computed again with what is chosen now, the month too if this one had it.
                           _computeFigures(withMonth ? Figures::All : _figuresPending.value_or(Figures::DayOnly));
                           return;
                       }
                       const ReportFigures& figures = *computed;
                       _figuresWanted = false;
                       _totalCashIn = figures.cashIn;
                       _totalCashOut = figures.cashOut;
                       _topCashInTransactions = figures.day.cashIn;
                       _topCashOutTransactions = figures.day.cashOut;
                       if (figures.month) {
                           _thisMonthCashInTransactions = figures.month->cashIn;
                           _thisMonthCashOutTransactions = figures.month->cashOut;
                       }
                       if (figures.byMonth) {
                           _cashFlow = *figures.byMonth;
                           if (!cashFlowYears().contains(_selectedYear))
                               _selectedYear = _clock.now().date().year();
                       }
                       _busyClock.note(isReading());
                       emit changed();
                   });
    if (_reads == Reads::Waited)
        _figures.wait();
}

QList<int> ReportPageState::cashFlowYears() const
{
    return _cashFlow.years(_clock.now().date().year());
}

void ReportPageState::selectYear(int year)
{
    if (year == _selectedYear || !cashFlowYears().contains(year))
        return;
    _selectedYear = year;
    emit changed();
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
