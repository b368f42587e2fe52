#pragma once

#include "database_helper.h"
#include "period_filter.h"
#include "platform.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace tilvex {

// Everything the home screen shows: the profiles, the selected profile's
// entries and totals, the period, and the navigation selection. No widgets:
// the page draws from it after each `changed()`, and tests drive it directly.
// Lists are replaced on every load, never changed in place.
class CashBookHomeState : public QObject {
    Q_OBJECT
public:
    CashBookHomeState(DatabaseHelper& dbHelper, const Clock& clock, QObject* parent = nullptr);

    DatabaseHelper& dbHelper;

    std::optional<qint64> selectedProfileId() const { return _selectedProfileId; }
    const RowList& profiles() const { return _profiles; }
    // All entries of the selected profile, last inserted first.
    const RowList& transactions() const { return _transactions; }
    // The entries listed and summed: all of them, or those of the chosen period.
    const RowList& filteredTransactions() const { return _filteredTransactions; }
    double totalCashIn() const { return _totalCashIn; }
    double totalCashOut() const { return _totalCashOut; }
    double netBalance() const { return _totalCashIn - _totalCashOut; }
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

    void _initializeApp();
    // Makes sure "Default" exists, reloads the profiles and selects "Default".
    void _loadProfiles();
    // Reloads the selected profile's entries; all of them are listed again.
    void _loadTransactions();
    void _calculateTotals();
    // Narrows the list and the totals to the period a label names.
    void _applyFilter(const QString& label);
    // Narrows the list and the totals to the days from `first` to `last`,
    // both included, under the current label, until the next period choice or reload.
    void _selectCustomDatePeriod(QDate first, QDate last);
    void _selectProfile(qint64 profileId);
    void _deleteTransaction(qint64 id);
    // The navigation bar's selection; 0 again when the user comes back home.
    void _setSelectedIndex(int index);

signals:
    void changed();
    // A message for the user, shown in a message bar.
    void message(const QString& text);

private:
    const Clock& _clock;
    std::optional<qint64> _selectedProfileId;
    RowList _profiles;
    RowList _transactions;
    RowList _filteredTransactions;
    double _totalCashIn = 0;
    double _totalCashOut = 0;
    QString _selectedFilter = period_labels::All;
    QDateTime _startDate;
    QDateTime _endDate;
    int _selectedIndex = 0;
    bool _isLoading = true;
};

} // namespace tilvex
