#pragma once

#include "app_context.h"

#include <QList>
#include <QMainWindow>

class QToolButton;

namespace tilvex {

class AppCommands;
class AppMenu;
class PageStack;
class CashBookHome;
class SettingPage;

// The main window: the menu bar over the page stack with the home screen at
// its root, drawn in the theme that the ThemeNotifier holds (cross-fading on
// every change). It owns the navigation: the bar at the foot of the home page
// opens the settings and report pages on top of it, and so does the menu.
class CashBookApp : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int ThemeFadeMs = 200;
    // The size of a first start, in logical pixels, when the screen has room for it.
    static constexpr QSize DefaultSize{1100, 760};
    // The navigation bar's items, in order.
    enum NavigationItem { HomeItem = 0, SettingsItem = 1, ReportsItem = 2 };

    explicit CashBookApp(AppContext& context, QWidget* parent = nullptr);

    PageStack* pageStack() const { return _pages; }
    CashBookHome* home() const { return _home; }
    AppMenu* appMenu() const { return _menu; }
    // What the user can ask of the window: the menu, the keys and the pages' buttons trigger these.
    AppCommands& commands() const { return *_commands; }
    // The navigation item whose page is in front.
    int selectedIndex() const { return _selectedIndex; }

    // Closes every page over the home page.
    void showHome();
    // The item's page, from wherever the user is: the pages above the home page close first.
    void showPage(NavigationItem item);
    // The settings page, opened as showPage does, or null if it did not open.
    SettingPage* showSettings();
    // Asks for a file to import ("Choose a File to Import"), then previews it.
    void chooseFileToImport();
    // The "Import Entries" dialog over the window, previewing `path`.
    void previewImport(const QString& path);

private:
    // A press on a navigation item: opens its page over the home page.
    void _onFooterItemTapped(int index);
    // The commands the window carries out itself.
    void _connectCommands();
    void _applyTheme();
    QWidget* _buildNavigationBar();
    // The highlight follows the selection.
    void _redrawNavigation();
    void _selectNavigationItem(int index);

    AppContext& _context;
    PageStack* _pages;
    AppCommands* _commands;
    CashBookHome* _home;
    AppMenu* _menu;
    QList<QToolButton*> _navigationItems;
    // The navigation item whose page is in front; the home page's again when the user comes back.
    int _selectedIndex = HomeItem;
};

} // namespace tilvex
