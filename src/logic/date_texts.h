#pragma once

#include <QDate>
#include <QString>

namespace tilvex {

// The en-US date texts the screens show, whatever the machine's locale.
namespace en_us {
// "d MMM yyyy", e.g. "7 Mar 2025".
QString dayMonthYear(QDate date);
// "MMMM", e.g. "March"; `month` is 1..12.
QString monthName(int month);
} // namespace en_us

} // namespace tilvex
