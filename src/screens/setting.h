#pragma once

#include "app_context.h"

#include <QWidget>

namespace tilvex {

// The settings screen: theme, export, profile deletion, about and privacy.
class SettingPage : public QWidget {
    Q_OBJECT
public:
    SettingPage(DatabaseHelper& dbHelper, AppContext& context, QWidget* parent = nullptr);

    DatabaseHelper& dbHelper;

private:
    AppContext& _context;
};

} // namespace tilvex
