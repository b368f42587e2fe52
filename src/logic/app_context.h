#pragma once

#include "platform.h"
#include "theme_notifier.h"

namespace tilvex {

class DatabaseHelper;
class LedgerBackups;
class LedgerHistory;
class MoneyFormat;

// What the root shares with every screen below it: the ledger, its undo
// history, the theme and the money form, the preferences and the platform seams. The objects
// outlive every screen. Screens hand it to their states; only the states
// reach the ledger.
struct AppContext {
    DatabaseHelper& dbHelper;
    ThemeNotifier& theme;
    PreferenceStore& preferences;
    Clock& clock;
    FolderPicker& folderPicker;
    LinkOpener& linkOpener;
    StoragePermission& storagePermission;
    // The undo history of the whole run.
    LedgerHistory& history;
    // Whether amounts show as money (shownAmount follows it).
    MoneyFormat& moneyFormat;
    // The daily copies of the ledger; none where the program keeps no backups.
    LedgerBackups* backups = nullptr;
    // Chooses a file to import; none where the program offers no import.
    FilePicker* filePicker = nullptr;
};

} // namespace tilvex
