#include "setting.h"

namespace tilvex {

SettingPage::SettingPage(DatabaseHelper& dbHelper, AppContext& context, QWidget* parent)
    : QWidget(parent)
    , dbHelper(dbHelper)
    , _context(context)
{
}

} // namespace tilvex
