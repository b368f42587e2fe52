#pragma once

#include "database_helper.h"
#include "platform.h"
#include "theme_notifier.h"

namespace tilvex {

class LedgerBackups;

// What the root shares with every screen below it: the ledger, the theme,
// and the platform seams. The objects outlive every screen.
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
