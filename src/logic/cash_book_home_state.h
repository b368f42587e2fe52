#pragma once

#include "action_result.h"
#include "background_task.h"
#include "busy_clock.h"
#include "database_helper.h"
#include "decimal_sum.h"
#include "entry.h"
#include "entry_filter.h"
#include "entry_list_model.h"
#include "entry_order.h"
#include "entry_reader.h"
#include "ledger_history.h"
#include "ledger_steps.h"
#include "period_filter.h"
#include "platform.h"
#include "record.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace tilvex {

struct AppContext;

// Everything the home screen shows: the profiles, the selected profile's
// entries and totals, the period, and the navigation selection. No widgets:
// the page draws from it after each `changed()`, and tests drive it directly.
// Every change of the ledger that the home screen makes goes through its
// actions, which check the input, store, and update what is shown.
//
// The listed entries are the selected profile's entries within the chosen
// period (computed afresh from now at every change) that the search finds, in
// the chosen order; the totals are over them. After an entry is added, updated
// or deleted, the lists and totals become what a reload would give without
// reading the profile again; when another program has written to the file
// since the last load, the profile is read again instead. Lists are replaced,
// never changed in place.
//
// Every change the user makes goes into the undo history, which undoes and
// redoes it in order for the rest of the run.
//
// A profile's entries are read on a worker (EntryReader), and a long list is
// narrowed by period and search on one too, so the window answers meanwhile:
// it keeps what it shows until the result is swapped in at once. The newest
// entries of a profile read afresh show first, while the rest is read, and the
// totals follow once they are exact. A change stored meanwhile is in the result.
class CashBookHomeState : public QObject {
    Q_OBJECT
public:
    // How an action that reads waits for its result.
    enum class Reads {
        InBackground, // returns at once; the result comes through the event loop
        Waited,       // the same reads, each waited for: the action returns with its result shown
    };

    // All three must outlive the state. The history's refusals become messages,
    // and profiles it deletes or puts back are read again.
    CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, LedgerHistory& history, Reads reads = Reads::Waited,
                      QObject* parent = nullptr);
    // Reads in the background. Also tells the user when the day's copy of the
    // ledger failed again, and keeps the list's order as the preference "sortOrder".
    explicit CashBookHomeState(const AppContext& context, QObject* parent = nullptr);
    ~CashBookHomeState() override;

    std::optional<qint64> selectedProfileId() const { return _selectedProfileId; }
    const RowList& profiles() const { return _profiles; }
    // All entries of the selected profile, last inserted first.
    const RowList& transactions() const { return _transactions; }
    // The entries listed and summed: those of the chosen period that the search finds, in the chosen order.
    const RowList& filteredTransactions() const { return _filteredTransactions; }
    const QString& searchText() const { return _choice.searchText; }
    EntryOrder order() const { return _choice.order; }
    // A range of days chosen in the date range picker is in force.
    bool showsCustomDays() const { return _choice.customDays.has_value(); }
    // The changes of this run, to be undone and redone; screens trigger it only.
    LedgerHistory& history() { return _history; }
    // The totals are exact decimal sums (see DecimalSum); the doubles are their nearest values.
    double totalCashIn() const { return _shownTotals.cashIn.value(); }
    double totalCashOut() const { return _shownTotals.cashOut.value(); }
    double netBalance() const { return _shownTotals.cashIn.minus(_shownTotals.cashOut).value(); }
    QString totalCashInText() const { return _shownTotals.cashIn.text(); }
    QString totalCashOutText() const { return _shownTotals.cashOut.text(); }
    QString netBalanceText() const { return _shownTotals.cashIn.minus(_shownTotals.cashOut).text(); }
    QString selectedFilter() const { return _choice.periodLabel; }
    QDateTime startDate() const { return _startDate; }
    QDateTime endDate() const { return _endDate; }
    int selectedIndex() const { return _selectedIndex; }
    bool isLoading() const { return _isLoading; }
    // A read of the selected profile's entries, or a narrowing of a long list,
    // has not handed its result over yet.
    bool isReadingEntries() const { return _reader.isReading() || _filterWanted; }
    // That read has taken longer than BusyClock::DelayMs with nothing new to
    // show: the list gives way to a busy indicator.
    bool showsBusyIndicator() const { return _busyClock.ranLong() && isReadingEntries() && !_showsNewest; }
    // The list shows only the newest entries of a profile still being read; the
    // totals shown are not its totals.
    bool totalsPending() const { return _showsNewest; }
    // How many newest entries make the first screen of a profile read afresh.
    static constexpr int FirstScreenEntries = 200;
    // Lists at least this long are narrowed on a worker.
    static constexpr qsizetype NarrowedInBackgroundFrom = 50'000;
    // Whether the "Date Period: " line belongs on screen for the chosen period.
    bool showsDatePeriod() const;

    // Starts the start sequence once control returns to the event loop, so
    // that the loading view is drawn first.
    void initState();

    // The entry form's Save of a new entry of the selected profile, read and
    // checked as entry_rules::newEntry reads it.
    ActionResult addEntry(const QString& type, const QString& amount, const QString& notes, const QDateTime& when);
    // The edit form's Update of `entry` (one of the lists'): every field but the
    // profile, as typed, read and checked as entry_rules::editedEntry reads it.
    ActionResult updateEntry(const Entry& entry, const QString& type, const QString& amount, const QString& notes,
                             const QString& date);
    // Deletes entry `id`; after a failure the entry shows as the file holds it.
    ActionResult deleteTransaction(qint64 id);
    // Stores a profile named exactly `name` and selects "Default" again. An
    // empty name is refused without a message.
    ActionResult createProfile(const QString& name);
    // Lists all entries of the profile `profileId`, also when it is already selected.
    void selectProfile(qint64 profileId);
    // Makes sure "Default" exists, reads the profiles again (also after another
    // screen changed them) and selects "Default".
    void loadProfiles();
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
    // The navigation bar's selection; 0 again when the user comes back home.
    void setSelectedIndex(int index);

signals:
    // The listed entries (filteredTransactions) changed as described; comes before changed().
    void filteredTransactionsChanged(tilvex::ListChange change);
    void changed();
    // A message for the user, shown in a message bar.
    void message(const QString& text);

private:
    void _initializeApp();
    // Reads the selected profile's entries again; all of them are listed again.
    void _loadTransactions();
    void _showNewest(qint64 profileId, const RowList& rows);
    void _showRead(qint64 profileId, const RowList& newestFirst, const EntryTotals& totals,
                   std::optional<qint64> dataVersion);
    // A read or narrowing has started or ended: the busy indicator's clock.
    void _noteReading();

    // Whether the lists hold what the file holds for the selected profile, as
    // far as this state's own changes go: loaded, no read under way, and no
    // other writer since.
    bool _isCurrent();
    // Where an entry of `id` stands, or would stand, in _transactions.
    qsizetype _placeOf(qint64 id) const;
    // Position of entry `id` in _transactions, or -1.
    qsizetype _positionOf(qint64 id) const;
    // Entry `id` as the list shows it, or an empty row.
    Row _listedEntry(qint64 id) const;
    // Applies one stored change (a row inserted, exchanged or removed at
    // `position`) to the lists and totals, as a reload would show it.
    void _applyChange(ListChange::Kind kind, qsizetype position, const Row& row);
    // Show an entry stored, rewritten or deleted by this state (also by an undo or redo).
    void _showStored(const Row& row);
    void _showReplaced(const Row& row);
    void _showRemoved(qint64 id);
    // Whether the list holds every entry in the order they were entered (nothing narrows or sorts it).
    bool _listsEverything() const;
    // Lists the chosen period's entries that the search finds, in the chosen
    // order, and sums them unless they Stay (only the order changed); a long list on a worker.
    enum class Totals { Sum, Stay };
    void _refilter(Totals totals = Totals::Sum);
    void _startNarrowing(Totals totals);
    // A narrowing under way is no longer wanted: its result is dropped.
    void _dropNarrowing();
    void _showFiltered(const FilteredEntries& filtered);
    void _setFilteredTransactions(const RowList& rows, ListChange change);

    DatabaseHelper& _dbHelper;
    const Clock& _clock;
    const Reads _reads;
    std::optional<qint64> _selectedProfileId;
    RowList _profiles;
    RowList _transactions;
    RowList _filteredTransactions;
    EntryTotals _shownTotals;
    // The sums over all of _transactions, kept up to date by every change.
    EntryTotals _allTotals;
    ListChoice _choice{period_labels::All, {}, {}, EntryOrder::NewestEntered};
    QDateTime _startDate;
    QDateTime _endDate;
    int _selectedIndex = 0;
    bool _isLoading = true;
    // The profile and the file's data_version of the last load.
    std::optional<qint64> _loadedProfileId;
    std::optional<qint64> _loadedDataVersion;
    LedgerHistory& _history;
    PreferenceStore* _preferences = nullptr; // keeps the order, where the state has a store

    EntryReader _reader;
    bool _showsNewest = false;
    // Narrowing a long list: the task, whether its result is wanted, and which request that is.
    BackgroundTask _narrowing;
    bool _filterWanted = false;
    quint64 _filterRequest = 0;
    BusyClock _busyClock;
    DatabaseHelper::Listening _busyListener;
};

} // namespace tilvex
