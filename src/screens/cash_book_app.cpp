#include "cash_book_app.h"

#include "cash_book_home.h"
#include "page_stack.h"
#include "theme.h"

#include <QApplication>
#include <QVBoxLayout>

namespace tilvex {

CashBookApp::CashBookApp(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , _context(context)
    , _pages(new PageStack(this))
{
    setWindowTitle(QStringLiteral("Tilvex"));
    resize(520, 820);
    // The saved theme is in force before the first frame.
    applyTheme(*qApp, _context.theme.isDarkMode());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pages);
    _home = new CashBookHome(context, _pages);
    _pages->setHomePage(_home);
    connect(&_context.theme, &ThemeNotifier::changed, this, &CashBookApp::_applyTheme);
}

void CashBookApp::_applyTheme()
{
    crossFade(this, ThemeFadeMs, [this] { applyTheme(*qApp, _context.theme.isDarkMode()); });
}

} // namespace tilvex
