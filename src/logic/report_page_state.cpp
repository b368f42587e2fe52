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

ReportPageState::ReportPageState(DatabaseHelper& dbHelper, const Clock& clock, QObject* parent)
    : QObject(parent)
    , _dbHelper(dbHelper)
    , _clock(clock)
    , _selectedDate(clock.now())
{
}

ReportPageState::ReportPageState(const AppContext& context, QObject* parent)
    : ReportPageState(context.dbHelper, context.clock, parent)
{
}

template<typename Change> void ReportPageState::_setState(Change change)
{
    ++_stateDepth;
    change();
    if (--_stateDepth == 0)
        emit changed();
}

void ReportPageState::initState()
{
    _loadProfiles();
}

void ReportPageState::_loadProfiles()
{
    const RowList profiles = _dbHelper.getProfiles();
    _setState([&] {
        _profiles = profiles;
        if (!profiles.isEmpty())
            _selectedProfileId = profiles[0]["id"].toInteger();
    });
    _loadTransactions();
}

void ReportPageState::_loadTransactions()
{
    const RowList transactions = _dbHelper.getTransactions(_selectedProfileId);
    _setState([&] {
        _transactions = transactions;
        _calculateTotals();
        _findTopTransactions();
        _findThisMonthTransactions();
    });
}

void ReportPageState::_calculateTotals()
{
    const CalendarPeriod day = dayOf(_selectedDate.date());
    const Columns columns(_transactions);
    DecimalSum cashIn;
    DecimalSum cashOut;
    // Exact sums, the same as the home screen's; only the page rounds them.
    for (const RowView row : _transactions) {
        if (!day.holds(row, columns.date))
            continue;
        if (DecimalSum* total = totalOfType(row, columns.type, cashIn, cashOut))
            total->add(row.at(columns.amount).toDouble());
    }
    _totalCashIn = cashIn;
    _totalCashOut = cashOut;
}

void ReportPageState::_findTopTransactions()
{
    TopLists top = largestOf(_transactions, dayOf(_selectedDate.date()));
    _setState([&] {
        _topCashInTransactions = std::move(top.cashIn);
        _topCashOutTransactions = std::move(top.cashOut);
    });
}

void ReportPageState::_findThisMonthTransactions()
{
    TopLists top = largestOf(_transactions, monthOf(_clock.now().date()));
    _setState([&] {
        _thisMonthCashInTransactions = std::move(top.cashIn);
        _thisMonthCashOutTransactions = std::move(top.cashOut);
    });
}

void ReportPageState::_selectProfile(std::optional<qint64> profileId)
{
    if (!profileId)
        return;
    _setState([&] { _selectedProfileId = *profileId; });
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
    _setState([&] { _selectedDate = startOfDay; });
    _calculateTotals();
    _findTopTransactions();
}

} // namespace tilvex
