/*
 * Drives a CashBookApp window from tests: commands fire through their QAction, optionally after
 * the entry list's cursor is moved, and the settle checks poll the home page's state until it is
 * neither loading nor reading entries.
 */
#include "window_commands.h"

#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_list.h"
#include "message_bar.h"
#include "modal_dialog.h"

#include <QAction>
#include <QTest>

namespace tilvex::testing {

ModalDialog* run(CashBookApp& window, QAction* command)
{
    const qsizetype before = ModalDialog::openDialogs(&window).size();
    command->trigger();
    const QList<ModalDialog*> open = ModalDialog::openDialogs(&window);
    // A dialog counts as opened only if the window's list of open dialogs grew across the trigger,
    // and then the last one listed is returned.
    return open.size() > before ? open.last() : nullptr;
}

ModalDialog* runOnEntry(CashBookApp& window, QAction* command, int row)
{
    EntryListView* list = window.home()->entryList();
    list->setCurrentIndex(list->model()->index(row, 0));
    return run(window, command);
}

ModalDialog* runOnEntryWithId(CashBookApp& window, QAction* command, qint64 id)
{
    const RowList& listed = window.home()->state().shown().filteredTransactions();
    // Positions in the filtered transactions are the rows runOnEntry selects, so the first row
    // whose "id" matches is the one used.
    for (int row = 0; row < int(listed.size()); ++row)
        if (listed[row]["id"].toInteger() == id)
            return runOnEntry(window, command, row);
    return nullptr;
}

bool homeSettled(CashBookApp& window)
{
    const CashBookHomeState& state = window.home()->state();
    return !state.isLoading() && !state.shown().isReadingEntries();
}

bool waitUntilSettled(CashBookApp& window)
{
    return QTest::qWaitFor([&] { return homeSettled(window); });
}

bool waitUntilShown(CashBookApp& window)
{
    return QTest::qWaitForWindowExposed(&window) && waitUntilSettled(window);
}

QStringList messages(QWidget* window)
{
    MessageBar* bar = MessageBar::of(window);
    QStringList all = bar->queuedTexts();
    if (!bar->currentText().isEmpty())
        all.prepend(bar->currentText());
    return all;
}

} // namespace tilvex::testing
