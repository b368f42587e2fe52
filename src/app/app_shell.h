#pragma once

#include "cash_book_app.h"
#include "ledger_backups.h"
#include "ledger_history.h"
#include "system_platform.h"

#include <QIcon>
#include <QLocale>
#include <QStringList>

#include <memory>

namespace tilvex {

// The objects of one run, built in start-up order: the one ThemeNotifier takes the saved
// flag (dark when none) before the window exists, so the first frame is already drawn in
// the saved theme; the day's copy of the ledger starts; then the window is built with the
// program's icon and takes its saved size and place. Needs a QApplication; does not show
// the window.
class AppShell {
public:
    static constexpr const char* GeometryKey = "windowGeometry";

    AppShell(PreferenceStore& preferences, DatabaseHelper& dbHelper);

    ThemeNotifier& theme() { return _theme; }
    CashBookApp& window() { return *_window; }

    // Keeps the window's size and place for the next start, beside the theme flag.
    void saveWindowGeometry();
    // Brings the window to the front, restored if it was minimised; a second start asks this.
    void raiseWindow();

private:
    PreferenceStore& _preferences;
    ThemeNotifier _theme;
    SystemClock _clock;
    DialogFolderPicker _folderPicker;
    DesktopLinkOpener _linkOpener;
    DesktopStoragePermission _storagePermission;
    LedgerBackups _backups;
    LedgerHistory _history;
    AppContext _context;
    std::unique_ptr<CashBookApp> _window;
};

// The program's icon (the scalable one installed in the hicolor theme), drawn at the
// sizes window managers ask for.
QIcon appIcon();

// Installs the program's translation for `locale` and Qt's own (qtbase, for the texts of
// Qt's dialogs and key names), each where a file for the locale's languages exists: the
// program's in `<binary folder>/../share/tilvex/translations`, else in `translations`
// beside the binary; Qt's in its translations folder. Without a file nothing changes.
// The translators belong to the application. Returns the files loaded.
QStringList installTranslations(const QLocale& locale);

// The whole program: reads the command line, checks for a display, hands over to an
// instance that is already running or starts one. Returns the process exit status.
int runTilvex(int argc, char* argv[]);

} // namespace tilvex
