/*
 * Builds the window's menu bar from the shared commands and keeps each command's enabled and
 * checked state in step with where the user is. The constructor lays the four menus out once, then
 * routes every signal that can change what fits to one `_refresh`, which recomputes all states
 * from scratch each time: the home state, the undo history, pages opening and closing, the theme,
 * the money format, the list's cursor and model, and the menu bar's own enabled state.
 * `commands()` reads the menus back in order, so `_refresh` and the shortcuts list both follow
 * whatever `_build` placed. The shortcuts dialog is a read-only table of those commands plus fixed
 * rows for keys that widgets handle themselves.
 */
#include "app_menu.h"

#include "amount_display.h"
#include "app_commands.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_list.h"
#include "ledger_history.h"
#include "modal_dialog.h"
#include "page_stack.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tilvex {

namespace {

// Joins the sequences in the platform's own notation, in the given order, separated by a comma and
// a space; an empty list gives an empty string.
QString keysText(const QList<QKeySequence>& keys)
{
    QStringList texts;
    for (const QKeySequence& key : keys)
        texts.append(key.toString(QKeySequence::NativeText));
    return texts.join(QStringLiteral(", "));
}

// A menu command's text as a list shows it: without its mnemonic or ellipsis.
QString plainText(const QAction* action)
{
    QString text = action->text();
    // Removes each ampersand not directly followed by another, so "Dup&licate Entry…" becomes
    // "Duplicate Entry…" and then, once the ellipsis is chopped, "Duplicate Entry".
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    text.remove(mnemonic);
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // 0x2026 is the single ellipsis character, so one chop removes it whole.
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}

} // namespace

AppMenu::AppMenu(CashBookApp& window, AppContext& context, AppCommands& commands)
    : QObject(&window)
    , _window(window)
    , _context(context)
    , _commands(commands)
{
    // Must run before anything calls `_refresh`, since `commands()` finds the actions only through
    // the menus `_build` adds.
    _build();
    connect(_commands.keyboardShortcuts, &QAction::triggered, this, &AppMenu::showKeyboardShortcuts);

    // F10 opens the menu bar, as in other desktop programs.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    // Opens the first menu only when the bar can take input; while a dialog makes the bar inert,
    // F10 does nothing.
    connect(f10, &QShortcut::activated, this, [this] {
        QMenuBar* bar = _window.menuBar();
        if (bar->isEnabled() && !bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().constFirst());
    });

    // A dialog makes the menu bar inert: its commands wait too, also for assistive technologies.
    _bar = _window.menuBar();
    // Disabling the bar sends it an EnabledChange, so every command goes inert as soon as a dialog
    // opens and comes back when it closes.
    _bar->installEventFilter(this);
    CashBookHome* home = _window.home();
    connect(&home->state(), &CashBookHomeState::changed, this, &AppMenu::_refresh);
    connect(&home->state().history(), &QUndoStack::canUndoChanged, this, &AppMenu::_refresh);
    connect(&home->state().history(), &QUndoStack::canRedoChanged, this, &AppMenu::_refresh);
    connect(_window.pageStack(), &PageStack::pageOpened, this, &AppMenu::_refresh);
    connect(_window.pageStack(), &PageStack::pageClosed, this, &AppMenu::_refresh);
    connect(&_context.theme, &ThemeNotifier::changed, this, &AppMenu::_refresh);
    connect(&_context.moneyFormat, &MoneyFormat::changed, this, &AppMenu::_refresh);
    EntryListView* list = home->entryList();
    // The view may hand out a new selection model after a reset, so the cursor connection is made
    // again each time; UniqueConnection keeps a model that is still the same from refreshing twice
    // per change.
    const auto followCursor = [this, list] {
        if (list->selectionModel())
            connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, &AppMenu::_refresh,
                    Qt::UniqueConnection);
        _refresh();
    };
    connect(list->model(), &QAbstractItemModel::modelReset, this, followCursor);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &AppMenu::_refresh);
    // Run once now so the first selection model is followed and the menus start in the right
    // state.
    followCursor();
}

void AppMenu::_build()
{
    const AppCommands& c = _commands;
    QMenuBar* bar = _window.menuBar();
    QMenu* file = bar->addMenu(tr("&File"));
    file->addActions({c.importData, c.downloadData, c.restoreBackup});
    file->addSeparator();
    file->addAction(c.printStatement);
    file->addSeparator();
    file->addAction(c.quit);

    QMenu* edit = bar->addMenu(tr("&Edit"));
    edit->addActions({c.undo, c.redo});
    edit->addSeparator();
    edit->addActions({c.newCashIn, c.newCashOut});
    edit->addSeparator();
    edit->addActions({c.editEntry, c.deleteEntry, c.duplicateEntry});
    edit->addSeparator();
    edit->addAction(c.find);
    edit->addSeparator();
    edit->addActions({c.createProfile, c.deleteProfile});
    // Reads the state again just before the menu opens, so the entry commands match the cursor as
    // it is at that moment.
    connect(edit, &QMenu::aboutToShow, this, &AppMenu::_refresh);

    QMenu* view = bar->addMenu(tr("&View"));
    view->addActions({c.showHome, c.showSettings, c.showReports}); // as in the navigation bar
    view->addSeparator();
    view->addActions(c.periods->actions());
    view->addAction(c.customRange);
    view->addSeparator();
    view->addAction(c.darkTheme);
    view->addAction(c.highContrast);
    view->addAction(c.moneyFormat);
    // A range given up in the picker leaves the choice as it was.
    connect(view, &QMenu::aboutToShow, this, &AppMenu::_refresh);

    QMenu* help = bar->addMenu(tr("&Help"));
    help->addAction(c.keyboardShortcuts);
    help->addSeparator();
    help->addActions({c.privacyPolicy, c.about});
}

bool AppMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by the pointer kept: the window may be going, its menu bar with it.
    if (watched == _bar && event->type() == QEvent::EnabledChange)
        _refresh();
    return QObject::eventFilter(watched, event);
}

void AppMenu::_refresh()
{
    CashBookHome* home = _window.home();
    // Everything is enabled or disabled by the bar first; the narrower checks below then overwrite
    // it, so they must stay after this loop.
    const bool free = _window.menuBar()->isEnabled();
    for (QAction* action : commands())
        action->setEnabled(free);
    LedgerHistory& history = home->state().history();
    _commands.undo->setEnabled(free && history.canUndo());
    _commands.redo->setEnabled(free && history.canRedo());
    // A stack depth of zero means no page covers the home page.
    const bool homeInFront = free && _window.pageStack()->depth() == 0 && !home->state().isLoading();
    for (QAction* action : _commands.homeCommands())
        action->setEnabled(homeInFront);
    // A statement needs the profiles, which the home page reads first.
    _commands.printStatement->setEnabled(free && !home->state().isLoading());
    // Implies `homeInFront`, so the entry commands go dark with the other home commands.
    const bool onEntry = homeInFront && home->currentEntry().has_value();
    for (QAction* action : _commands.entryCommands())
        action->setEnabled(onEntry);
    const HomeProjection& shown = home->state().shown();
    for (QAction* period : _commands.periods->actions())
        period->setChecked(period->data().toString() == shown.chosenPreset());
    _commands.customRange->setChecked(shown.showsCustomDays());
    _commands.darkTheme->setChecked(_context.theme.isDarkMode());
    _commands.highContrast->setChecked(_context.theme.isHighContrast());
    _commands.moneyFormat->setChecked(_context.moneyFormat.isOn());
}

QList<QAction*> AppMenu::commands() const
{
    QList<QAction*> all;
    // Only the menu-bar entries that carry a submenu count, read in File, Edit, View, Help order,
    // with separators left out.
    for (QAction* menu : _window.menuBar()->actions())
        if (menu->menu())
            for (QAction* action : menu->menu()->actions())
                if (!action->isSeparator())
                    all.append(action);
    return all;
}

ModalDialog* AppMenu::showKeyboardShortcuts()
{
    QList<std::pair<QString, QString>> rows;
    // Commands without keys are left out; each row pairs the plain menu text with all of its keys.
    for (QAction* action : commands())
        if (!action->shortcuts().isEmpty())
            rows.append({plainText(action), keysText(action->shortcuts())});
    // These keys belong to widgets such as the entry list and dialogs, not to actions, so
    // `commands()` cannot find them and they are added by hand.
    const auto key = [](Qt::Key k) { return QKeySequence(k).toString(QKeySequence::NativeText); };
    rows.append({tr("Open the menu bar"), key(Qt::Key_F10)});
    rows.append({tr("Edit the entry under the cursor"), key(Qt::Key_Return)});
    rows.append({tr("Menu of the entry under the cursor"), key(Qt::Key_Menu)});
    rows.append(
        {tr("Next or previous control"), keysText({QKeySequence(Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Tab)})});
    rows.append({tr("Close a dialog or go back"), key(Qt::Key_Escape)});

    auto* dialog = new ModalDialog(&_window, tr("Keyboard Shortcuts"));
    auto* table = new QTableWidget(int(rows.size()), 2, dialog);
    table->setAccessibleName(tr("Keyboard Shortcuts"));
    table->setHorizontalHeaderLabels({tr("Command"), tr("Keys")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    for (int r = 0; r < int(rows.size()); ++r) {
        table->setItem(r, 0, new QTableWidgetItem(rows[r].first));
        table->setItem(r, 1, new QTableWidgetItem(rows[r].second));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // Every column whole, beside the vertical scroll bar should the list need one.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns' full width, plus the frame on both sides, the vertical bar's width and 8 pixels
    // of slack, so no column is clipped when the bar shows.
    table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth()
                           + table->verticalScrollBar()->sizeHint().width() + 8);
    // Short enough for the dialog's own scroll area, which caps its height, to need no bar.
    table->setMinimumHeight(std::min(320, table->verticalHeader()->length() + table->horizontalHeader()->height()
                                              + 2 * table->frameWidth()));
    dialog->contentLayout()->addWidget(table);
    QPushButton* close = dialog->addButton(tr("Close"), ModalDialog::ButtonStyle::Raised);
    // As the default button, Close also takes Enter.
    dialog->setDefaultButton(close);
    connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    // `open()` returns at once, so the caller gets the dialog while it shows.
    dialog->open();
    return dialog;
}

} // namespace tilvex
