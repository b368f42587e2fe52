#pragma once

#include "app_context.h"

#include <QWidget>

namespace tilvex {

class PageStack;
class CashBookHome;

// The main window: the page stack with the home screen at its root, drawn in
// the theme that the ThemeNotifier holds (cross-fading on every change).
class CashBookApp : public QWidget {
    Q_OBJECT
public:
    static constexpr int ThemeFadeMs = 200;

    explicit CashBookApp(AppContext& context, QWidget* parent = nullptr);

    PageStack* pageStack() const { return _pages; }
    CashBookHome* home() const { return _home; }

private:
    void _applyTheme();

    AppContext& _context;
    PageStack* _pages;
    CashBookHome* _home;
};

} // namespace tilvex
