#pragma once

#include "app_context.h"

#include <QList>
#include <QWidget>

class QToolButton;

namespace tilvex {

class PageStack;
class CashBookHome;

// The main window: the page stack with the home screen at its root, drawn in
// the theme that the ThemeNotifier holds (cross-fading on every change). It
// owns the navigation: the bar at the foot of the home page opens the
// settings and report pages on top of it.
class CashBookApp : public QWidget {
    Q_OBJECT
public:
    static constexpr int ThemeFadeMs = 200;
    // The navigation bar's items, in order; the home state's selectedIndex.
    enum NavigationItem { HomeItem = 0, SettingsItem = 1, ReportsItem = 2 };

    explicit CashBookApp(AppContext& context, QWidget* parent = nullptr);

    PageStack* pageStack() const { return _pages; }
    CashBookHome* home() const { return _home; }

    // A press on a navigation item: opens its page over the home page.
    void _onFooterItemTapped(int index);

private:
    void _applyTheme();
    QWidget* _buildNavigationBar();
    // The highlight follows the home state's selection.
    void _redrawNavigation();

    AppContext& _context;
    PageStack* _pages;
    CashBookHome* _home;
    QList<QToolButton*> _navigationItems;
    // Set while the settings page is open when it deleted a profile.
    bool _profileDeletedMeanwhile = false;
};

} // namespace tilvex
