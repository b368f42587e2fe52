/*
 * Opens an xlsx workbook as an import source. open() loads the archive, shared strings, date
 * styles and date system into a Contents that the source keeps. It then reads at most HeadRows
 * rows of each sheet to decide between an own workbook and a foreign one, and to fix each table's
 * header, header line and, where it can, record count. read() streams a table's sheet again
 * through a SheetReader built on the same Contents, skips rows up to the header and pads short
 * records to the header's width.
 */
#include "xlsx_source.h"

#include "header_detection.h"
#include "workbook_draft.h"
#include "xlsx_sheet.h"

#include <QCoreApplication>

namespace tilvex::import {

namespace {

// Rows of each sheet that open() looks at for the header.
constexpr std::size_t HeadRows = 64;

QString tr(const char* text)
{
    return QCoreApplication::translate("tilvex::import::XlsxSource", text);
}

// The first rows open() reads of one sheet, with each row's sheet row number at the same index in
// `lines`.
struct SheetHead {
    std::vector<QStringList> rows;
    std::vector<qint64> lines;
    bool complete = false; // the sheet has no rows beyond these
    qint64 lastRow = -1;   // as the sheet's dimension claims it
};

} // namespace

// Owns the archive and the tables the SheetReader borrows by reference; `members` and `widths`
// grow together in addTable, so one table index serves both.
struct XlsxSource::Contents {
    std::unique_ptr<XlsxArchive> archive;
    SharedStrings strings;
    std::vector<bool> dateStyles;
    bool date1904 = false;
    std::vector<QString> members;  // of the tables, by index
    std::vector<qsizetype> widths; // of the tables' headers
};

bool XlsxSource::isOwnHeader(const QStringList& header)
{
    using spreadsheet_export::Header;
    // The width must match exactly; each cell is compared trimmed and without regard to case.
    if (header.size() != qsizetype(Header.size()))
        return false;
    for (std::size_t i = 0; i < Header.size(); ++i)
        if (header[qsizetype(i)].trimmed().compare(QLatin1StringView(Header[i]), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

XlsxSource::XlsxSource(Kind kind, QList<SourceTable> tables, std::unique_ptr<Contents> contents)
    : ImportSource(kind, std::move(tables), QStringLiteral("xlsx"))
    , _contents(std::move(contents))
{
}

Expected<std::unique_ptr<ImportSource>> XlsxSource::open(const QString& path)
{
    auto contents = std::make_unique<Contents>();
    contents->archive = XlsxArchive::open(path);
    if (!contents->archive)
        return Unexpected(tr("This file is not a valid xlsx workbook."));
    const auto parts = readWorkbookParts(*contents->archive);
    if (!parts)
        return Unexpected(parts.error());
    contents->date1904 = parts->date1904;
    // A workbook that names no shared strings or styles part, or names one the archive lacks,
    // keeps them empty.
    if (!parts->sharedStrings.isEmpty() && contents->archive->contains(parts->sharedStrings)) {
        auto strings = SharedStrings::read(*contents->archive, parts->sharedStrings);
        if (!strings)
            return Unexpected(strings.error());
        contents->strings = std::move(*strings);
    }
    if (!parts->styles.isEmpty() && contents->archive->contains(parts->styles)) {
        auto styles = readDateStyles(*contents->archive, parts->styles);
        if (!styles)
            return Unexpected(styles.error());
        contents->dateStyles = std::move(*styles);
    }

    const SheetReader reader(*contents->archive, contents->strings, contents->dateStyles, contents->date1904);
    std::vector<SheetHead> heads;
    for (const WorkbookParts::Sheet& sheet : parts->sheets) {
        SheetHead head;
        // Stays true unless a row beyond HeadRows arrives, so a sheet of exactly 64 rows counts as
        // complete.
        head.complete = true;
        const auto read = reader.read(
            sheet.member,
            [&](const SourceRecord& record) {
                // The 65th row stops the read, leaving 64 rows in the head.
                if (head.rows.size() == HeadRows) {
                    head.complete = false;
                    return false;
                }
                head.rows.push_back(record.fields);
                head.lines.push_back(record.line);
                return true;
            },
            {}, [&](qint64 lastRow) { head.lastRow = lastRow; });
        if (!read)
            return Unexpected(read.error());
        heads.push_back(std::move(head));
    }

    // Ours: every sheet with rows (an empty "Sheet1" aside) starts with our header.
    bool own = false;
    bool foreign = false;
    // Each sheet with rows votes by its first row; a sheet without rows casts no vote.
    for (std::size_t i = 0; i < heads.size(); ++i) {
        if (heads[i].rows.empty())
            continue;
        (isOwnHeader(heads[i].rows.front()) ? own : foreign) = true;
    }
    // One sheet whose first row is something else makes the whole workbook foreign.
    own = own && !foreign;

    QList<SourceTable> tables;
    const auto addTable = [&](std::size_t sheet, qsizetype header) {
        const SheetHead& head = heads[sheet];
        SourceTable table;
        table.name = parts->sheets[sheet].name;
        table.header = head.rows[std::size_t(header)];
        table.headerLine = head.lines[std::size_t(header)];
        // Example: a complete head of 10 rows with the header at index 2 gives 10 - 2 - 1 = 7
        // records; an incomplete one with lastRow 500 and headerLine 3 gives 497; otherwise the
        // count is left as it is.
        if (head.complete)
            table.recordCount = qint64(head.rows.size()) - header - 1;
        else if (head.lastRow > table.headerLine)
            table.recordCount = head.lastRow - table.headerLine;
        tables.append(table);
        contents->members.push_back(parts->sheets[sheet].member);
        contents->widths.push_back(table.header.size());
    };
    // An own workbook yields one table per sheet, with its header in row 0; a foreign one yields
    // only its first sheet with rows, with the header that findHeader picks.
    for (std::size_t sheet = 0; sheet < heads.size(); ++sheet) {
        if (heads[sheet].rows.empty())
            continue;
        if (own) {
            // A sheet with a header only has nothing to import.
            if (heads[sheet].rows.size() > 1)
                addTable(sheet, 0);
            continue;
        }
        addTable(sheet, findHeader(heads[sheet].rows, shapeOf(heads[sheet].rows)));
        break;
    }
    if (tables.isEmpty())
        return Unexpected(own ? tr("This workbook holds no entries to import.")
                              : tr("This workbook holds no rows to import."));
    return std::unique_ptr<ImportSource>(
        new XlsxSource(own ? Kind::OwnWorkbook : Kind::Workbook, std::move(tables), std::move(contents)));
}

Expected<void> XlsxSource::read(int index, const std::function<bool(const SourceRecord&)>& receive,
                                const std::stop_token& stop, const std::function<void(double)>& onProgress) const
{
    // `members` holds one entry per table, so this rejects any index that open() did not create.
    if (index < 0 || std::size_t(index) >= _contents->members.size())
        return Unexpected(tr("This workbook has no table %1.").arg(index));
    const qint64 headerLine = tables().at(index).headerLine;
    // Profiles that share a sheet write a block each, every block under a header of its own.
    const bool own = kind() == Kind::OwnWorkbook;
    const qsizetype width = _contents->widths[std::size_t(index)];
    const SheetReader reader(*_contents->archive, _contents->strings, _contents->dateStyles, _contents->date1904);
    // Reused across rows so its storage is kept; only records shorter than the header are copied
    // into it. For example, with a width of 5, a record of 3 fields gets 2 empty ones.
    SourceRecord padded;
    return reader.read(
        _contents->members[std::size_t(index)],
        [&](const SourceRecord& record) {
            if (stop.stop_requested())
                return false;
            // Rows are skipped by sheet row number, not by position, so every row at or above the
            // header line is passed over.
            if (record.line <= headerLine || (own && isOwnHeader(record.fields)))
                return true;
            if (record.fields.size() >= width)
                return receive(record);
            padded.line = record.line;
            padded.fields = record.fields;
            while (padded.fields.size() < width)
                padded.fields.append(QString());
            return receive(padded);
        },
        onProgress);
}

} // namespace tilvex::import
