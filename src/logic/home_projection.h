#pragma once

#include "background_task.h"
#include "busy_clock.h"
#include "database_helper.h"
#include "entry_filter.h"
#include "entry_list_model.h"
#include "entry_order.h"
#include "entry_reader.h"
#include "period_filter.h"
#include "platform.h"
#include "record.h"
#include "running_balances.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace tilvex {

// What the home screen shows of one profile: its entries within the chosen
// period (computed afresh from now at every change) that the search finds, in
// the chosen order, and the totals over them. It reads the ledger and never
// writes it: the actions store a change, then tell it here (showStored,
// showReplaced, showRemoved), and the list and totals become what a reload would
// give without reading the profile again; when another program has written to
// the file since the last load, the profile is read again instead. Lists are
// replaced, never changed in place.
//
// Every value computed from the entries comes from filterEntries, on the
// window's thread for a short list and on a worker for a long one; a change of
// one entry counts it in or out of the same totals. Work that a newer choice
// supersedes is asked to stop and its result dropped.
//
// A profile's entries are read on a worker (EntryReader), so the window answers
// meanwhile: it keeps what it shows until the result is swapped in at once. The
// newest entries of a profile read afresh show first, while the rest is read,
// and the totals follow once they are exact. A change stored meanwhile is in
// the result.
class HomeProjection : public QObject {
    Q_OBJECT
public:
    // How a read waits for its result.
    enum class Reads {
        InBackground, // returns at once; the result comes through the event loop
        Waited,       // the same reads, each waited for: the call returns with its result shown
    };
    // How many newest entries make the first screen of a profile read afresh.
    static constexpr int FirstScreenEntries = 200;
    // Lists at least this long are narrowed on a worker.
    static constexpr qsizetype NarrowedInBackgroundFrom = 50'000;

    // `dbHelper` and `clock` must outlive it; with `preferences`, the order is kept as the preference "sortOrder".
    HomeProjection(DatabaseHelper& dbHelper, const Clock& clock, Reads reads, PreferenceStore* preferences = nullptr,
                   QObject* parent = nullptr);
    ~HomeProjection() override;

    // All entries of the profile shown, last inserted first.
    const RowList& transactions() const { return _transactions; }
    // The balance after each of them, kept up to date by every change; none
    // while only the newest entries of a profile being read are listed.
    const RunningBalances& balances() const { return _balances; }
    // The entries listed and summed: those of the chosen period that the search finds, in the chosen order.
    const RowList& filteredTransactions() const { return _filteredTransactions; }
    const QString& searchText() const { return _choice.searchText; }
    EntryOrder order() const { return _choice.order; }
    // A range of days chosen in the date range picker is in force.
    bool showsCustomDays() const { return _choice.customDays.has_value(); }
    // The totals are exact decimal sums (see DecimalSum); the doubles are their nearest values.
    double totalCashIn() const { return _shownTotals.cashIn.value(); }
    double totalCashOut() const { return _shownTotals.cashOut.value(); }
    double netBalance() const { return _shownTotals.cashIn.minus(_shownTotals.cashOut).value(); }
    QString totalCashInText() const { return _shownTotals.cashIn.text(); }
    QString totalCashOutText() const { return _shownTotals.cashOut.text(); }
    QString netBalanceText() const { return _shownTotals.cashIn.minus(_shownTotals.cashOut).text(); }
    QString selectedFilter() const { return _choice.periodLabel; }
    // The preset period in force, as the period strip and the menu show it
    // chosen: none while a range of days is.
    QString chosenPreset() const { return showsCustomDays() ? QString() : _choice.periodLabel; }
    QDateTime startDate() const { return _startDate; }
    QDateTime endDate() const { return _endDate; }
    // Whether the "Date Period: " line belongs on screen for the chosen period.
    bool showsDatePeriod() const;
    // A read of the profile's entries, or a narrowing of a long list, has not
    // handed its result over yet.
    bool isReadingEntries() const { return _reader.isReading() || _filterWanted; }
    // That read has taken longer than BusyClock::DelayMs with nothing new to
    // show: the list gives way to a busy indicator.
    bool showsBusyIndicator() const { return _busyClock.ranLong() && isReadingEntries() && !_showsNewest; }
    // The list shows only the newest entries of a profile still being read; the
    // totals shown are not its totals.
    bool totalsPending() const { return _showsNewest; }

    // Lists all entries of `profileId` (read again, also when it is shown
    // already), or none without a profile.
    void load(std::optional<qint64> profileId);
    // Narrows the list and the totals to the period a label names.
    void applyFilter(const QString& label);
    // Narrows the list and the totals to the days from `first` to `last`,
    // both included, under the current label, until the next period choice.
    void selectCustomDatePeriod(QDate first, QDate last);
    // Narrows the list and the totals to the entries whose notes (ignoring
    // letter case) or amount contain `text`; an empty text ends the search.
    void search(const QString& text);
    // The order of the list; the totals stay as they are.
    void setOrder(EntryOrder order);

    // An entry stored, rewritten or deleted (also by an undo or redo) shows as a reload would show it.
    void showStored(const Row& row);
    void showReplaced(const Row& row);
    void showRemoved(qint64 id);
    // Entry `id` as the list shows it, or an empty row.
    Row listedEntry(qint64 id) const;

signals:
    // The listed entries (filteredTransactions) changed as described; comes before changed().
    void filteredTransactionsChanged(tilvex::ListChange change);
    void changed();

private:
    void _showNewest(qint64 profileId, const RowList& rows);
    void _showRead(qint64 profileId, const RowList& newestFirst, const EntryTotals& totals,
                   std::optional<qint64> dataVersion, const RunningBalances& balances);
    // A read or narrowing has started or ended: the busy indicator's clock.
    void _noteReading();

    // Whether the lists hold what the file holds for the profile wanted, as
    // far as this program's own changes go: loaded, no read under way, and no
    // other writer since.
    bool _isCurrent();
    // Where an entry of `id` stands, or would stand, in _transactions.
    qsizetype _placeOf(qint64 id) const;
    // Position of entry `id` in _transactions, or -1.
    qsizetype _positionOf(qint64 id) const;
    // Applies one stored change (a row inserted, exchanged or removed at
    // `position`) to the lists and totals, as a reload would show it.
    void _applyChange(ListChange::Kind kind, qsizetype position, const Row& row);
    // Whether the list holds every entry in the order they were entered (nothing narrows or sorts it).
    bool _listsEverything() const;
    // Lists the chosen period's entries that the search finds, in the chosen
    // order, and sums them unless they Stay (only the order changed); a long list on a worker.
    enum class Totals { Sum, Stay };
    void _refilter(Totals totals = Totals::Sum);
    void _startNarrowing(Totals totals);
    // A narrowing under way is no longer wanted: it is asked to stop and its result is dropped.
    void _dropNarrowing();
    void _showFiltered(const FilteredEntries& filtered);
    void _setFilteredTransactions(const RowList& rows, ListChange change);

    DatabaseHelper& _dbHelper;
    const Clock& _clock;
    const Reads _reads;
    PreferenceStore* _preferences;
    // The profile asked for last; the profile and the file's data_version of the last load.
    std::optional<qint64> _profileId;
    std::optional<qint64> _loadedProfileId;
    std::optional<qint64> _loadedDataVersion;
    RowList _transactions;
    RowList _filteredTransactions;
    EntryTotals _shownTotals;
    // The sums and balances over all of _transactions, kept up to date by every change.
    EntryTotals _allTotals;
    RunningBalances _balances;
    ListChoice _choice{period_labels::All, {}, {}, EntryOrder::NewestEntered};
    QDateTime _startDate;
    QDateTime _endDate;

    EntryReader _reader;
    bool _showsNewest = false;
    // Narrowing a long list: the task, whether its result is wanted, and which request that is.
    BackgroundTask _narrowing;
    bool _filterWanted = false;
    quint64 _filterRequest = 0;
    BusyClock _busyClock;
};

} // namespace tilvex
