#pragma once

#include "decimal_sum.h"
#include "platform.h"
#include "record.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace tilvex {

struct AppContext;
class DatabaseHelper;

// The figures of the report screen for one profile: the selected day's cash
// in and cash out, that day's three largest entries of each type, and the
// three largest of each type in the clock's current month.
//
// Widget-free: the page draws from the accessors after every changed().
// Database reads are synchronous; each operation runs its steps in order on
// the calling (UI) thread. One state lives per visit of the screen, so
// nothing is carried over between visits.
//
// Period tests compare calendar fields only (year, month, day of the parsed
// local date); the time of day in the selected date plays no part. A row whose
// date text cannot be read counts in no figure, like in the home screen's
// period filter.
class ReportPageState : public QObject {
    Q_OBJECT
public:
    // Both must outlive the state. The selected date starts as the clock's now.
    ReportPageState(DatabaseHelper& dbHelper, const Clock& clock, QObject* parent = nullptr);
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

signals:
    // The figures shown have changed: redraw.
    void changed();

private:
    // Reads the profiles, selects the first one when there is any (otherwise
    // the selected id stays as it is), then runs _loadTransactions.
    void _loadProfiles();
    // Reads the selected profile's entries and recomputes every figure.
    void _loadTransactions();
    // The selected day's totals; requests no redraw of its own.
    void _calculateTotals();
    // The selected day's three largest "Cash In" and "Cash Out" rows.
    void _findTopTransactions();
    // The current month's three largest of each type; the clock is read once.
    void _findThisMonthTransactions();
    void _selectProfile(std::optional<qint64> profileId);
    void _selectDate(std::optional<QDate> chosen);

    // Runs `change`, then requests one redraw. Requests made by nested calls
    // are folded into the outermost one, so a load is redrawn once.
    template<typename Change> void _setState(Change change);

    DatabaseHelper& _dbHelper;
    const Clock& _clock;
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

    int _stateDepth = 0;
};

} // namespace tilvex
