#include "cash_book_app.h"
#include "database_helper.h"
#include "ledger_backups.h"
#include "system_platform.h"

#include <QApplication>
#include <QLocale>

using namespace tilvex;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tilvex"));
    QApplication::setOrganizationName(QStringLiteral("Tilvex"));
    // Dates and numbers follow the en-US conventions whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    SettingsPreferenceStore preferences;
    ThemeNotifier theme(preferences);
    theme.setDarkMode(ThemeNotifier::savedDarkMode(preferences));

    SystemClock clock;
    DialogFolderPicker folderPicker;
    DesktopLinkOpener linkOpener;
    DesktopStoragePermission storagePermission;
    LedgerBackups backups(DatabaseHelper::instance(), preferences, clock, &LedgerBackups::platformFolder);
    backups.backUpToday();
    AppContext context{DatabaseHelper::instance(), theme, clock, folderPicker, linkOpener, storagePermission, &backups};

    CashBookApp window(context);
    folderPicker.setParent(&window);
    window.show();
    return app.exec();
}
