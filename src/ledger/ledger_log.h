#pragma once

#include <QLoggingCategory>

namespace tilvex {

// The ledger's console lines: storage failures, one line each.
Q_DECLARE_LOGGING_CATEGORY(ledgerLog)

} // namespace tilvex
