/*
 * Opens the "Statement" dialog over the window whenever the given command fires. It seeds the
 * dialog from the home page's state and from the clock's current date.
 */
#include "statement_opener.h"

#include "cash_book_app.h"
#include "cash_book_home.h"
#include "statement_dialog.h"

#include <QAction>

namespace tilvex {

StatementOpener::StatementOpener(CashBookApp& window, AppContext& context, QAction* command)
    : QObject(&window)
    , _window(window)
    , _context(context)
    , _systemPicker(&window)
{
    connect(command, &QAction::triggered, this, &StatementOpener::open);
}

StatementDialog* StatementOpener::open()
{
    const CashBookHomeState& home = _window.home()->state();
    // The dialog uses whichever picker is set: the system dialog by default, or the one given to
    // setFilePicker. The days come from what the home page shows.
    auto* dialog = new StatementDialog(&_window, _context.dbHelper, *_picker, home.profiles(), home.selectedProfileId(),
                                       StatementState::daysShown(home.shown()), _context.clock.now().date());
    dialog->open();
    return dialog;
}

} // namespace tilvex
