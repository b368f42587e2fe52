#include "logic_log.h"

namespace tilvex {

Q_LOGGING_CATEGORY(logicLog, "tilvex.logic")

} // namespace tilvex
