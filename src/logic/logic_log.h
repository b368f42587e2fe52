#pragma once

#include <QLoggingCategory>

namespace tilvex {

// The console lines of the screen states, the export and the backups.
Q_DECLARE_LOGGING_CATEGORY(logicLog)

} // namespace tilvex
