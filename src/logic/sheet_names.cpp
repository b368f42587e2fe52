/*
 * Gives every profile name a sheet name in two passes: first the names a workbook accepts as they
 * are and that are still free, compared case-folded, then the rest, cleaned and numbered until
 * free. isForbiddenAt judges one UTF-16 unit, lone surrogates included, and cutText shortens
 * without splitting a surrogate pair.
 */
#include "sheet_names.h"

#include <QCoreApplication>
#include <QSet>

#include <xlsxwriter.h>

namespace tilvex::spreadsheet_export {

namespace {

// Sheet names are limited to 31 characters. Counting UTF-16 units is never
// more lenient than the writer (code points) or spreadsheet programs.
constexpr qsizetype MaxSheetName = LXW_SHEETNAME_MAX;

// Seeded into the taken set, so neither a kept nor a mapped name can become it in any letter case.
constexpr QStringView Reserved = u"History";

bool isForbiddenAt(const QString& name, qsizetype i)
{
    const QChar c = name.at(i);
    switch (c.unicode()) {
    case u'[':
    case u']':
    case u':':
    case u'*':
    case u'?':
    case u'/':
    case u'\\':
        return true;
    default:
        break;
    }
    // Control characters and non-characters cannot stand in the workbook's XML.
    if (c.category() == QChar::Other_Control || c.isNonCharacter())
        return true;
    // A high surrogate is allowed only with a low surrogate right after it; one at the very end is
    // forbidden.
    if (c.isHighSurrogate())
        return i + 1 >= name.size() || !name.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !name.at(i - 1).isHighSurrogate();
    return false;
}

bool allowedAsIs(const QString& name)
{
    // An all-space name is blank after trimming and so is never kept as it is.
    if (name.size() > MaxSheetName || name.trimmed().isEmpty())
        return false;
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    if (name.compare(Reserved, Qt::CaseInsensitive) == 0)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isForbiddenAt(name, i))
            return false;
    return true;
}

QString cleaned(const QString& name)
{
    QString out = name;
    // The original name is judged, so each surrogate pair is checked as written; replacing one
    // unit by one keeps the indices of both strings aligned.
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isForbiddenAt(name, i))
            out[i] = u'_';
    if (out.trimmed().isEmpty())
        out = QCoreApplication::translate("tilvex::spreadsheet_export", "Unnamed");
    // Apostrophes are fixed after cutting, since the cut can leave one at the new end, e.g. a
    // 40-unit name whose 31st unit is an apostrophe.
    out = cutText(out, MaxSheetName);
    if (out.startsWith(u'\''))
        out.front() = u'_';
    if (out.endsWith(u'\''))
        out.back() = u'_';
    return out;
}

} // namespace

QStringList sheetNamesFor(const QStringList& profileNames)
{
    const QString first = QString::fromUtf16(FirstSheet);
    // Spreadsheet programs compare sheet names without regard to letter case.
    QSet<QString> taken{first.toCaseFolded(), Reserved.toString().toCaseFolded()};
    QStringList sheets(profileNames.size());
    QList<qsizetype> mapped;
    for (qsizetype i = 0; i < profileNames.size(); ++i) {
        const QString& name = profileNames[i];
        // The first sheet's exact name maps to that sheet even though it is taken; a case variant
        // such as "sheet1" is numbered in the second pass.
        if (name == first) {
            sheets[i] = first;
        } else if (allowedAsIs(name) && !taken.contains(name.toCaseFolded())) {
            sheets[i] = name;
            taken.insert(name.toCaseFolded());
        } else {
            mapped.append(i);
        }
    }
    for (qsizetype i : mapped) {
        const QString base = cleaned(profileNames[i]);
        QString candidate = base;
        // E.g. "Bills" taken gives "Bills (2)", then "Bills (3)"; the base is cut by the suffix's
        // length, so a 31-unit base with " (2)" keeps 27 units.
        for (int n = 2; taken.contains(candidate.toCaseFolded()); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            candidate = cutText(base, MaxSheetName - suffix.size()) + suffix;
        }
        sheets[i] = candidate;
        taken.insert(candidate.toCaseFolded());
    }
    return sheets;
}

QString cutText(const QString& text, qsizetype limit)
{
    QString out = text.left(limit);
    // With limit 31 and a high surrogate as unit 31, the pair would be split, so the result keeps
    // 30 units.
    if (!out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

} // namespace tilvex::spreadsheet_export
