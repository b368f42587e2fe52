#pragma once

#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QWidget;

namespace tilvex {

class LedgerHistory;

// What the user can ask of the window, each a named QAction with its keys:
// the menu bar lays them out, the keys reach them wherever the focus is in the
// window, and the pages' buttons trigger them. Who carries a command out wires
// it: the window the pages, the settings' tasks, the theme and quitting; the
// home page its entries, profiles, search and period. The menu bar decides when
// each is enabled.
class AppCommands : public QObject {
    Q_OBJECT
public:
    // Undo and redo take back the changes in `history`, which must outlive the commands.
    AppCommands(LedgerHistory& history, QWidget* window);

    // File
    QAction* const importData;
    QAction* const printStatement;
    QAction* const downloadData;
    QAction* const restoreBackup;
    QAction* const quit;
    // Edit
    QAction* const undo;
    QAction* const redo;
    QAction* const newCashIn;
    QAction* const newCashOut;
    // These three act on the entry under the list's cursor.
    QAction* const editEntry;
    QAction* const deleteEntry;
    QAction* const duplicateEntry;
    QAction* const find;
    QAction* const createProfile;
    QAction* const deleteProfile;
    // View
    // The pages, in the navigation bar's order.
    QAction* const showHome;
    QAction* const showSettings;
    QAction* const showReports;
    // One per period label, in period_labels::InOrder, carrying the label as data; one is checked.
    QActionGroup* const periods;
    QAction* const customRange;
    QAction* const darkTheme;
    QAction* const highContrast;
    QAction* const moneyFormat; // "Show Amounts as Money"
    // Help
    QAction* const keyboardShortcuts;
    QAction* const privacyPolicy;
    QAction* const about;

    // The commands that act on the home page: they need it in front.
    QList<QAction*> homeCommands() const;
    // Those that act on the entry under the list's cursor too.
    QList<QAction*> entryCommands() const;
};

} // namespace tilvex
