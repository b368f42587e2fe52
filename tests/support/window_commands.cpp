#include "window_commands.h"

#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_list.h"
#include "modal_dialog.h"

#include <QAction>

namespace tilvex::testing {

ModalDialog* run(CashBookApp& window, QAction* command)
{
    const qsizetype before = ModalDialog::openDialogs(&window).size();
    command->trigger();
    const QList<ModalDialog*> open = ModalDialog::openDialogs(&window);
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
    for (int row = 0; row < int(listed.size()); ++row)
        if (listed[row]["id"].toInteger() == id)
            return runOnEntry(window, command, row);
    return nullptr;
}

} // namespace tilvex::testing
