#include "cash_book_home_state.h"

#include "amount_text.h"
#include "app_context.h"
#include "database_helper.h"
#include "entry_rules.h"
#include "entry_search.h"
#include "ledger_backups.h"
#include "timestamp_text.h"

#include <QTimer>
#include <tuple>

namespace tilvex {

namespace {

// The preference that keeps the list's order, beside the theme's.
constexpr QLatin1StringView SortOrderKey("sortOrder");

} // namespace

CashBookHomeState::CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, LedgerHistory& history, Reads reads,
                                     QObject* parent)
    : QObject(parent)
    , _dbHelper(dbHelper)
    , _clock(clock)
    , _reads(reads)
    , _startDate(clock.now())
    , _endDate(_startDate)
    , _history(history)
    , _reader(dbHelper, EntryReader::Handover::NewestFirstWithTotals,
              reads == Reads::InBackground ? FirstScreenEntries : 0)
{
    // Another program's lock is told in the message bar, once each time it starts to refuse.
    _busyListener = dbHelper.addBusyListener([this] { emit message(tr("The ledger is in use by another program.")); });
    connect(&_history, &LedgerHistory::refused, this, &CashBookHomeState::message);
    connect(&_history, &LedgerHistory::profilesChanged, this, &CashBookHomeState::loadProfiles);
    connect(&_reader, &EntryReader::newestRead, this, &CashBookHomeState::_showNewest);
    connect(&_reader, &EntryReader::entriesRead, this, &CashBookHomeState::_showRead);
    connect(&_busyClock, &BusyClock::elapsed, this, &CashBookHomeState::changed);
}

CashBookHomeState::CashBookHomeState(const AppContext& context, QObject* parent)
    : CashBookHomeState(context.dbHelper, context.clock, context.history, Reads::InBackground, parent)
{
    _preferences = &context.preferences;
    if (const auto saved = _preferences->readText(SortOrderKey))
        _choice.order = entry_order::fromKey(*saved).value_or(_choice.order);
    if (context.backups)
        connect(context.backups, &LedgerBackups::failedAgain, this,
                [this](const QString& reason) { emit message(tr("Error backing up the ledger: %1").arg(reason)); });
}

CashBookHomeState::~CashBookHomeState() = default;

bool CashBookHomeState::showsDatePeriod() const
{
    return _choice.periodLabel == period_labels::Weekly || _choice.periodLabel == period_labels::Monthly
           || _choice.periodLabel == period_labels::Yearly;
}

void CashBookHomeState::initState()
{
    QTimer::singleShot(0, this, &CashBookHomeState::_initializeApp);
}

void CashBookHomeState::_initializeApp()
{
    loadProfiles();
    _isLoading = false;
    emit changed();
    // An unreadable ledger must not look like an empty one.
    if (const auto& failure = _dbHelper.openingFailure()) {
        emit message(failure->step == DatabaseHelper::OpeningFailure::Step::Initializing
                         ? tr("Error initializing database: %1").arg(failure->reason)
                         : tr("Error creating tables: %1").arg(failure->reason));
    }
}

void CashBookHomeState::loadProfiles()
{
    _dbHelper.getDefaultProfile(); // only makes sure "Default" exists
    _profiles = _dbHelper.getProfiles();
    const std::optional<Profile> defaultProfile = Profile::of(_dbHelper.getDefaultProfile());
    _selectedProfileId = defaultProfile ? std::optional(defaultProfile->id) : std::nullopt;
    _isLoading = false;
    emit changed();
    _loadTransactions();
}

void CashBookHomeState::_loadTransactions()
{
    if (!_selectedProfileId) {
        _reader.cancel();
        _showsNewest = false;
        _transactions = {};
        _allTotals = {};
        _loadedProfileId.reset();
        _loadedDataVersion.reset();
        _dropNarrowing();
        _setFilteredTransactions({}, {}); // the totals keep their values
        _noteReading();
        emit changed();
        return;
    }
    // What is shown stays until the profile's entries are in.
    _reader.read(*_selectedProfileId);
    _noteReading();
    if (_reads == Reads::Waited)
        _reader.wait();
    emit changed();
}

void CashBookHomeState::_showNewest(qint64 profileId, const RowList& rows)
{
    // Only where they are the list's first screen: a profile not yet shown, listed as entered.
    if (profileId != _selectedProfileId || profileId == _loadedProfileId || !_listsEverything())
        return;
    _showsNewest = true;
    _dropNarrowing();
    _setFilteredTransactions(rows, {});
    emit changed();
}

void CashBookHomeState::_showRead(qint64 profileId, const RowList& newestFirst, const EntryTotals& totals,
                                  std::optional<qint64> dataVersion)
{
    if (profileId != _selectedProfileId)
        return;
    _transactions = newestFirst;
    _loadedProfileId = profileId;
    _loadedDataVersion = dataVersion;
    _allTotals = totals;
    _showsNewest = false;
    _refilter(); // also tells the busy clock the read is over
    emit changed();
}

void CashBookHomeState::_noteReading()
{
    _busyClock.note(isReadingEntries());
}

void CashBookHomeState::_setFilteredTransactions(const RowList& rows, ListChange change)
{
    _filteredTransactions = rows;
    emit filteredTransactionsChanged(change);
}

void CashBookHomeState::applyFilter(const QString& label)
{
    _choice.periodLabel = label;
    _choice.customDays.reset();
    _refilter();
    emit changed();
}

void CashBookHomeState::selectCustomDatePeriod(QDate first, QDate last)
{
    if (last < first)
        std::swap(first, last);
    _choice.customDays = {first, last};
    _refilter();
    emit changed();
}

void CashBookHomeState::search(const QString& text)
{
    if (text == _choice.searchText)
        return;
    _choice.searchText = text;
    _refilter();
    emit changed();
}

void CashBookHomeState::setOrder(EntryOrder order)
{
    if (order == _choice.order)
        return;
    _choice.order = order;
    if (_preferences)
        _preferences->writeText(SortOrderKey, entry_order::key(order));
    _refilter(Totals::Stay); // the same rows in another order
    emit changed();
}

bool CashBookHomeState::_listsEverything() const
{
    return _choice.periodLabel == period_labels::All && !_choice.customDays && EntrySearch(_choice.searchText).isEmpty()
           && _choice.order == EntryOrder::NewestEntered;
}

void CashBookHomeState::_refilter(Totals totals)
{
    _dropNarrowing();
    if (_reader.isReading() && _loadedProfileId != _selectedProfileId) {
        // The list holds another profile's entries; the coming read is narrowed when it is in.
        _noteReading();
        return;
    }
    if (_listsEverything()) {
        _shownTotals = _allTotals;
        _setFilteredTransactions(_transactions, {});
    } else if (_reads == Reads::Waited || _transactions.size() < NarrowedInBackgroundFrom) {
        _showFiltered(filterEntries(_transactions, _choice, _clock.now(), totals == Totals::Sum));
    } else {
        _filterWanted = true;
        _startNarrowing(totals);
    }
    _noteReading();
}

void CashBookHomeState::_dropNarrowing()
{
    ++_filterRequest;
    _filterWanted = false;
}

void CashBookHomeState::_startNarrowing(Totals totals)
{
    if (_narrowing.isRunning())
        return; // its hand-over starts the one wanted now
    const quint64 request = _filterRequest;
    _narrowing.start([rows = _transactions, choice = _choice, now = _clock.now(),
                      totals] { return filterEntries(rows, choice, now, totals == Totals::Sum); },
                     [this, request](const FilteredEntries& filtered) {
                         if (!_filterWanted)
                             return;
                         if (request != _filterRequest) {
                             _startNarrowing(Totals::Sum);
                             return;
                         }
                         _filterWanted = false;
                         _showFiltered(filtered);
                         _noteReading();
                         emit changed();
                     });
}

void CashBookHomeState::_showFiltered(const FilteredEntries& filtered)
{
    if (filtered.bounds) // "All" keeps the bounds as they were
        std::tie(_startDate, _endDate) = *filtered.bounds;
    if (filtered.totals)
        _shownTotals = *filtered.totals;
    _setFilteredTransactions(filtered.rows, {});
}

void CashBookHomeState::selectProfile(qint64 profileId)
{
    _selectedProfileId = profileId;
    emit changed();
    _loadTransactions();
}

bool CashBookHomeState::_isCurrent()
{
    return !_reader.isReading() && _loadedProfileId && _loadedProfileId == _selectedProfileId && _loadedDataVersion
           && _dbHelper.dataVersion() == _loadedDataVersion;
}

qsizetype CashBookHomeState::_placeOf(qint64 id) const
{
    // The list runs by descending id, as the file hands the rows out in ascending id.
    const int idColumn = _transactions.column("id");
    qsizetype low = 0, high = _transactions.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (_transactions.view(middle).at(idColumn).toInteger() > id)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

qsizetype CashBookHomeState::_positionOf(qint64 id) const
{
    const qsizetype place = _placeOf(id);
    const int idColumn = _transactions.column("id");
    return place < _transactions.size() && _transactions.view(place).at(idColumn).toInteger() == id ? place : -1;
}

Row CashBookHomeState::_listedEntry(qint64 id) const
{
    if (const qsizetype position = _positionOf(id); position >= 0)
        return _transactions[position];
    // The list may show the newest entries of a profile still being read.
    const int idColumn = _filteredTransactions.column("id");
    for (qsizetype i = 0; i < _filteredTransactions.size(); ++i)
        if (_filteredTransactions.view(i).at(idColumn).toInteger() == id)
            return _filteredTransactions[i];
    return {};
}

void CashBookHomeState::_applyChange(ListChange::Kind kind, qsizetype position, const Row& row)
{
    const int type = _transactions.column("type");
    const int amount = _transactions.column("amount");
    if (kind != ListChange::Kind::Inserted)
        _allTotals.count(_transactions.view(position), type, amount, EntryTotals::Count::Out);
    if (kind != ListChange::Kind::Removed)
        _allTotals.count(row.view(), type, amount);
    switch (kind) {
    case ListChange::Kind::Inserted:
        _transactions = _transactions.inserted(position, row);
        break;
    case ListChange::Kind::Updated:
        _transactions = _transactions.replaced(position, row);
        break;
    case ListChange::Kind::Removed:
        _transactions = _transactions.removed(position);
        break;
    case ListChange::Kind::Replaced:
        Q_ASSERT(false);
        break;
    }
    if (_listsEverything()) {
        _dropNarrowing();
        _shownTotals = _allTotals;
        _setFilteredTransactions(_transactions, ListChange{kind, position});
    } else {
        // The period is computed afresh and the search applied again; only the list in memory is read.
        _refilter();
    }
    emit changed();
}

void CashBookHomeState::_showStored(const Row& row)
{
    if (!_isCurrent() || !_transactions.takes(row))
        _loadTransactions();
    else if (row["profileId"].toInteger() == *_loadedProfileId && _positionOf(row["id"].toInteger()) < 0)
        _applyChange(ListChange::Kind::Inserted, _placeOf(row["id"].toInteger()), row); // normally the first place
}

void CashBookHomeState::_showReplaced(const Row& row)
{
    if (!_isCurrent() || !_transactions.takes(row)) {
        _loadTransactions();
        return;
    }
    if (const qsizetype position = _positionOf(row["id"].toInteger()); position >= 0)
        _applyChange(ListChange::Kind::Updated, position, row);
}

void CashBookHomeState::_showRemoved(qint64 id)
{
    if (!_isCurrent()) {
        _loadTransactions();
        return;
    }
    if (const qsizetype position = _positionOf(id); position >= 0)
        _applyChange(ListChange::Kind::Removed, position, {});
}

ActionResult CashBookHomeState::addEntry(const QString& type, const QString& amount, const QString& notes,
                                         const QDateTime& when)
{
    const auto fields = entry_rules::newEntry(type, amount, notes, when);
    if (!fields)
        return Unexpected(fields.error());
    const QVariant profileId = _selectedProfileId ? QVariant::fromValue(*_selectedProfileId) : QVariant();
    // The writes read the entry's fields by name; the id they are given apart.
    const Expected<qint64> id = _dbHelper.insertTransaction(entry_rules::row(0, *fields, profileId));
    if (!id)
        return refused(tr("Could not save the entry.")); // the form keeps what was typed
    const Row stored = entry_rules::row(*id, *fields, profileId);
    _showStored(stored);
    _history.remember(tr("Add Entry"),
                      {[this, stored] { return ledger_steps::removeEntry(_dbHelper, stored); },
                       [this, id = *id] { _showRemoved(id); }},
                      {[this, stored] { return ledger_steps::putBackEntry(_dbHelper, stored); },
                       [this, stored] { _showStored(stored); }});
    return done();
}

ActionResult CashBookHomeState::updateEntry(const Entry& entry, const QString& type, const QString& amount,
                                            const QString& notes, const QString& date)
{
    const auto fields = entry_rules::editedEntry(type, amount, notes, date);
    if (!fields)
        return Unexpected(fields.error());
    const qint64 id = entry.id();
    const QVariant profileId = entry.profileId(); // an edit never moves an entry
    const Row stored = entry_rules::row(id, *fields, profileId);
    if (!_dbHelper.updateTransaction(id, stored))
        return refused(tr("Could not update the entry.")); // the form keeps what was typed
    _showReplaced(stored);
    // The entry as it was, with every column as the file holds it; NULL notes stay NULL.
    const Row was = entry.notesAreNull()
                        ? entry.row()
                        : entry_rules::row(id, {entry.type(), entry.amount(), entry.notes(), entry.date()}, profileId);
    _history.remember(tr("Edit Entry"),
                      {[this, stored, was] { return ledger_steps::replaceEntry(_dbHelper, stored, was); },
                       [this, was] { _showReplaced(was); }},
                      {[this, stored, was] { return ledger_steps::replaceEntry(_dbHelper, was, stored); },
                       [this, stored] { _showReplaced(stored); }});
    return done();
}

ActionResult CashBookHomeState::deleteTransaction(qint64 id)
{
    // The entry as listed, to be put back by an undo.
    const Row entry = _listedEntry(id);
    if (!_dbHelper.deleteTransaction(id)) {
        _loadTransactions(); // the entry stays listed as the file holds it
        return refused(tr("Could not delete the entry."));
    }
    _showRemoved(id);
    if (entry.isEmpty())
        return done();
    _history.remember(
        tr("Delete Entry"),
        {[this, entry] { return ledger_steps::putBackEntry(_dbHelper, entry); }, [this, entry] { _showStored(entry); }},
        {[this, entry] { return ledger_steps::removeEntry(_dbHelper, entry); }, [this, id] { _showRemoved(id); }});
    return done();
}

ActionResult CashBookHomeState::createProfile(const QString& name)
{
    if (name.isEmpty())
        return refused({}, QStringLiteral("name")); // names are stored as typed, but an empty one is no name
    const Expected<qint64> id = _dbHelper.createProfile(name);
    loadProfiles();
    if (!id)
        return refused(tr("Could not create the profile."));
    _history.remember(tr("Create Profile"),
                      {[this, id = *id, name] { return ledger_steps::removeEmptyProfile(_dbHelper, id, name); },
                       [this] { loadProfiles(); }},
                      {[this, id = *id, name] { return ledger_steps::putBackProfile(_dbHelper, id, name); },
                       [this] { loadProfiles(); }});
    return done();
}

void CashBookHomeState::setSelectedIndex(int index)
{
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    emit changed();
}

} // namespace tilvex
