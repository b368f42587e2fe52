#pragma once

#include <QString>

namespace tilvex::testing {

// The text of the PDF file at `path` as poppler's pdftotext reads it, laid out as
// on the page (-layout), pages ended by form feeds; empty when it cannot be read.
QString pdfText(const QString& path);

} // namespace tilvex::testing
