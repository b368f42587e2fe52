#pragma once

#include "app_context.h"

#include <QWidget>

class QAbstractButton;

namespace tilvex {

// The settings screen: the "Dark Theme" switch, the workbook export, the
// deletion of one profile, and the privacy and about pages. It holds no state
// of its own: the switch follows the ThemeNotifier, and the deletion flow
// reads the profiles afresh each time it starts. It lives on a PageStack,
// which draws its "Settings" title bar, and pushes its two pages there.
class SettingPage : public QWidget {
    Q_OBJECT
public:
    SettingPage(DatabaseHelper& dbHelper, AppContext& context, QWidget* parent = nullptr);

    // Every database call of this screen and of its export goes through here.
    DatabaseHelper& dbHelper;

signals:
    // A profile and its entries were removed (after the two messages were queued).
    void profileDeleted();

private:
    void _exportToExcel();
    void _selectProfileToDelete();
    void _deleteProfile(qint64 profileId, const QString& name);
    void _openPage(QWidget* page, const QString& title);
    void _showMessage(const QString& text);
    void _showTheme();

    AppContext& _context;
    QAbstractButton* _themeSwitch;
};

} // namespace tilvex
