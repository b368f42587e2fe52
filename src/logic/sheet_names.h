#pragma once

#include <QString>
#include <QStringList>

namespace tilvex::spreadsheet_export {

// The empty sheet that every workbook starts with.
inline constexpr char16_t FirstSheet[] = u"Sheet1";

// The sheet that each distinct profile name (in order of first occurrence)
// is written to. A name that the workbook format accepts as a sheet name is
// kept exactly; "Sheet1" is the first sheet. Any other name is mapped, the
// same way on every run: each forbidden character ([ ] : * ? / \ and control
// characters) becomes "_", an apostrophe at either end becomes "_", a blank
// name becomes "Unnamed", the result is cut to 31 characters, and " (2)",
// " (3)", ... is added until it differs, ignoring letter case, from every
// other sheet name and from the reserved "History". The names kept exactly
// are settled first, so a mapped name never takes an allowed one's place.
QStringList sheetNamesFor(const QStringList& profileNames);

// The first `limit` UTF-16 units of `text`, never splitting a surrogate pair
// (so possibly one fewer). Sheet names and cell texts are cut this way.
QString cutText(const QString& text, qsizetype limit);

} // namespace tilvex::spreadsheet_export
