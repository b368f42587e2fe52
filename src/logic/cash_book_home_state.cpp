#include "cash_book_home_state.h"

#include "amount_text.h"
#include "app_context.h"
#include "database_helper.h"
#include "entry_search.h"
#include "ledger_backups.h"
#include "timestamp_text.h"

#include <QLocale>
#include <QTimer>
#include <QtDebug>

#include <cmath>

namespace tilvex {

namespace {

const char* const InvalidAmount = QT_TRANSLATE_NOOP("tilvex::CashBookHomeState", "Enter a valid amount!");

// The preference that keeps the list's order, beside the theme's.
constexpr QLatin1StringView SortOrderKey("sortOrder");

enum class Count { In, Out };

// Adds the row's amount to the total of its type, or takes it out again;
// a row of any other type counts in neither.
void count(RowView row, int type, int amount, DecimalSum& cashIn, DecimalSum& cashOut, Count how)
{
    DecimalSum* total = totalOfType(row, type, cashIn, cashOut);
    if (!total)
        return;
    if (how == Count::In)
        total->add(row.at(amount).toDouble());
    else
        total->remove(row.at(amount).toDouble());
}

// An entry as the file hands it out: every column, in table order.
Row entryRow(qint64 id, const QString& type, double amount, const QString& notes, const QString& date,
             const QVariant& profileId)
{
    return Row::fromPairs({
        {"id", QVariant::fromValue(id)},
        {"type", type},
        {"amount", amount},
        {"notes", notes},
        {"date", date},
        {"profileId", profileId},
    });
}

} // namespace

CashBookHomeState::CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, LedgerHistory& history,
                                     QObject* parent)
    : QObject(parent)
    , _dbHelper(dbHelper)
    , _clock(clock)
    , _startDate(clock.now())
    , _endDate(_startDate)
    , _history(history)
{
    // Another program's lock is told in the message bar, once each time it starts to refuse.
    _busyListener = dbHelper.addBusyListener([this] { emit message(tr("The ledger is in use by another program.")); });
    connect(&_history, &LedgerHistory::refused, this, &CashBookHomeState::message);
    connect(&_history, &LedgerHistory::profilesChanged, this, &CashBookHomeState::loadProfiles);
}

CashBookHomeState::CashBookHomeState(const AppContext& context, QObject* parent)
    : CashBookHomeState(context.dbHelper, context.clock, context.history, parent)
{
    _preferences = &context.preferences;
    if (const auto saved = _preferences->readText(SortOrderKey))
        _order = entry_order::fromKey(*saved).value_or(_order);
    if (context.backups)
        connect(context.backups, &LedgerBackups::failedAgain, this,
                [this](const QString& reason) { emit message(tr("Error backing up the ledger: %1").arg(reason)); });
}

CashBookHomeState::~CashBookHomeState()
{
    _dbHelper.removeBusyListener(_busyListener);
}

bool CashBookHomeState::showsDatePeriod() const
{
    return _selectedFilter == period_labels::Weekly || _selectedFilter == period_labels::Monthly
           || _selectedFilter == period_labels::Yearly;
}

void CashBookHomeState::initState()
{
    QTimer::singleShot(0, this, &CashBookHomeState::_initializeApp);
}

void CashBookHomeState::_initializeApp()
{
    loadProfiles();
    // loadProfiles has just read the selected profile; read it again only if
    // something changed meanwhile.
    if (!_isCurrent())
        _loadTransactions();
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
    const Row defaultProfile = _dbHelper.getDefaultProfile();
    const ValueView id = defaultProfile["id"];
    _selectedProfileId = id.isInteger() ? std::optional<qint64>(id.toInteger()) : std::nullopt;
    _isLoading = false;
    emit changed();
    _loadTransactions();
}

void CashBookHomeState::_loadTransactions()
{
    // Let go of the rows shown so far first, so that the new ones can take their storage.
    _transactions = {};
    _setFilteredTransactions({}, {});
    _allCashIn = {};
    _allCashOut = {};
    _loadedProfileId.reset();
    _loadedDataVersion.reset();
    if (!_selectedProfileId) {
        emit changed(); // the totals keep their values
        return;
    }
    // Read before the rows: a write that lands in between shows as a change later.
    const std::optional<qint64> version = _dbHelper.dataVersion();
    // Rows come in ascending id; the last inserted is listed first.
    _transactions = _dbHelper.getTransactions(*_selectedProfileId).reversed();
    _loadedProfileId = _selectedProfileId;
    _loadedDataVersion = version;
    _allCashIn = {};
    _allCashOut = {};
    const int type = _transactions.column("type");
    const int amount = _transactions.column("amount");
    for (const RowView row : _transactions)
        count(row, type, amount, _allCashIn, _allCashOut, Count::In);
    _refilter();
    emit changed();
}

void CashBookHomeState::_calculateTotals()
{
    _totalCashIn = {};
    _totalCashOut = {};
    const int type = _filteredTransactions.column("type");
    const int amount = _filteredTransactions.column("amount");
    for (const RowView row : _filteredTransactions)
        count(row, type, amount, _totalCashIn, _totalCashOut, Count::In);
}

void CashBookHomeState::_setFilteredTransactions(const RowList& rows, ListChange change)
{
    _filteredTransactions = rows;
    emit filteredTransactionsChanged(change);
}

void CashBookHomeState::applyFilter(const QString& label)
{
    _selectedFilter = label;
    _customDays.reset();
    _refilter();
    emit changed();
}

void CashBookHomeState::selectCustomDatePeriod(QDate first, QDate last)
{
    if (last < first)
        std::swap(first, last);
    _customDays = {first, last};
    _refilter();
    emit changed();
}

void CashBookHomeState::search(const QString& text)
{
    if (text == _searchText)
        return;
    _searchText = text;
    _refilter();
    emit changed();
}

void CashBookHomeState::setOrder(EntryOrder order)
{
    if (order == _order)
        return;
    _order = order;
    if (_preferences)
        _preferences->writeText(SortOrderKey, entry_order::key(order));
    // The same rows in another order: the totals stay.
    _setFilteredTransactions(entry_order::ordered(_narrowedByPeriodAndSearch(), _order), {});
    emit changed();
}

bool CashBookHomeState::_listsEverything() const
{
    return _selectedFilter == period_labels::All && !_customDays && EntrySearch(_searchText).isEmpty()
           && _order == EntryOrder::NewestEntered;
}

RowList CashBookHomeState::_narrowedByPeriodAndSearch()
{
    RowList rows = _transactions;
    if (_customDays) {
        _startDate = _customDays->first.startOfDay(Qt::LocalTime);
        _endDate = _customDays->second.startOfDay(Qt::LocalTime);
        rows = rowsOnDays(rows, _customDays->first, _customDays->second);
    } else if (const std::optional<Period> period = periodFor(_selectedFilter, _clock.now())) {
        // Computed afresh from now: "Weekly" ends at this moment, "Daily" at the end of today.
        _startDate = period->start;
        _endDate = period->end;
        rows = rowsWithin(rows, *period);
    } // "All" lists every entry; the bounds keep their values
    return EntrySearch(_searchText).rowsFound(rows);
}

void CashBookHomeState::_refilter()
{
    if (_listsEverything()) {
        _filteredTransactions = _transactions;
        _totalCashIn = _allCashIn;
        _totalCashOut = _allCashOut;
    } else {
        _filteredTransactions = entry_order::ordered(_narrowedByPeriodAndSearch(), _order);
        _calculateTotals();
    }
    emit filteredTransactionsChanged({});
}

void CashBookHomeState::selectProfile(qint64 profileId)
{
    _selectedProfileId = profileId;
    emit changed();
    _loadTransactions();
}

bool CashBookHomeState::_isCurrent()
{
    return _loadedProfileId && _loadedProfileId == _selectedProfileId && _loadedDataVersion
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

void CashBookHomeState::_applyChange(ListChange::Kind kind, qsizetype position, const Row& row)
{
    const int type = _transactions.column("type");
    const int amount = _transactions.column("amount");
    if (kind != ListChange::Kind::Inserted)
        count(_transactions.view(position), type, amount, _allCashIn, _allCashOut, Count::Out);
    if (kind != ListChange::Kind::Removed)
        count(row.view(), type, amount, _allCashIn, _allCashOut, Count::In);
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
        _totalCashIn = _allCashIn;
        _totalCashOut = _allCashOut;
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

std::optional<QString> CashBookHomeState::_notesTooLong(const QString& notes)
{
    if (notes.size() <= MaxNotesLength)
        return std::nullopt;
    return tr("Notes can hold up to %1 characters; these have %2.")
        .arg(QLocale().toString(MaxNotesLength), QLocale().toString(notes.size()));
}

ActionResult CashBookHomeState::addEntry(const QString& type, const QString& amount, const QString& notes,
                                         const QDateTime& when)
{
    // Only a finite amount above zero is an entry; NaN and infinity would be lost
    // or meaningless, and digits a double cannot keep would be stored as another number.
    const std::optional<double> value = readAmount(amount);
    if (!value || !std::isfinite(*value) || *value <= 0 || !keepsItsDigits(amount))
        return {false, {tr(InvalidAmount)}, QStringLiteral("amount")};
    if (const auto tooLong = _notesTooLong(notes))
        return {false, {*tooLong}, QStringLiteral("notes")};
    const QVariant profileId = _selectedProfileId ? QVariant::fromValue(*_selectedProfileId) : QVariant();
    const QString storedNotes = notes.isEmpty() ? QStringLiteral("No notes") : notes;
    const QString date = timestamp_text::write(when);
    // The writes read the entry's fields by name; the id they are given apart.
    const qint64 id = _dbHelper.insertTransaction(entryRow(0, type, *value, storedNotes, date, profileId));
    if (id == 0)
        return {false, {tr("Could not save the entry.")}}; // the form keeps what was typed
    const Row stored = entryRow(id, type, *value, storedNotes, date, profileId);
    _showStored(stored);
    _history.remember(
        tr("Add Entry"),
        {[this, stored] { return ledger_steps::removeEntry(_dbHelper, stored); }, [this, id] { _showRemoved(id); }},
        {[this, stored] { return ledger_steps::putBackEntry(_dbHelper, stored); },
         [this, stored] { _showStored(stored); }});
    return {true, {}};
}

ActionResult CashBookHomeState::updateEntry(const Row& entry, const QString& type, const QString& amount,
                                            const QString& notes, const QString& date)
{
    // Refuse what would silently become another number or drop out of every period and report.
    const std::optional<double> value = readAmount(amount);
    if (!value || !std::isfinite(*value) || !keepsItsDigits(amount))
        return {false, {tr(InvalidAmount)}, QStringLiteral("amount")};
    if (const auto tooLong = _notesTooLong(notes))
        return {false, {*tooLong}, QStringLiteral("notes")};
    if (!timestamp_text::read(date))
        return {false, {tr("Enter a valid date!")}, QStringLiteral("date")};
    const qint64 id = entry["id"].toInteger();
    const QVariant profileId = entry["profileId"].toVariant(); // an edit never moves an entry
    const Row stored = entryRow(id, type, *value, notes, date, profileId);
    if (_dbHelper.updateTransaction(id, stored) <= 0) {
        qWarning().noquote() << QStringLiteral("Failed to update transaction");
        return {false, {}};
    }
    _showReplaced(stored);
    // The entry as it was, with every column as the file holds it.
    const Row before = entryRow(id, entry["type"].toString(), entry["amount"].toDouble(), entry["notes"].toString(),
                                entry["date"].toString(), profileId);
    const Row was = entry["notes"].isNull() ? entry : before; // NULL notes stay NULL
    _history.remember(tr("Edit Entry"),
                      {[this, stored, was] { return ledger_steps::replaceEntry(_dbHelper, stored, was); },
                       [this, was] { _showReplaced(was); }},
                      {[this, stored, was] { return ledger_steps::replaceEntry(_dbHelper, was, stored); },
                       [this, stored] { _showReplaced(stored); }});
    return {true, {}};
}

void CashBookHomeState::deleteTransaction(qint64 id)
{
    // The entry as listed, to be put back by an undo.
    const qsizetype listed = _positionOf(id);
    const Row entry = listed >= 0 ? _transactions[listed] : Row();
    if (_dbHelper.deleteTransaction(id) == 0) {
        _loadTransactions(); // a failed delete leaves the entry listed
        return;
    }
    _showRemoved(id);
    if (entry.isEmpty())
        return;
    _history.remember(
        tr("Delete Entry"),
        {[this, entry] { return ledger_steps::putBackEntry(_dbHelper, entry); }, [this, entry] { _showStored(entry); }},
        {[this, entry] { return ledger_steps::removeEntry(_dbHelper, entry); }, [this, id] { _showRemoved(id); }});
}

ActionResult CashBookHomeState::createProfile(const QString& name)
{
    if (name.isEmpty())
        return {}; // names are stored as typed, but an empty one is no name
    const qint64 id = _dbHelper.createProfile(name);
    loadProfiles(); // a failure shows as the profile missing from the list
    if (id != 0) {
        _history.remember(tr("Create Profile"),
                          {[this, id, name] { return ledger_steps::removeEmptyProfile(_dbHelper, id, name); },
                           [this] { loadProfiles(); }},
                          {[this, id, name] { return ledger_steps::putBackProfile(_dbHelper, id, name); },
                           [this] { loadProfiles(); }});
    }
    return {true, {}};
}

void CashBookHomeState::setSelectedIndex(int index)
{
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    emit changed();
}

} // namespace tilvex
