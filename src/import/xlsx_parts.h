#pragma once

#include "expected.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace tilvex::import {

class XlsxArchive;

// What a workbook holds, from its workbook part and the relationships that lead
// to its other parts. Member names are full paths in the zip.
struct WorkbookParts {
    struct Sheet {
        QString name;
        QString member;
    };
    std::vector<Sheet> sheets; // worksheets in the workbook's order; chart sheets left out
    QString sharedStrings;     // empty when there are none
    QString styles;            // empty when there are none
    bool date1904 = false;     // serial dates count from 1904 rather than 1900
};
// A refusal when the archive is no xlsx workbook.
Expected<WorkbookParts> readWorkbookParts(const XlsxArchive& archive);

// The workbook's shared strings, in one buffer: a million cells' texts cost
// their characters and one offset each.
class SharedStrings {
public:
    qsizetype size() const { return qsizetype(_ends.size()); }
    // The `index`th (0-based) string; empty for an index out of range.
    QStringView at(qsizetype index) const;
    static Expected<SharedStrings> read(const XlsxArchive& archive, const QString& member);

private:
    QString _text;
    std::vector<qsizetype> _ends;
};

// For each cell format (the s attribute of a cell, 0-based), whether it shows a
// number as a date or a time.
Expected<std::vector<bool>> readDateStyles(const XlsxArchive& archive, const QString& member);

// `text` with the escapes "_xHHHH_" by which a workbook writes characters that XML
// cannot hold (control characters) turned back into the characters.
QString unescapedText(QString text);

// Whether the number format `code` shows a date or a time ("yyyy-mm-dd", "[$-409]d mmm yy", "h:mm").
bool isDateFormatCode(QStringView code);

} // namespace tilvex::import
