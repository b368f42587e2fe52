#include "cash_book_app.h"

#include "aboutus.h"
#include "accessible_controls.h"
#include "amount_display.h"
#include "app_commands.h"
#include "app_menu.h"
#include "cash_book_home.h"
#include "colors.h"
#include "focus_ring.h"
#include "icons.h"
#include "import_dialog.h"
#include "ledger_history.h"
#include "message_bar.h"
#include "page_stack.h"
#include "privacy.h"
#include "report.h"
#include "setting.h"
#include "statement_opener.h"
#include "theme.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <array>

namespace tilvex {

CashBookApp::CashBookApp(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , _context(context)
    , _pages(new PageStack(this))
{
    setWindowTitle(QStringLiteral("Tilvex"));
    resize(DefaultSize);
    // The saved theme is in force before the first frame.
    applyTheme(*qApp, _context.theme.isDarkMode(), _context.theme.isHighContrast());
    setCentralWidget(_pages);
    new FocusRing(this);
    _commands = new AppCommands(context.history, this);
    _home = new CashBookHome(context, *_commands, _pages);
    // Named as the window, so that a screen reader says where the focus came back to.
    _home->setAccessibleName(windowTitle());
    _home->setNavigationBar(_buildNavigationBar());
    _pages->setHomePage(_home);
    connect(&_context.theme, &ThemeNotifier::changed, this, &CashBookApp::_applyTheme);
    _redrawNavigation();
    _menu = new AppMenu(*this, context, *_commands);
    _connectCommands();
}

void CashBookApp::_connectCommands()
{
    const AppCommands& c = *_commands;
    // The settings' tasks run on the settings page, opened first from wherever the user is.
    const auto onSettings = [this](void (SettingPage::*task)()) {
        return [this, task] {
            if (SettingPage* settings = showSettings())
                (settings->*task)();
        };
    };
    connect(c.importData, &QAction::triggered, this, &CashBookApp::chooseFileToImport);
    connect(c.downloadData, &QAction::triggered, this, onSettings(&SettingPage::exportToExcel));
    connect(c.restoreBackup, &QAction::triggered, this, onSettings(&SettingPage::selectBackupToRestore));
    connect(c.deleteProfile, &QAction::triggered, this, onSettings(&SettingPage::selectProfileToDelete));
    connect(c.quit, &QAction::triggered, this, &QWidget::close);
    new StatementOpener(*this, _context, c.printStatement);

    connect(c.showHome, &QAction::triggered, this, &CashBookApp::showHome);
    connect(c.showReports, &QAction::triggered, this, [this] { showPage(ReportsItem); });
    connect(c.showSettings, &QAction::triggered, this, [this] { showPage(SettingsItem); });
    // Every press flips the flag, as the settings switch does.
    connect(c.darkTheme, &QAction::triggered, this, [this] { _context.theme.toggleTheme(); });
    connect(c.highContrast, &QAction::triggered, this, [this] { _context.theme.toggleHighContrast(); });
    connect(c.moneyFormat, &QAction::triggered, this, [this](bool on) { _context.moneyFormat.setOn(on); });
    connect(c.privacyPolicy, &QAction::triggered, this, [this] {
        showHome();
        _pages->push(new PrivacyPage, tr("Privacy Policy"));
    });
    connect(c.about, &QAction::triggered, this, [this] {
        showHome();
        _pages->push(new AboutUsPage(_context.linkOpener), tr("About Us"));
    });
}

void CashBookApp::_applyTheme()
{
    crossFade(this, ThemeFadeMs,
              [this] { applyTheme(*qApp, _context.theme.isDarkMode(), _context.theme.isHighContrast()); });
}

QWidget* CashBookApp::_buildNavigationBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("navigationBar"));
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::AlternateBase);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 4);
    const std::array<std::pair<QString, icons::Shape>, 3> items{{{tr("Home"), icons::Shape::House},
                                                                 {tr("Settings"), icons::Shape::Gear},
                                                                 {tr("Reports"), icons::Shape::Chart}}};
    // Plain buttons, not a group: each item is its own Tab stop and only a
    // press navigates. The highlight follows the state in _redrawNavigation.
    for (int i = 0; i < int(items.size()); ++i) {
        auto* item = new QToolButton(bar);
        item->setText(items[std::size_t(i)].first);
        item->setAccessibleName(items[std::size_t(i)].first);
        item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Checked while its page is in front; a screen reader says which one is.
        markAsChoice(item);
        item->setFocusPolicy(Qt::StrongFocus);
        item->setAutoRaise(true);
        item->setIconSize(QSize(24, 24));
        icons::keepIcon(item, items[std::size_t(i)].second, colors::Accent::Blue);
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        connect(item, &QToolButton::clicked, this, [this, i] { _onFooterItemTapped(i); });
        _navigationItems.append(item);
        row->addWidget(item);
    }
    return bar;
}

void CashBookApp::_redrawNavigation()
{
    for (int i = 0; i < int(_navigationItems.size()); ++i)
        _navigationItems[i]->setChecked(i == _selectedIndex);
}

void CashBookApp::showHome()
{
    while (_pages->depth() > 0)
        _pages->pop();
}

void CashBookApp::showPage(NavigationItem item)
{
    showHome();
    _onFooterItemTapped(item);
}

SettingPage* CashBookApp::showSettings()
{
    showPage(SettingsItem);
    return qobject_cast<SettingPage*>(_pages->topPage());
}

void CashBookApp::_onFooterItemTapped(int index)
{
    if (index == _selectedIndex) {
        _redrawNavigation(); // keep the highlight where it was
        return;
    }
    _selectNavigationItem(index);
    if (index == HomeItem)
        return;
    const auto comeBack = [this] { _selectNavigationItem(HomeItem); };
    if (index == SettingsItem) {
        auto* settings = new SettingPage(_context);
        connect(settings, &SettingPage::importWanted, this, &CashBookApp::chooseFileToImport);
        _pages->push(settings, tr("Settings"), comeBack);
    } else if (index == ReportsItem)
        _pages->push(new ReportPage(_context), tr("Report"), comeBack);
}

void CashBookApp::chooseFileToImport()
{
    if (!_context.filePicker)
        return;
    _context.filePicker->pickFile(tr("Choose a File to Import"),
                                  tr("Spreadsheets and CSV files (*.csv *.tsv *.txt *.xlsx)"),
                                  [this](const std::optional<QString>& path) {
                                      // Once the file dialog has gone and the window is
                                      // active again, so that the focus moves into the
                                      // preview from there.
                                      if (path)
                                          QTimer::singleShot(0, this, [this, file = *path] {
                                              activateWindow();
                                              previewImport(file);
                                          });
                                  });
}

void CashBookApp::previewImport(const QString& path)
{
    // The home page shows the new entries under the period, search and order in
    // force, with the profile it showed (a created profile joins the list).
    QPointer<CashBookHome> home = _home;
    const auto shown = [home] {
        if (home)
            home->state().reloadProfiles();
    };
    auto* dialog = new ImportDialog(this, _context.dbHelper, _context.history, _home->state().selectedProfileId(),
                                    shown);
    // The history outlives the window and its message bar.
    QPointer<MessageBar> bar = MessageBar::of(this);
    connect(dialog, &ImportDialog::imported, this, [this, bar](const QString& message, quint64 change) {
        LedgerHistory& history = _context.history;
        if (bar)
            bar->showMessage(message, tr("Undo"), [&history, change] { history.undoIfLast(change); });
    });
    dialog->preview(path);
}

void CashBookApp::_selectNavigationItem(int index)
{
    _selectedIndex = index;
    _redrawNavigation();
}

} // namespace tilvex
