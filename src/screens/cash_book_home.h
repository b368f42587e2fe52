#pragma once

#include "app_context.h"
#include "cash_book_home_state.h"
#include "home_arrangement.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tilvex {

class AppCommands;
class BusyArea;
class EntryListModel;
class FloatingButton;
class MessageBar;
class EntryListView;
class ModalDialog;
class PeriodStrip;
class TotalsTable;

// The home screen: the selected profile's ledger with its totals and period,
// drawn from CashBookHomeState after each change of it.
class CashBookHome : public QWidget {
    Q_OBJECT
public:
    // Wires the home page's commands to what the page opens; its buttons trigger them.
    CashBookHome(AppContext& context, const AppCommands& commands, QWidget* parent = nullptr);

    // From this many screen pixels wide, the entries are listed as register lines, not
    // cards, and the bands above them share lines (HomeArrangement).
    static constexpr int RegisterWidth = 1000;
    bool isWide() const;
    // The body grows no wider than this, so that lines stay readable on a wide screen.
    static constexpr int MaximumBodyWidth = 1280;
    CashBookHomeState& state() { return _state; }
    EntryListView* entryList() const { return _entryList; }
    // The entry the list's cursor is on, if any.
    std::optional<Entry> currentEntry() const;
    // Places the window's navigation bar at the foot of the page, under the floating buttons.
    void setNavigationBar(QWidget* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The floating buttons take the shades again when the theme or its contrast changes.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The dialogs the page opens; each returns the dialog it opened.
    ModalDialog* _showTransactionForm(const QString& type);
    ModalDialog* _showEditTransactionForm(const Entry& entry);
    // The entry form of `entry`'s type, with its amount and notes, dated now.
    ModalDialog* _showDuplicateForm(const Entry& entry);
    ModalDialog* _showDeleteWarning(qint64 id);
    ModalDialog* _showCreateProfileDialog();
    void _selectCustomDatePeriod();
    // Shows the search field and puts the focus in it.
    void _startSearch();
    void _connectCommands(const AppCommands& commands);

    QWidget* _buildPage(const AppCommands& commands);
    void _redraw();
    void _placeFloatingButtons();
    // What the list says while it lists nothing: how to begin, or why it is empty.
    QString _emptyListText() const;
    // The three totals as shown: cash in, cash out, net balance.
    QStringList _totalFigures() const;
    // Tells a screen reader the totals after a change that the user made.
    void _announceTotals();
    // `form`, which announces the totals once it saved.
    ModalDialog* _announcingTotals(ModalDialog* form);

    AppContext& _context;
    CashBookHomeState _state;

    BusyArea* _pageArea;
    BusyArea* _listArea = nullptr;  // the list, or a busy indicator in its place
    bool _announceWhenRead = false; // the totals are told once the read under way is in
    QWidget* _page;
    QVBoxLayout* _body;
    std::unique_ptr<HomeArrangement> _arrangement;
    QComboBox* _profileSelector;
    QLineEdit* _searchField;
    QComboBox* _sortSelector;
    PeriodStrip* _periodStrip;
    QWidget* _datePeriodLine;
    QPushButton* _datePeriodButton;
    TotalsTable* _totals;
    EntryListModel* _entries;
    EntryListView* _entryList;
    FloatingButton* _cashInButton = nullptr;
    FloatingButton* _cashOutButton = nullptr;
    QString _newEntryKeys; // of "Add Cash In", as the empty list tells them
    QPointer<QWidget> _navigationBar;
    QPointer<MessageBar> _messageBar; // the window's, which the floating buttons keep clear of
};

} // namespace tilvex
