#pragma once

#include "app_context.h"

#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace tilvex {

class CashBookApp;
class ModalDialog;

// The window's menu bar: File, Edit, View and Help, each command doing what its
// control on a page does. Standard commands take the platform's standard keys
// (Undo, Redo, Find, Delete, Quit, and Help Contents for the list of keys); the
// entry commands take keys that no standard command uses. The keys reach the
// home page wherever the focus is in the window. A command that acts on the home
// page is disabled while another page is in front or the ledger is loading; every
// command is while a dialog is open, as the menu bar is then inert.
class AppMenu : public QObject {
    Q_OBJECT
public:
    AppMenu(CashBookApp& window, AppContext& context);

    // The commands in menu order, as "Keyboard Shortcuts" lists them.
    QList<QAction*> commands() const;
    // Lists every command with its keys, and the keys of the entry list and of dialogs.
    ModalDialog* showKeyboardShortcuts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* _add(QMenu* menu, const QString& text, const QList<QKeySequence>& keys = {});
    void _buildFile();
    void _buildEdit();
    void _buildView();
    void _buildHelp();
    // Enables what fits where the user is, and checks the period and theme in force.
    void _refresh();

    CashBookApp& _window;
    AppContext& _context;
    QList<QAction*> _homeCommands;  // need the home page in front
    QList<QAction*> _entryCommands; // need an entry under the list's cursor too
    QMenuBar* _bar = nullptr;
    QAction* _undo = nullptr;
    QAction* _redo = nullptr;
    QActionGroup* _periods = nullptr;
    QAction* _darkTheme = nullptr;
};

} // namespace tilvex
