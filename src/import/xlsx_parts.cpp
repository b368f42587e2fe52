/*
 * Finds a workbook's parts through its relationship parts and reads the ones the sheet reader
 * needs. readWorkbookParts follows the package's own relationships to the workbook part, then that
 * part's relationships to shared strings, styles and worksheets, matching each sheet element by
 * its relationship id. SharedStrings::read and readDateStyles then run on the members it names.
 * All parts are streamed through XlsxArchive::parse, and failures come back through Expected.
 */
#include "xlsx_parts.h"

#include "xlsx_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace tilvex::import {

namespace {

QString notAWorkbook()
{
    return QCoreApplication::translate("tilvex::import::XlsxParts", "This file is not a valid xlsx workbook.");
}

// The relationships part of `member`: "xl/workbook.xml" has "xl/_rels/workbook.xml.rels".
QString relationshipsOf(const QString& member)
{
    const qsizetype slash = member.lastIndexOf(u'/');
    // Without a slash, -1 + 1 keeps the whole name, so "a.xml" gives "_rels/a.xml.rels".
    return member.left(slash + 1) + QStringLiteral("_rels/") + member.mid(slash + 1) + QStringLiteral(".rels");
}

// A relationship's target as a member name, relative to the folder of `from`.
QString resolve(const QString& from, QStringView target)
{
    // A leading slash names the member from the package root, so the folder of from plays no part.
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.sliced(1).toString());
    const qsizetype slash = from.lastIndexOf(u'/');
    // Example: from "xl/workbook.xml", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml",
    // and cleanPath folds "../x.xml" into "x.xml".
    return QDir::cleanPath(from.left(slash + 1) + target.toString());
}

struct Relationship {
    QString type; // the last segment of the type's URI, e.g. "worksheet"
    QString member;
};

// Relationships by id. A part without relationships has none.
Expected<QHash<QString, Relationship>> readRelationships(const XlsxArchive& archive, const QString& member)
{
    QHash<QString, Relationship> relationships;
    const QString part = relationshipsOf(member);
    // A part with no relationships part is not damage; it simply leads nowhere.
    if (!archive.contains(part))
        return relationships;
    const auto parsed = archive.parse(part, [&](QXmlStreamReader& xml) {
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringView type = attributes.value("Type"_L1);
            // A repeated Id overwrites the earlier entry. A type without a slash is kept whole,
            // because lastIndexOf gives -1.
            relationships.insert(
                attributes.value("Id"_L1).toString(),
                {type.sliced(type.lastIndexOf(u'/') + 1).toString(), resolve(member, attributes.value("Target"_L1))});
        }
        return true;
    });
    if (!parsed)
        return Unexpected(parsed.error());
    return relationships;
}

bool isBuiltInDateFormat(int id)
{
    // Built-in number format ids in these ranges count as dates or times. readDateStyles lets a
    // numFmt that defines the same id override this.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

} // namespace

QString unescapedText(QString text)
{
    qsizetype at = text.indexOf(u"_x");
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    // Each candidate needs seven characters: "_x", four hex digits and "_". A candidate that
    // starts inside an escape already replaced is skipped, so "_x005F_x0041_" becomes "_x0041_"
    // rather than "_A".
    for (; at >= 0 && at + 7 <= text.size(); at = text.indexOf(u"_x", at + 1)) {
        if (at < done || text[at + 6] != u'_')
            continue;
        bool ok = false;
        const ushort code = QStringView(text).sliced(at + 2, 4).toUShort(&ok, 16);
        // Four characters that do not read as hex leave the candidate in the text as it stands.
        if (!ok)
            continue;
        out += QStringView(text).sliced(done, at - done);
        out += QChar(code);
        done = at + 7;
    }
    out += QStringView(text).sliced(done);
    return out;
}

Expected<WorkbookParts> readWorkbookParts(const XlsxArchive& archive)
{
    QString workbook = QStringLiteral("xl/workbook.xml");
    const auto root = readRelationships(archive, QString()); // the package's own: _rels/.rels
    if (!root)
        return Unexpected(root.error());
    // Without an officeDocument relationship the default path above is kept; with several,
    // whichever the hash yields last wins.
    for (const Relationship& relationship : *root)
        if (relationship.type == u"officeDocument")
            workbook = relationship.member;
    // A workbook part that the archive does not hold means the file is not an xlsx workbook at
    // all, rather than a damaged one.
    if (!archive.contains(workbook))
        return Unexpected(notAWorkbook());
    const auto relationships = readRelationships(archive, workbook);
    if (!relationships)
        return Unexpected(relationships.error());

    WorkbookParts parts;
    for (const Relationship& relationship : *relationships) {
        if (relationship.type == u"sharedStrings")
            parts.sharedStrings = relationship.member;
        else if (relationship.type == u"styles")
            parts.styles = relationship.member;
    }
    const auto parsed = archive.parse(workbook, [&](QXmlStreamReader& xml) {
        if (!xml.isStartElement())
            return true;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"workbookPr") {
            const QStringView date1904 = attributes.value("date1904"_L1);
            // Only "1" and "true" select the 1904 system; an absent attribute leaves it off.
            parts.date1904 = date1904 == u"1" || date1904 == u"true";
        } else if (xml.name() == u"sheet") {
            // The relationship id is r:id, in the relationships namespace, whatever its prefix.
            QString id;
            // attribute.name() is the local name, so sheetId does not match here.
            for (const QXmlStreamAttribute& attribute : attributes)
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
            const auto found = relationships->constFind(id);
            // A sheet whose id leads to no relationship, or to one that is not a worksheet, is
            // left out without error.
            if (found != relationships->cend() && found->type == u"worksheet")
                parts.sheets.push_back({attributes.value("name"_L1).toString(), found->member});
        }
        return true;
    });
    if (!parsed)
        return Unexpected(parsed.error());
    if (parts.sheets.empty())
        return Unexpected(notAWorkbook());
    return parts;
}

QStringView SharedStrings::at(qsizetype index) const
{
    if (index < 0 || index >= size())
        return {};
    // Example: "ab", "" and "c" are stored as _text "abc" and _ends [2, 2, 3]. at(1) starts at 2
    // with length 0, and at(2) gives "c".
    const qsizetype start = index == 0 ? 0 : _ends[std::size_t(index - 1)];
    return QStringView(_text).sliced(start, _ends[std::size_t(index)] - start);
}

Expected<SharedStrings> SharedStrings::read(const XlsxArchive& archive, const QString& member)
{
    SharedStrings strings;
    // The text of an item is that of its <t> elements, runs included, phonetic hints left out.
    int phonetic = 0;
    bool inText = false;
    QString item;
    const auto endItem = [&] {
        // Every </si> adds exactly one entry, even an empty one, so entry i stays the string that
        // a cell's index i names.
        strings._text += unescapedText(std::exchange(item, QString()));
        strings._ends.push_back(strings._text.size());
    };
    const auto parsed = archive.parse(member, [&](QXmlStreamReader& xml) {
        switch (xml.tokenType()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"rPh")
                ++phonetic;
            // Any start element resets inText, so only the characters directly inside a
            // non-phonetic <t> are taken.
            inText = xml.name() == u"t" && phonetic == 0;
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == u"si")
                endItem();
            inText = false;
            break;
        case QXmlStreamReader::Characters:
            // A <t>'s text may arrive as several Characters tokens, for instance across chunks, so
            // it is appended.
            if (inText)
                item += xml.text();
            break;
        default:
            break;
        }
        return true;
    });
    if (!parsed)
        return Unexpected(parsed.error());
    strings._text.squeeze();
    return strings;
}

Expected<std::vector<bool>> readDateStyles(const XlsxArchive& archive, const QString& member)
{
    // Custom formats by id, each marked as a date or not by isDateFormatCode. An xf sees only the
    // numFmt elements parsed before it.
    QHash<int, bool> customDates;
    std::vector<bool> dates;
    bool inCellFormats = false;
    const auto parsed = archive.parse(member, [&](QXmlStreamReader& xml) {
        // The end of cellXfs is handled before the start-element filter, so xf elements outside
        // cellXfs are not counted.
        if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellFormats = false;
        if (!xml.isStartElement())
            return true;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"numFmt") {
            customDates.insert(attributes.value("numFmtId"_L1).toInt(),
                               isDateFormatCode(attributes.value("formatCode"_L1)));
        } else if (xml.name() == u"cellXfs") {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == u"xf") {
            // A missing numFmtId reads as 0, which no built-in range covers.
            const int id = attributes.value("numFmtId"_L1).toInt();
            // The vector's index is the xf's position within cellXfs, which is what a cell's s
            // attribute refers to.
            dates.push_back(customDates.contains(id) ? customDates.value(id) : isBuiltInDateFormat(id));
        }
        return true;
    });
    if (!parsed)
        return Unexpected(parsed.error());
    return dates;
}

bool isDateFormatCode(QStringView code)
{
    // Quoted text, escaped characters and bracketed parts ([Red], [$-409]) show nothing
    // of the value; elapsed time ([h]) is a time. Only the first section counts.
    bool quoted = false;
    // Traces: "[$-409]d mmm yy" skips the bracket and finds 'd'; "[h]:mm" is a time from the
    // bracket alone; "0.00;[Red]-0.00" stops at ';'; "General" contains none of the letters and is
    // not a date.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The character after \, _ or * belongs to that escape and is never taken as a format
            // letter.
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            // An unclosed bracket makes the code count as no date.
            if (end < 0)
                return false;
            const QStringView inside = code.sliced(i + 1, end - i - 1);
            if (!inside.isEmpty() && std::all_of(inside.begin(), inside.end(), [](QChar l) {
                    return QStringView(u"hHmMsS").contains(l);
                }))
                return true;
            i = end;
        } else if (c == u';') {
            // Sections after the first are not examined, so a date letter there does not count.
            return false;
        } else if (QStringView(u"dDmMyYhHsS").contains(c)) {
            return true;
        }
    }
    return false;
}

} // namespace tilvex::import
