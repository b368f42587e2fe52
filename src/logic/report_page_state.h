#pragma once

#include "background_task.h"
#include "busy_clock.h"
#include "cash_flow_by_month.h"
#include "decimal_sum.h"
#include "entry_reader.h"
#include "platform.h"
#include "record.h"

#include <QDateTime>
#include <QObject>

#include <optional>
#include <stop_token>

namespace tilvex {

struct AppContext;
class DatabaseHelper;

// The entries of a period with the largest amounts, of each type: at most three,
// largest first, equal amounts in ledger order; the rows of the list read.
struct TopLists {
    RowList cashIn;
    RowList cashOut;
};

// The figures of one computation; the month's and those by month only when asked for.
struct ReportFigures {
    DecimalSum cashIn;
    DecimalSum cashOut;
    TopLists day;
    std::optional<TopLists> month;
    std::optional<CashFlowByMonth> byMonth;
};

// The report's figures from a profile's entries `rows`: the totals of `day`, exact
// sums as the home screen's (only the page rounds them), its largest entries, and
// with `withMonth` the largest of `now`'s month and the cash flow of every month. Safe on any thread. Nothing once
// `stop` is requested: it is looked at every few thousand rows, so a computation
// over a million rows ends within milliseconds.
std::optional<ReportFigures> reportFigures(const RowList& rows, QDate day, bool withMonth, QDate now,
                                           std::stop_token stop = {});

// The figures of the report screen for one profile: the selected day's cash
// in and cash out, that day's three largest entries of each type, and the
// three largest of each type in the clock's current month.
//
// Widget-free: the page draws from the accessors after every changed().
// The profile's entries are read, and the figures computed, on workers; the
// figures shown stay until the new ones are in. One state lives per visit of
// the screen, so nothing is carried over between visits.
//
// Period tests compare calendar fields only (year, month, day of the parsed
// local date); the time of day in the selected date plays no part. A row whose
// date text cannot be read counts in no figure, like in the home screen's
// period filter.
class ReportPageState : public QObject {
    Q_OBJECT
public:
    // How an operation waits for the reads and figures it starts.
    enum class Reads {
        InBackground, // returns at once; changed() comes when the figures are in
        Waited,       // returns with the figures in place
    };

    // Both must outlive the state. The selected date starts as the clock's now.
    ReportPageState(DatabaseHelper& dbHelper, const Clock& clock, Reads reads = Reads::Waited,
                    QObject* parent = nullptr);
    // Reads in the background.
    explicit ReportPageState(const AppContext& context, QObject* parent = nullptr);

    // Runs the first load (_loadProfiles). Called once by the page after it has
    // drawn the initial, empty figures.
    void initState();

    // The profile chosen in the selector; nothing (no item value) changes nothing.
    void selectProfile(std::optional<qint64> profileId);
    // The answer of the date picker: nothing when it was dismissed. A new day
    // recomputes the day figures from the rows already read; the month lists stay.
    void selectDate(std::optional<QDate> chosen);

    const RowList& profiles() const { return _profiles; }
    const RowList& transactions() const { return _transactions; }
    // The day's totals are exact decimal sums (see DecimalSum); the doubles are their nearest values.
    double totalCashIn() const { return _totalCashIn.value(); }
    double totalCashOut() const { return _totalCashOut.value(); }
    const DecimalSum& exactCashIn() const { return _totalCashIn; }
    const DecimalSum& exactCashOut() const { return _totalCashOut; }
    QDateTime selectedDate() const { return _selectedDate; }
    // Largest amount first (equal amounts keep their ledger order), at most three;
    // the rows of transactions() themselves.
    const RowList& topCashInTransactions() const { return _topCashInTransactions; }
    const RowList& topCashOutTransactions() const { return _topCashOutTransactions; }
    const RowList& thisMonthCashInTransactions() const { return _thisMonthCashInTransactions; }
    const RowList& thisMonthCashOutTransactions() const { return _thisMonthCashOutTransactions; }
    qint64 selectedProfileId() const { return _selectedProfileId; }

    // The years the "Year" drop-down offers: the clock's year first, then every
    // other year with entries, newest first.
    QList<int> cashFlowYears() const;
    // The year of "Cash Flow by Month", at first the clock's; it stays while it is offered.
    int selectedYear() const { return _selectedYear; }
    void selectYear(int year);
    // The selected year's figures by month, with the balance carried over from every earlier entry.
    CashFlowByMonth::Year cashFlowOfYear() const { return _cashFlow.year(_selectedYear); }
    // Entries are being read or figures computed.
    bool isReading() const { return _reader.isReading() || _figuresWanted; }
    // That has taken longer than BusyClock::DelayMs: the figures give way to a busy indicator.
    bool showsBusyIndicator() const { return _busyClock.ranLong() && isReading(); }

signals:
    // The figures shown have changed: redraw.
    void changed();

private:
    // Reads the profiles, selects the first one when there is any (otherwise
    // the selected id stays as it is), then runs _loadTransactions.
    void _loadProfiles();
    // Reads the selected profile's entries; every figure follows.
    void _loadTransactions();
    void _showRead(qint64 profileId, const RowList& rows);
    enum class Figures { DayOnly, All };
    // Computes the selected day's figures, and with All the month's, from the entries read.
    void _computeFigures(Figures which);
    void _selectProfile(std::optional<qint64> profileId);
    void _selectDate(std::optional<QDate> chosen);

    DatabaseHelper& _dbHelper;
    const Clock& _clock;
    const Reads _reads;
    RowList _profiles;
    RowList _transactions;
    DecimalSum _totalCashIn;
    DecimalSum _totalCashOut;
    QDateTime _selectedDate;
    RowList _topCashInTransactions;
    RowList _topCashOutTransactions;
    RowList _thisMonthCashInTransactions;
    RowList _thisMonthCashOutTransactions;
    qint64 _selectedProfileId = 1;
    CashFlowByMonth _cashFlow;
    int _selectedYear;

    EntryReader _reader;
    // Computes the figures; a newer request stops it, and so does this state's end,
    // which then waits milliseconds at most.
    BackgroundTask _figures;
    bool _figuresWanted = false;
    quint64 _figuresRequest = 0;            // a newer request drops the figures of an older one
    std::optional<Figures> _figuresPending; // what the next computation must include
    BusyClock _busyClock;
};

} // namespace tilvex
