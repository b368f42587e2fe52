#pragma once

#include "action_result.h"
#include "decimal_sum.h"
#include "entry_list_model.h"
#include "entry_order.h"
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
class DatabaseHelper;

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
class CashBookHomeState : public QObject {
    Q_OBJECT
public:
    // All three must outlive the state. The history's refusals become messages,
    // and profiles it deletes or puts back are read again.
    CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, LedgerHistory& history, QObject* parent = nullptr);
    // Also tells the user when the day's copy of the ledger failed again, and
    // keeps the list's order as the preference "sortOrder".
    explicit CashBookHomeState(const AppContext& context, QObject* parent = nullptr);
    ~CashBookHomeState() override;

    std::optional<qint64> selectedProfileId() const { return _selectedProfileId; }
    const RowList& profiles() const { return _profiles; }
    // All entries of the selected profile, last inserted first.
    const RowList& transactions() const { return _transactions; }
    // The entries listed and summed: those of the chosen period that the search finds, in the chosen order.
    const RowList& filteredTransactions() const { return _filteredTransactions; }
    const QString& searchText() const { return _searchText; }
    EntryOrder order() const { return _order; }
    // A range of days chosen in the date range picker is in force.
    bool showsCustomDays() const { return _customDays.has_value(); }
    // The changes of this run, to be undone and redone; screens trigger it only.
    LedgerHistory& history() { return _history; }
    // The totals are exact decimal sums (see DecimalSum); the doubles are their nearest values.
    double totalCashIn() const { return _totalCashIn.value(); }
    double totalCashOut() const { return _totalCashOut.value(); }
    double netBalance() const { return _totalCashIn.minus(_totalCashOut).value(); }
    QString totalCashInText() const { return _totalCashIn.text(); }
    QString totalCashOutText() const { return _totalCashOut.text(); }
    QString netBalanceText() const { return _totalCashIn.minus(_totalCashOut).text(); }
    QString selectedFilter() const { return _selectedFilter; }
    QDateTime startDate() const { return _startDate; }
    QDateTime endDate() const { return _endDate; }
    int selectedIndex() const { return _selectedIndex; }
    bool isLoading() const { return _isLoading; }
    // Whether the "Date Period: " line belongs on screen for the chosen period.
    bool showsDatePeriod() const;

    // Starts the start sequence once control returns to the event loop, so
    // that the loading view is drawn first.
    void initState();

    // The longest notes an entry takes, in UTF-16 code units (QString::size).
    static constexpr qsizetype MaxNotesLength = 1'000'000;

    // The entry form's Save: `amount` in the amount syntax, above zero, finite
    // and kept to its last digit; notes up to MaxNotesLength, empty ones stored
    // as "No notes"; `when` is written to the minute.
    ActionResult addEntry(const QString& type, const QString& amount, const QString& notes, const QDateTime& when);
    // The edit form's Update of `entry` (a row of the lists): every field but the
    // profile, as typed; the amount must read as a finite number kept to its last
    // digit, the notes fit MaxNotesLength and the date read as a timestamp text.
    ActionResult updateEntry(const Row& entry, const QString& type, const QString& amount, const QString& notes,
                             const QString& date);
    // Deletes entry `id`; a failure is not reported (the entry stays listed).
    void deleteTransaction(qint64 id);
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
    // Reloads the selected profile's entries; all of them are listed again.
    void _loadTransactions();
    void _calculateTotals();
    // The message that refuses notes longer than MaxNotesLength; nothing for notes that fit.
    static std::optional<QString> _notesTooLong(const QString& notes);

    // Whether the lists hold what the file holds for the selected profile, as
    // far as this state's own changes go: loaded, and no other writer since.
    bool _isCurrent();
    // Where an entry of `id` stands, or would stand, in _transactions.
    qsizetype _placeOf(qint64 id) const;
    // Position of entry `id` in _transactions, or -1.
    qsizetype _positionOf(qint64 id) const;
    // Applies one stored change (a row inserted, exchanged or removed at
    // `position`) to the lists and totals, as a reload would show it.
    void _applyChange(ListChange::Kind kind, qsizetype position, const Row& row);
    // Show an entry stored, rewritten or deleted by this state (also by an undo or redo).
    void _showStored(const Row& row);
    void _showReplaced(const Row& row);
    void _showRemoved(qint64 id);
    // Whether the list holds every entry in the order they were entered (nothing narrows or sorts it).
    bool _listsEverything() const;
    // Lists the chosen period's entries that the search finds, in the chosen order, and sums them.
    void _refilter();
    // The entries of the chosen period (its bounds computed afresh and kept) that the search finds.
    RowList _narrowedByPeriodAndSearch();
    void _setFilteredTransactions(const RowList& rows, ListChange change);

    DatabaseHelper& _dbHelper;
    const Clock& _clock;
    std::optional<qint64> _selectedProfileId;
    RowList _profiles;
    RowList _transactions;
    RowList _filteredTransactions;
    DecimalSum _totalCashIn;
    DecimalSum _totalCashOut;
    // The sums over all of _transactions, kept up to date by every change.
    DecimalSum _allCashIn;
    DecimalSum _allCashOut;
    QString _selectedFilter = period_labels::All;
    QDateTime _startDate;
    QDateTime _endDate;
    int _selectedIndex = 0;
    bool _isLoading = true;
    // The profile and the file's data_version of the last load.
    std::optional<qint64> _loadedProfileId;
    std::optional<qint64> _loadedDataVersion;
    int _busyListener = 0;
    std::optional<std::pair<QDate, QDate>> _customDays;
    QString _searchText;
    EntryOrder _order = EntryOrder::NewestEntered;
    LedgerHistory& _history;
    PreferenceStore* _preferences = nullptr; // keeps the order, where the state has a store
};

} // namespace tilvex
