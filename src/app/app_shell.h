#pragma once

#include "amount_display.h"
#include "cash_book_app.h"
#include "ledger_backups.h"
#include "ledger_history.h"
#include "system_platform.h"

#include <QIcon>
#include <QLocale>
#include <QMargins>
#include <QRect>
#include <QStringList>

#include <memory>

namespace tilvex {

// The objects of one run, built in start-up order: the one ThemeNotifier takes the saved
// flag (dark when none) before the window exists, so the first frame is already drawn in
// the saved theme; the day's copy of the ledger starts; then the window is built with the
// program's icon and takes its saved size and place, clipped to the screen's available
// area, or else the default size (smaller where the screen is), centred. Needs a
// QApplication; does not show the window.
class AppShell {
public:
    static constexpr const char* GeometryKey = "windowGeometry";
    // How long after showing the window the frame is looked at, in milliseconds.
    static constexpr int FrameCheckMs = 300;

    AppShell(PreferenceStore& preferences, DatabaseHelper& dbHelper);
    // Destroys the window first, with the export runs it owns (each stops its worker and
    // waits for it), then waits for a day's copy of the ledger still being taken.
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    ThemeNotifier& theme() { return _theme; }
    CashBookApp& window() { return *_window; }

    // Shows the window, and fits it once more when its frame turns out larger than expected.
    void showWindow();
    // Keeps the window's size and place for the next start, beside the theme flag.
    void saveWindowGeometry();
    // Brings the window to the front, restored if it was minimised; a second start asks this.
    void raiseWindow();

private:
    PreferenceStore& _preferences;
    ThemeNotifier _theme;
    MoneyFormat _moneyFormat;
    SystemClock _clock;
    DialogFolderPicker _folderPicker;
    DialogFilePicker _filePicker;
    DesktopLinkOpener _linkOpener;
    DesktopStoragePermission _storagePermission;
    LedgerBackups _backups;
    LedgerHistory _history;
    AppContext _context;
    std::unique_ptr<CashBookApp> _window;
};

// Where a window that wants `wanted` (its client area) goes on a screen whose available area
// is `available`, with `frame` around it: no larger than the area leaves room for with the
// frame, yet not below `minimum`; all of it, frame included, on the area, as near to where it
// was as can be when `placed`, else centred.
QRect fitToScreen(QRect wanted, QSize minimum, QRect available, QMargins frame, bool placed);

// The program's icon (the scalable one installed in the hicolor theme), drawn at the
// sizes window managers ask for.
QIcon appIcon();

// Where the program's own translations are looked for, first to last: installed,
// `<binary folder>/../share/tilvex/translations`; built, `translations` beside the binary.
QStringList translationFolders();

// Installs the program's translation for `locale` and Qt's own (qtbase, for the texts of
// Qt's dialogs and key names), each where a file for the locale's languages exists (tried
// in the order of QLocale::uiLanguages, English being the texts themselves): the program's
// in the first of `folders` that has one, Qt's in its translations folder. Without a file
// nothing changes. The translators belong to the application. Returns the files loaded.
QStringList installTranslations(const QLocale& locale, const QStringList& folders = translationFolders());

// The whole program: reads the command line, checks for a display, hands over to an
// instance that is already running or starts one. Returns the process exit status.
int runTilvex(int argc, char* argv[]);

} // namespace tilvex
