#pragma once

#include "platform.h"
#include "theme_notifier.h"

namespace tilvex {

class DatabaseHelper;
class LedgerBackups;

// What the root shares with every screen below it: the ledger, the theme,
// and the platform seams. The objects outlive every screen. Screens hand it
// to their states; only the states reach the ledger.
struct AppContext {
    DatabaseHelper& dbHelper;
    ThemeNotifier& theme;
    Clock& clock;
    FolderPicker& folderPicker;
    LinkOpener& linkOpener;
    StoragePermission& storagePermission;
    // The daily copies of the ledger; none where the program keeps no backups.
    LedgerBackups* backups = nullptr;
};

} // namespace tilvex
