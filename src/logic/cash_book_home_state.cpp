#include "cash_book_home_state.h"

#include "amount_text.h"
#include "app_context.h"
#include "database_helper.h"
#include "ledger_backups.h"
#include "timestamp_text.h"

#include <QTimer>
#include <QtDebug>

#include <cmath>

namespace tilvex {

namespace {

const char* const InvalidAmount = QT_TRANSLATE_NOOP("tilvex::CashBookHomeState", "Enter a valid amount!");

enum class Count { In, Out };

// Adds the row's amount to the total of its type, or takes it out again;
// a row of any other type counts in neither.
void count(const RowView& row, int type, int amount, DecimalSum& cashIn, DecimalSum& cashOut, Count how)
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

CashBookHomeState::CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, QObject* parent)
    : QObject(parent)
    , _dbHelper(dbHelper)
    , _clock(clock)
    , _startDate(clock.now())
    , _endDate(_startDate)
{
    // Another program's lock is told in the message bar, once each time it starts to refuse.
    _busyListener = dbHelper.addBusyListener([this] { emit message(tr("The ledger is in use by another program.")); });
}

CashBookHomeState::CashBookHomeState(const AppContext& context, QObject* parent)
    : CashBookHomeState(context.dbHelper, context.clock, parent)
{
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
    _filteredTransactions = _transactions;
    _calculateTotals();
    _allCashIn = _totalCashIn;
    _allCashOut = _totalCashOut;
    emit filteredTransactionsChanged({});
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

void CashBookHomeState::_setFilteredTransactions(const RowList& rows, const ListChange& change)
{
    _filteredTransactions = rows;
    emit filteredTransactionsChanged(change);
}

void CashBookHomeState::applyFilter(const QString& label)
{
    _selectedFilter = label;
    if (label == period_labels::All) {
        _filteredTransactions = _transactions; // the bounds keep their values
    } else {
        // A label without a period of its own narrows to the bounds in force.
        const Period period = periodFor(label, _clock.now()).value_or(Period{_startDate, _endDate});
        _filteredTransactions = rowsWithin(_transactions, period);
        _startDate = period.start;
        _endDate = period.end;
    }
    _calculateTotals();
    emit filteredTransactionsChanged({});
    emit changed();
}

void CashBookHomeState::selectCustomDatePeriod(QDate first, QDate last)
{
    if (last < first)
        std::swap(first, last);
    _startDate = first.startOfDay(Qt::LocalTime);
    _endDate = last.startOfDay(Qt::LocalTime);
    _filteredTransactions = rowsOnDays(_transactions, first, last);
    _calculateTotals();
    emit filteredTransactionsChanged({});
    emit changed();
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
    // A reload lists every entry again, so a narrowed list is replaced as a whole.
    const bool listedAll = _filteredTransactions.isSameList(_transactions);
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
    _totalCashIn = _allCashIn;
    _totalCashOut = _allCashOut;
    _setFilteredTransactions(_transactions, listedAll ? ListChange{kind, position} : ListChange{});
    emit changed();
}

ActionResult CashBookHomeState::addEntry(const QString& type, const QString& amount, const QString& notes,
                                         const QDateTime& when)
{
    // Only a finite amount above zero is an entry; NaN and infinity would be lost or meaningless.
    const std::optional<double> value = readAmount(amount);
    if (!value || !std::isfinite(*value) || *value <= 0)
        return {false, {tr(InvalidAmount)}};
    const QVariant profileId = _selectedProfileId ? QVariant::fromValue(*_selectedProfileId) : QVariant();
    const QString storedNotes = notes.isEmpty() ? QStringLiteral("No notes") : notes;
    const QString date = timestamp_text::write(when);
    // The writes read the entry's fields by name; the id they are given apart.
    const qint64 id = _dbHelper.insertTransaction(entryRow(0, type, *value, storedNotes, date, profileId));
    if (id == 0)
        return {false, {tr("Could not save the entry.")}}; // the form keeps what was typed
    const Row stored = entryRow(id, type, *value, storedNotes, date, profileId);
    if (_isCurrent() && _transactions.takes(stored) && _positionOf(id) < 0) {
        // Ids only grow, so this is normally the first position.
        _applyChange(ListChange::Kind::Inserted, _placeOf(id), stored);
    } else {
        _loadTransactions();
    }
    return {true, {}};
}

ActionResult CashBookHomeState::updateEntry(const Row& entry, const QString& type, const QString& amount,
                                            const QString& notes, const QString& date)
{
    // Refuse what would silently become 0 or drop out of every period and report.
    const std::optional<double> value = readAmount(amount);
    if (!value || !std::isfinite(*value))
        return {false, {tr(InvalidAmount)}};
    if (!timestamp_text::read(date))
        return {false, {tr("Enter a valid date!")}};
    const qint64 id = entry["id"].toInteger();
    const QVariant profileId = entry["profileId"].toVariant(); // an edit never moves an entry
    const Row stored = entryRow(id, type, *value, notes, date, profileId);
    if (_dbHelper.updateTransaction(id, stored) <= 0) {
        qWarning().noquote() << QStringLiteral("Failed to update transaction");
        return {false, {}};
    }
    const qsizetype position = _isCurrent() && _transactions.takes(stored) ? _positionOf(id) : -1;
    if (position >= 0 && profileId == QVariant::fromValue(*_loadedProfileId))
        _applyChange(ListChange::Kind::Updated, position, stored);
    else
        _loadTransactions();
    return {true, {}};
}

void CashBookHomeState::deleteTransaction(qint64 id)
{
    const bool deleted = _dbHelper.deleteTransaction(id) != 0;
    const qsizetype position = deleted && _isCurrent() ? _positionOf(id) : -1;
    if (position >= 0)
        _applyChange(ListChange::Kind::Removed, position, {});
    else
        _loadTransactions(); // a failed delete leaves the entry listed
}

ActionResult CashBookHomeState::createProfile(const QString& name)
{
    if (name.isEmpty())
        return {};                 // names are stored as typed, but an empty one is no name
    _dbHelper.createProfile(name); // a failure shows as the profile missing from the list
    loadProfiles();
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
