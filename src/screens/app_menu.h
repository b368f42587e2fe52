#pragma once

#include "app_context.h"

#include <QList>
#include <QObject>

class QAction;
class QMenuBar;

namespace tilvex {

class AppCommands;
class CashBookApp;
class ModalDialog;

// The window's menu bar: File, Edit, View and Help, laid out from the window's
// commands (AppCommands). Standard commands take the platform's standard keys
// (Undo, Redo, Find, Delete, Quit, and Help Contents for the list of keys); the
// entry commands take keys that no standard command uses. A command that acts
// on the home page is disabled while another page is in front or the ledger is
// loading; every command is while a dialog is open, as the menu bar is then inert.
class AppMenu : public QObject {
    Q_OBJECT
public:
    AppMenu(CashBookApp& window, AppContext& context, AppCommands& commands);

    // The commands in menu order, as "Keyboard Shortcuts" lists them.
    QList<QAction*> commands() const;
    // Lists every command with its keys, and the keys of the entry list and of dialogs.
    ModalDialog* showKeyboardShortcuts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build();
    // Enables what fits where the user is, and checks the period and theme in force.
    void _refresh();

    CashBookApp& _window;
    AppContext& _context;
    AppCommands& _commands;
    QMenuBar* _bar = nullptr;
};

} // namespace tilvex
