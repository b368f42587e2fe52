#include "cash_book_home_state.h"

#include <QPointer>
#include <QTimer>

namespace tilvex {

CashBookHomeState::CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, QObject* parent)
    : QObject(parent)
    , dbHelper(dbHelper)
    , _clock(clock)
    , _startDate(clock.now())
    , _endDate(_startDate)
{
    // What the ledger must tell the user (another program's lock) goes to the message bar.
    dbHelper.setNoticeHandler([self = QPointer<CashBookHomeState>(this)](const QString& text) {
        if (self)
            emit self->message(text);
    });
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
    _loadProfiles();
    _loadTransactions();
    _isLoading = false;
    emit changed();
    // An unreadable ledger must not look like an empty one.
    if (const QString error = dbHelper.openingError(); !error.isEmpty())
        emit message(error);
}

void CashBookHomeState::_loadProfiles()
{
    dbHelper.getDefaultProfile(); // only makes sure "Default" exists
    _profiles = dbHelper.getProfiles();
    const Row defaultProfile = dbHelper.getDefaultProfile();
    const Value id = defaultProfile["id"];
    _selectedProfileId = id.isInteger() ? std::optional<qint64>(id.toInteger()) : std::nullopt;
    _isLoading = false;
    emit changed();
    _loadTransactions();
}

void CashBookHomeState::_loadTransactions()
{
    if (!_selectedProfileId) {
        _transactions = {};
        _filteredTransactions = {};
        emit changed();
        return;
    }
    // Rows come in ascending id; the last inserted is listed first.
    _transactions = dbHelper.getTransactions(*_selectedProfileId).reversed();
    _filteredTransactions = _transactions;
    _calculateTotals();
    emit changed();
}

void CashBookHomeState::_calculateTotals()
{
    _totalCashIn = 0;
    _totalCashOut = 0;
    const int type = _filteredTransactions.column("type");
    const int amount = _filteredTransactions.column("amount");
    for (const RowView row : _filteredTransactions) {
        const Value kind = row.at(type);
        if (kind.equals(type_labels::CashIn))
            _totalCashIn += row.at(amount).toDouble();
        else if (kind.equals(type_labels::CashOut))
            _totalCashOut += row.at(amount).toDouble();
    }
}

void CashBookHomeState::_applyFilter(const QString& label)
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
    emit changed();
}

void CashBookHomeState::_selectCustomDatePeriod(QDate first, QDate last)
{
    if (last < first)
        std::swap(first, last);
    _startDate = first.startOfDay(Qt::LocalTime);
    _endDate = last.startOfDay(Qt::LocalTime);
    _filteredTransactions = rowsOnDays(_transactions, first, last);
    _calculateTotals();
    emit changed();
}

void CashBookHomeState::_selectProfile(qint64 profileId)
{
    _selectedProfileId = profileId;
    emit changed();
    _loadTransactions();
}

void CashBookHomeState::_deleteTransaction(qint64 id)
{
    dbHelper.deleteTransaction(id); // a failure leaves the entry listed after the reload
    _loadTransactions();
}

void CashBookHomeState::_setSelectedIndex(int index)
{
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    emit changed();
}

} // namespace tilvex
