/*
 * Keeps the home screen's list and totals for one profile. `load()` asks the `EntryReader` for the
 * entries. `_showNewest` lists the first screen while the full read runs, and `_showRead` swaps in
 * all rows, totals and balances. `_refilter` then narrows them by `_choice`: inline for short
 * lists, and on the `_narrowing` task for long ones. The `show*` methods update `_transactions`,
 * `_allTotals` and `_balances` in place of a reload while `_isCurrent` holds, and reload
 * otherwise. `_filterWanted` and `_filterRequest` decide whether a narrowing's result still shows.
 */
#include "home_projection.h"

#include "entry_search.h"

#include <tuple>

namespace tilvex {

namespace {

// The preference that keeps the list's order, beside the theme's.
constexpr QLatin1StringView SortOrderKey("sortOrder");

} // namespace

// With `Reads::Waited` the reader gets no newest step, so each read is a single full step.
HomeProjection::HomeProjection(DatabaseHelper& dbHelper, const Clock& clock, Reads reads, PreferenceStore* preferences,
                               QObject* parent)
    : QObject(parent)
    , _dbHelper(dbHelper)
    , _clock(clock)
    , _reads(reads)
    , _preferences(preferences)
    , _startDate(clock.now())
    , _endDate(_startDate)
    , _reader(dbHelper, EntryReader::Handover::NewestFirstWithTotalsAndBalances,
              reads == Reads::InBackground ? FirstScreenEntries : 0)
{
    if (_preferences) {
        // A saved key that `fromKey` does not know keeps the default order.
        if (const auto saved = _preferences->readText(SortOrderKey))
            _choice.order = entry_order::fromKey(*saved).value_or(_choice.order);
    }
    connect(&_reader, &EntryReader::newestRead, this, &HomeProjection::_showNewest);
    connect(&_reader, &EntryReader::entriesRead, this, &HomeProjection::_showRead);
    // An elapsed busy clock only emits `changed()`, so `showsBusyIndicator()` gets read again.
    connect(&_busyClock, &BusyClock::elapsed, this, &HomeProjection::changed);
}

HomeProjection::~HomeProjection() = default;

bool HomeProjection::showsDatePeriod() const
{
    return _choice.periodLabel == period_labels::Weekly || _choice.periodLabel == period_labels::Monthly
           || _choice.periodLabel == period_labels::Yearly;
}

void HomeProjection::load(std::optional<qint64> profileId)
{
    _profileId = profileId;
    if (!_profileId) {
        // Cancelling first means a read of the previous profile hands nothing over.
        _reader.cancel();
        _showsNewest = false;
        _transactions = {};
        _allTotals = {};
        _balances = {};
        _loadedProfileId.reset();
        _loadedDataVersion.reset();
        _dropNarrowing();
        _setFilteredTransactions({}, {}); // the totals keep their values
        _noteReading();
        emit changed();
        return;
    }
    // What is shown stays until the profile's entries are in.
    _reader.read(*_profileId);
    _noteReading();
    // Waiting runs the reader's hand-overs, so `_showRead` has run before `changed()`.
    if (_reads == Reads::Waited)
        _reader.wait();
    emit changed();
}

void HomeProjection::_showNewest(qint64 profileId, const RowList& rows)
{
    // Only where they are the list's first screen: a profile not yet shown, listed as entered.
    if (profileId != _profileId || profileId == _loadedProfileId || !_listsEverything())
        return;
    _showsNewest = true;
    _dropNarrowing();
    _setFilteredTransactions(rows, {});
    emit changed();
}

void HomeProjection::_showRead(qint64 profileId, const RowList& newestFirst, const EntryTotals& totals,
                               std::optional<qint64> dataVersion, const RunningBalances& balances)
{
    // Results for a profile no longer asked for are dropped.
    if (profileId != _profileId)
        return;
    _transactions = newestFirst;
    _loadedProfileId = profileId;
    _loadedDataVersion = dataVersion;
    _allTotals = totals;
    _balances = balances;
    _showsNewest = false;
    _refilter(); // also tells the busy clock the read is over
    emit changed();
}

void HomeProjection::_noteReading()
{
    _busyClock.note(isReadingEntries());
}

void HomeProjection::_setFilteredTransactions(const RowList& rows, ListChange change)
{
    _filteredTransactions = rows;
    emit filteredTransactionsChanged(change);
}

void HomeProjection::applyFilter(const QString& label)
{
    _choice.periodLabel = label;
    _choice.customDays.reset();
    _refilter();
    emit changed();
}

void HomeProjection::selectCustomDatePeriod(QDate first, QDate last)
{
    // A range picked backwards is swapped so that first is never after last.
    if (last < first)
        std::swap(first, last);
    _choice.customDays = {first, last};
    _refilter();
    emit changed();
}

void HomeProjection::search(const QString& text)
{
    // Only an identical text is skipped, so "x" and " x" still refilter.
    if (text == _choice.searchText)
        return;
    _choice.searchText = text;
    _refilter();
    emit changed();
}

void HomeProjection::setOrder(EntryOrder order)
{
    if (order == _choice.order)
        return;
    _choice.order = order;
    if (_preferences)
        _preferences->writeText(SortOrderKey, entry_order::key(order));
    _refilter(Totals::Stay); // the same rows in another order
    emit changed();
}

bool HomeProjection::_listsEverything() const
{
    // The search text is judged after trimming, so a search of only spaces still lists everything.
    return _choice.periodLabel == period_labels::All && !_choice.customDays && EntrySearch(_choice.searchText).isEmpty()
           && _choice.order == EntryOrder::NewestEntered;
}

void HomeProjection::_refilter(Totals totals)
{
    _dropNarrowing();
    if (_reader.isReading() && _loadedProfileId != _profileId) {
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

void HomeProjection::_dropNarrowing()
{
    _narrowing.requestStop();
    // Bumping the counter makes a running narrowing's result mismatch when it is handed over.
    ++_filterRequest;
    _filterWanted = false;
}

void HomeProjection::_startNarrowing(Totals totals)
{
    if (_narrowing.isRunning())
        return; // its hand-over starts the one wanted now
    const quint64 request = _filterRequest;
    _narrowing.start(
        [rows = _transactions, choice = _choice, now = _clock.now(), totals](const std::stop_token& stop) {
            return filterEntries(rows, choice, now, totals == Totals::Sum, stop);
        },
        [this, request](const FilteredEntries& filtered) {
            // Cleared when `_refilter` listed the rows itself or dropped the narrowing. The result
            // is then not shown.
            if (!_filterWanted)
                return;
            if (request != _filterRequest) {
                // A superseded result starts the narrowing wanted now, always with `Totals::Sum`.
                _startNarrowing(Totals::Sum);
                return;
            }
            _filterWanted = false;
            _showFiltered(filtered);
            _noteReading();
            emit changed();
        });
}

void HomeProjection::_showFiltered(const FilteredEntries& filtered)
{
    if (filtered.bounds) // "All" keeps the bounds as they were
        std::tie(_startDate, _endDate) = *filtered.bounds;
    if (filtered.totals)
        _shownTotals = *filtered.totals;
    _setFilteredTransactions(filtered.rows, {});
}

bool HomeProjection::_isCurrent()
{
    // Any other writer changes the file's data version, which forces a reload.
    return !_reader.isReading() && _loadedProfileId && _loadedProfileId == _profileId && _loadedDataVersion
           && _dbHelper.dataVersion() == _loadedDataVersion;
}

qsizetype HomeProjection::_placeOf(qint64 id) const
{
    // The list runs by descending id, as the file hands the rows out in ascending id.
    const int idColumn = _transactions.column("id");
    // Binary search for the first place whose id is not above `id`. For ids [9, 7, 4] and id 5:
    // middle 1 holds 7 > 5, so low becomes 2; middle 2 holds 4, so high becomes 2. The result is
    // 2.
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

qsizetype HomeProjection::_positionOf(qint64 id) const
{
    const qsizetype place = _placeOf(id);
    const int idColumn = _transactions.column("id");
    // Returns -1 when the place is past the end or holds another id.
    return place < _transactions.size() && _transactions.view(place).at(idColumn).toInteger() == id ? place : -1;
}

Row HomeProjection::listedEntry(qint64 id) const
{
    if (const qsizetype position = _positionOf(id); position >= 0)
        return _transactions[position];
    // The list may show the newest entries of a profile still being read.
    const int idColumn = _filteredTransactions.column("id");
    // A linear scan, since the newest rows are not in id-sorted `_transactions`.
    for (qsizetype i = 0; i < _filteredTransactions.size(); ++i)
        if (_filteredTransactions.view(i).at(idColumn).toInteger() == id)
            return _filteredTransactions[i];
    return {};
}

void HomeProjection::_applyChange(ListChange::Kind kind, qsizetype position, const Row& row)
{
    const EntryColumns columns(_transactions);
    // Counting out and in runs before the list changes, while the old row still stands at
    // `position`. An update counts the old row out and the new one in.
    if (kind != ListChange::Kind::Inserted) {
        _allTotals.count(_transactions.view(position), columns.type, columns.amount, EntryTotals::Count::Out);
        _balances.remove(_transactions.view(position), columns);
    }
    if (kind != ListChange::Kind::Removed) {
        _allTotals.count(row.view(), columns.type, columns.amount);
        _balances.add(row.view(), columns);
    }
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
        // Only a single-row change comes here.
        Q_ASSERT(false);
        break;
    }
    if (_listsEverything()) {
        _dropNarrowing();
        _shownTotals = _allTotals;
        // The precise change lets the view update one row rather than the whole list.
        _setFilteredTransactions(_transactions, ListChange{kind, position});
    } else {
        // The period is computed afresh and the search applied again; only the list in memory is read.
        _refilter();
    }
    emit changed();
}

void HomeProjection::showStored(const Row& row)
{
    // A reload follows when the lists are stale or the row does not fit them. A row of another
    // profile, or one already listed, changes nothing.
    if (!_isCurrent() || !_transactions.takes(row))
        load(_profileId);
    else if (row["profileId"].toInteger() == *_loadedProfileId && _positionOf(row["id"].toInteger()) < 0)
        _applyChange(ListChange::Kind::Inserted, _placeOf(row["id"].toInteger()), row); // normally the first place
}

void HomeProjection::showReplaced(const Row& row)
{
    if (!_isCurrent() || !_transactions.takes(row)) {
        load(_profileId);
        return;
    }
    // An id not listed is ignored.
    if (const qsizetype position = _positionOf(row["id"].toInteger()); position >= 0)
        _applyChange(ListChange::Kind::Updated, position, row);
}

void HomeProjection::showRemoved(qint64 id)
{
    if (!_isCurrent()) {
        load(_profileId);
        return;
    }
    if (const qsizetype position = _positionOf(id); position >= 0)
        _applyChange(ListChange::Kind::Removed, position, {});
}

} // namespace tilvex
