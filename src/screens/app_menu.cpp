#include "app_menu.h"

#include "aboutus.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "entry_list.h"
#include "ledger_history.h"
#include "modal_dialog.h"
#include "page_stack.h"
#include "period_filter.h"
#include "privacy.h"
#include "setting.h"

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
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    text.remove(mnemonic);
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}

} // namespace

AppMenu::AppMenu(CashBookApp& window, AppContext& context)
    : QObject(&window)
    , _window(window)
    , _context(context)
{
    _buildFile();
    _buildEdit();
    _buildView();
    _buildHelp();

    // F10 opens the menu bar, as in other desktop programs.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    connect(f10, &QShortcut::activated, this, [this] {
        QMenuBar* bar = _window.menuBar();
        if (bar->isEnabled() && !bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().constFirst());
    });

    // A dialog makes the menu bar inert: its commands wait too, also for assistive technologies.
    _bar = _window.menuBar();
    _bar->installEventFilter(this);
    CashBookHome* home = _window.home();
    connect(&home->state(), &CashBookHomeState::changed, this, &AppMenu::_refresh);
    connect(&home->state().history(), &QUndoStack::canUndoChanged, this, &AppMenu::_refresh);
    connect(&home->state().history(), &QUndoStack::canRedoChanged, this, &AppMenu::_refresh);
    connect(_window.pageStack(), &PageStack::pageOpened, this, &AppMenu::_refresh);
    connect(_window.pageStack(), &PageStack::pageClosed, this, &AppMenu::_refresh);
    connect(&_context.theme, &ThemeNotifier::changed, this, &AppMenu::_refresh);
    EntryListView* list = home->entryList();
    const auto followCursor = [this, list] {
        if (list->selectionModel())
            connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, &AppMenu::_refresh,
                    Qt::UniqueConnection);
        _refresh();
    };
    connect(list->model(), &QAbstractItemModel::modelReset, this, followCursor);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &AppMenu::_refresh);
    followCursor();
}

QAction* AppMenu::_add(QMenu* menu, const QString& text, const QList<QKeySequence>& keys)
{
    QAction* action = menu->addAction(text);
    action->setShortcuts(keys);
    return action;
}

void AppMenu::_buildFile()
{
    QMenu* file = _window.menuBar()->addMenu(tr("&File"));
    connect(_add(file, tr("&Download Data…")), &QAction::triggered, this, [this] {
        if (SettingPage* settings = _window.showSettings())
            settings->_exportToExcel();
    });
    connect(_add(file, tr("&Restore from Backup…")), &QAction::triggered, this, [this] {
        if (SettingPage* settings = _window.showSettings())
            settings->_selectBackupToRestore();
    });
    file->addSeparator();
    QAction* quit = _add(file, tr("&Quit"), QKeySequence::keyBindings(QKeySequence::Quit));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, &_window, &QWidget::close);
}

void AppMenu::_buildEdit()
{
    CashBookHome* home = _window.home();
    QMenu* edit = _window.menuBar()->addMenu(tr("&Edit"));
    LedgerHistory& history = home->state().history();
    QAction* undo = history.createUndoAction(edit, tr("&Undo"));
    undo->setShortcuts(QKeySequence::Undo);
    // Redo takes Ctrl+Y too where the platform does not bind it already.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QAction* redo = history.createRedoAction(edit, tr("&Redo"));
    redo->setShortcuts(redoKeys);
    edit->addAction(undo);
    edit->addAction(redo);
    _undo = undo;
    _redo = redo;
    edit->addSeparator();

    const QString cashIn = type_labels::text(type_labels::CashIn);
    const QString cashOut = type_labels::text(type_labels::CashOut);
    QAction* newIn = _add(edit, tr("New Cash &In…"), {CashBookHome::cashInKeys()});
    connect(newIn, &QAction::triggered, home, [home, cashIn] { home->_showTransactionForm(cashIn); });
    QAction* newOut = _add(edit, tr("New Cash &Out…"), {CashBookHome::cashOutKeys()});
    connect(newOut, &QAction::triggered, home, [home, cashOut] { home->_showTransactionForm(cashOut); });
    edit->addSeparator();

    // Enter in the list edits too; it is the list's key, not the window's, so it stays
    // with the buttons and fields that take Enter themselves.
    QAction* editEntry = _add(edit, tr("&Edit Entry…"));
    connect(editEntry, &QAction::triggered, home, [home] {
        if (const auto row = home->currentEntry())
            home->_showEditTransactionForm(*row);
    });
    QAction* deleteEntry = _add(edit, tr("&Delete Entry…"), QKeySequence::keyBindings(QKeySequence::Delete));
    connect(deleteEntry, &QAction::triggered, home, [home] {
        if (const auto row = home->currentEntry())
            home->_showDeleteWarning(row->id());
    });
    // Not Ctrl+D: X11 desktops bind it to Delete.
    QAction* duplicate = _add(edit, tr("D&uplicate Entry…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)});
    connect(duplicate, &QAction::triggered, home, [home] {
        if (const auto row = home->currentEntry())
            home->_showDuplicateForm(*row);
    });
    edit->addSeparator();
    QAction* find = _add(edit, tr("&Find…"), QKeySequence::keyBindings(QKeySequence::Find));
    connect(find, &QAction::triggered, home, &CashBookHome::_startSearch);
    edit->addSeparator();
    QAction* createProfile = _add(edit, tr("&Create Profile…"));
    connect(createProfile, &QAction::triggered, home, &CashBookHome::_showCreateProfileDialog);
    QAction* deleteProfile = _add(edit, tr("Delete &Profile…"));
    connect(deleteProfile, &QAction::triggered, this, [this] {
        if (SettingPage* settings = _window.showSettings())
            settings->_selectProfileToDelete();
    });

    _homeCommands << newIn << newOut << find << createProfile;
    _entryCommands << editEntry << deleteEntry << duplicate;
    connect(edit, &QMenu::aboutToShow, this, &AppMenu::_refresh);
}

void AppMenu::_buildView()
{
    CashBookHome* home = _window.home();
    QMenu* view = _window.menuBar()->addMenu(tr("&View"));
    connect(_add(view, tr("&Home")), &QAction::triggered, &_window, &CashBookApp::showHome);
    connect(_add(view, tr("&Reports")), &QAction::triggered, this,
            [this] { _window.showPage(CashBookApp::ReportsItem); });
    connect(_add(view, tr("&Settings")), &QAction::triggered, this,
            [this] { _window.showPage(CashBookApp::SettingsItem); });
    view->addSeparator();
    _periods = new QActionGroup(this);
    // The labels are the stored values; the menu shows them in the installed language.
    static const char* const PeriodTexts[] = {QT_TR_NOOP("All"), QT_TR_NOOP("Daily"), QT_TR_NOOP("Weekly"),
                                              QT_TR_NOOP("Monthly"), QT_TR_NOOP("Yearly")};
    static_assert(std::size(PeriodTexts) == 5);
    for (qsizetype i = 0; i < period_labels::InOrder.size(); ++i) {
        const QString label = period_labels::InOrder[i];
        QAction* period = _add(view, tr(PeriodTexts[i]));
        period->setData(label);
        period->setCheckable(true);
        _periods->addAction(period);
        connect(period, &QAction::triggered, home, [home, label] { home->state().shown().applyFilter(label); });
        _homeCommands << period;
    }
    QAction* custom = _add(view, tr("&Custom Range…"));
    connect(custom, &QAction::triggered, home, &CashBookHome::_selectCustomDatePeriod);
    _homeCommands << custom;
    view->addSeparator();
    _darkTheme = _add(view, tr("&Dark Theme"));
    _darkTheme->setCheckable(true);
    // Every press flips the flag, as the settings switch does.
    connect(_darkTheme, &QAction::triggered, this, [this] {
        _context.theme.toggleTheme();
        _refresh();
    });
}

void AppMenu::_buildHelp()
{
    QMenu* help = _window.menuBar()->addMenu(tr("&Help"));
    connect(_add(help, tr("&Keyboard Shortcuts"), QKeySequence::keyBindings(QKeySequence::HelpContents)),
            &QAction::triggered, this, &AppMenu::showKeyboardShortcuts);
    help->addSeparator();
    connect(_add(help, tr("&Privacy Policy")), &QAction::triggered, this, [this] {
        _window.showHome();
        _window.pageStack()->push(new PrivacyPage, tr("Privacy Policy"));
    });
    QAction* about = _add(help, tr("&About Tilvex"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] {
        _window.showHome();
        _window.pageStack()->push(new AboutUsPage(_context.linkOpener), tr("About Us"));
    });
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
    const bool free = _window.menuBar()->isEnabled();
    for (QAction* action : commands())
        action->setEnabled(free);
    LedgerHistory& history = home->state().history();
    _undo->setEnabled(free && history.canUndo());
    _redo->setEnabled(free && history.canRedo());
    const bool homeInFront = free && _window.pageStack()->depth() == 0 && !home->state().isLoading();
    for (QAction* action : std::as_const(_homeCommands))
        action->setEnabled(homeInFront);
    const bool onEntry = homeInFront && home->currentEntry().has_value();
    for (QAction* action : std::as_const(_entryCommands))
        action->setEnabled(onEntry);
    for (QAction* period : _periods->actions())
        period->setChecked(period->data().toString() == home->state().shown().selectedFilter());
    _darkTheme->setChecked(_context.theme.isDarkMode());
}

QList<QAction*> AppMenu::commands() const
{
    QList<QAction*> all;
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
    for (QAction* action : commands())
        if (!action->shortcuts().isEmpty())
            rows.append({plainText(action), keysText(action->shortcuts())});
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
    table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth()
                           + table->verticalScrollBar()->sizeHint().width() + 8);
    // Short enough for the dialog's own scroll area, which caps its height, to need no bar.
    table->setMinimumHeight(std::min(320, table->verticalHeader()->length() + table->horizontalHeader()->height()
                                              + 2 * table->frameWidth()));
    dialog->contentLayout()->addWidget(table);
    QPushButton* close = dialog->addButton(tr("Close"), ModalDialog::ButtonStyle::Raised);
    dialog->setDefaultButton(close);
    connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    dialog->open();
    return dialog;
}

} // namespace tilvex
