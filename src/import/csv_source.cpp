/*
 * Opens a delimited text file as one import table and reads its records. open() reads a sample
 * from the start and settles the encoding from a BOM, or else from a binary check and a UTF-8 scan
 * of the rest of the file. It then parses the converted sample once per candidate delimiter, keeps
 * the delimiter whose records line up best, and lets findHeader place the header. The result goes
 * into a Layout that the constructor copies. read() opens the path again, converts each chunk to
 * UTF-8 and feeds it to a CsvParser, skipping every record up to and including the header.
 */
#include "csv_source.h"

#include "csv_parser.h"
#include "header_detection.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace tilvex::import {

namespace {

// How much of the file the detections look at.
constexpr qint64 SampleBytes = qint64(256) << 10;
// How much is read at a time.
constexpr qint64 ChunkBytes = qint64(1) << 20;
// Records of the sample that the detections weigh.
constexpr qsizetype SampleRecords = 1000;

// Tried in this order, so on a tie the earlier delimiter stays; comma is kept when no delimiter
// splits any record into two or more fields.
constexpr std::array<char, 4> Delimiters = {',', ';', '\t', '|'};

QString tr(const char* text)
{
    return QCoreApplication::translate("tilvex::import::CsvSource", text);
}

// The length of `bytes` without a UTF-8 sequence that the next bytes may complete.
qsizetype withoutOpenSequence(QByteArrayView bytes)
{
    // Looks at the last one to three bytes. Continuation bytes are passed over until a lead byte
    // is found, whose high bits give its sequence length, and the cut goes before that lead when
    // fewer bytes follow it than it needs. E.g. a view ending in 0xE2 0x82: at back 2 the lead
    // needs 3 > 2, so the result is n - 2. Three trailing continuation bytes give n.
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, n); ++back) {
        const auto c = static_cast<unsigned char>(bytes[n - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        const qsizetype needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return needed > back ? n - back : n;
    }
    return n;
}

// Whether the file read on from `file`'s position, after `head`, is UTF-8 throughout.
bool isUtf8(QByteArrayView head, QFile& file, bool wholeFile)
{
    // When the head is the whole file it is checked in full; otherwise a sequence cut at its end
    // is held back and joined to the next read.
    QByteArray pending(head.data(), wholeFile ? head.size() : withoutOpenSequence(head));
    if (!QByteArrayView(pending).isValidUtf8())
        return false;
    if (wholeFile)
        return true;
    pending = head.sliced(pending.size()).toByteArray();
    // Reads the file onward from its position to its end, so the file is consumed here; read()
    // opens the path again for this reason.
    QByteArray chunk;
    // Each pass joins the held-back bytes to the next chunk and checks all but a trailing open
    // sequence, which waits for the chunk after; at the file's end nothing is held back.
    while (!file.atEnd()) {
        chunk = pending + file.read(ChunkBytes);
        const qsizetype whole = file.atEnd() ? chunk.size() : withoutOpenSequence(chunk);
        if (!QByteArrayView(chunk).first(whole).isValidUtf8())
            return false;
        pending = chunk.mid(whole);
    }
    // Held-back bytes that no later chunk completed count as not UTF-8.
    return pending.isEmpty();
}

// A text file holds no NUL bytes and few other control characters.
bool looksBinary(QByteArrayView head)
{
    // Any NUL marks the head binary at once. Otherwise the head is binary when more than one byte
    // in twenty is DEL or a control byte other than tab, line feed, carriage return or form feed;
    // e.g. 51 such bytes in a 1000-byte head give 1020 > 1000.
    qsizetype controls = 0;
    for (const char byte : head) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == 0)
            return true;
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F)
            ++controls;
    }
    return controls * 20 > head.size();
}

} // namespace

// What open() detects for the constructor: the delimiter, the header's 0-based index among the
// records, and the table with its header, header line and, when it is known, record count.
struct CsvSource::Layout {
    char delimiter = ',';
    qint64 headerIndex = 0;
    SourceTable table;
};

CsvSource::CsvSource(const QString& path, TextEncoding encoding, const Layout& layout)
    : ImportSource(Kind::Csv, {layout.table}, import::encodingName(encoding))
    , _path(path)
    , _encoding(encoding)
    , _delimiter(layout.delimiter)
    , _headerIndex(layout.headerIndex)
{
}

Expected<std::unique_ptr<ImportSource>> CsvSource::open(const QString& path, QFile& file)
{
    // An empty head ends the opening here, whether the file is empty or could not be read.
    const QByteArray head = file.read(SampleBytes);
    if (head.isEmpty())
        return Unexpected(tr("The file cannot be read: %1").arg(file.errorString()));
    // True when the sample holds the whole file, so that no line is cut off and the record count
    // can be complete.
    const bool wholeFile = file.atEnd();

    TextEncoding encoding = TextEncoding::Utf8;
    if (const auto fromBom = encodingFromBom(head)) {
        encoding = *fromBom;
    } else {
        if (looksBinary(head))
            return Unexpected(tr("This file holds binary data, not a CSV file or an xlsx workbook."));
        // Bytes that are not valid UTF-8 anywhere in the file make the whole file read as
        // Windows-1252.
        if (!isUtf8(head, file, wholeFile))
            encoding = TextEncoding::Windows1252;
    }

    Utf8Converter converter(encoding);
    QByteArray sample = converter.convert(QByteArrayView(head).sliced(bomLength(encoding))).toByteArray();
    if (!wholeFile) {
        // The last line may be cut off.
        const qsizetype lastBreak = std::max(sample.lastIndexOf('\n'), sample.lastIndexOf('\r'));
        sample.truncate(lastBreak + 1);
    }

    // The delimiter that splits most records into one same number (two or more) of
    // fields; the first one for a file of one column.
    Layout layout;
    TableShape best;
    std::vector<QStringList> records;
    std::vector<qint64> lines;
    for (const char delimiter : Delimiters) {
        std::vector<QStringList> parsed;
        std::vector<qint64> parsedLines;
        // Collects records until SampleRecords are held; the receiver's false then stops the
        // parse.
        CsvParser parser(delimiter, [&](const SourceRecord& record) {
            parsed.push_back(record.fields);
            parsedLines.push_back(record.line);
            return qsizetype(parsed.size()) < SampleRecords;
        });
        const auto fed = parser.feed(sample);
        // The final record without a line break is delivered only when the sample is the whole
        // file and the parse neither stopped nor failed.
        if (fed && *fed && wholeFile)
            parser.finish();
        const TableShape shape = shapeOf(parsed);
        // A delimiter replaces the best so far when it lines up more records, or as many records
        // in more fields. E.g. comma at 40 records of 3 fields and semicolon at 40 of 5: semicolon
        // wins, and a later tab at 40 of 5 does not.
        const bool wider = shape.records == best.records && shape.fields > best.fields;
        if (delimiter == Delimiters.front() || shape.records > best.records || wider) {
            best = shape;
            layout.delimiter = delimiter;
            records = std::move(parsed);
            lines = std::move(parsedLines);
        }
    }
    if (records.empty())
        return Unexpected(tr("This file holds no rows to import."));

    // The header is looked for only among the sampled records of the chosen delimiter.
    const qsizetype header = findHeader(records, best);
    layout.headerIndex = header;
    layout.table.header = records[std::size_t(header)];
    layout.table.headerLine = lines[std::size_t(header)];
    // The count is known only when the whole file was parsed below the cap, and it leaves out the
    // header and every record above it; e.g. 120 records with the header at index 2 give 117.
    if (wholeFile && qsizetype(records.size()) < SampleRecords)
        layout.table.recordCount = qint64(records.size()) - header - 1;
    return std::unique_ptr<ImportSource>(new CsvSource(path, encoding, layout));
}

Expected<void> CsvSource::read(int index, const std::function<bool(const SourceRecord&)>& receive,
                               const std::stop_token& stop, const std::function<void(double)>& onProgress) const
{
    if (index != 0)
        return Unexpected(tr("This file has no table %1.").arg(index));
    QFile file(_path);
    if (!file.open(QIODevice::ReadOnly))
        return Unexpected(tr("The file cannot be read any more: %1").arg(file.errorString()));
    // At least 1, so that an empty file does not divide by zero in the progress.
    const qint64 size = std::max<qint64>(1, file.size());

    qint64 seen = 0;
    CsvParser parser(_delimiter, [&](const SourceRecord& record) {
        // Passes over every record up to and including the header; with _headerIndex 2 the first
        // three records are skipped.
        if (seen++ <= _headerIndex)
            return true;
        return receive(record);
    });
    Utf8Converter converter(_encoding);
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    bool first = true;
    while (!stop.stop_requested()) {
        const qint64 got = file.read(chunk.data(), ChunkBytes);
        if (got < 0)
            return Unexpected(
                tr("Line %1: the file cannot be read any more: %2").arg(parser.line()).arg(file.errorString()));
        if (got == 0)
            break;
        QByteArrayView bytes(chunk.constData(), got);
        // Only the first chunk can begin with the BOM, and the min keeps a chunk shorter than the
        // BOM from being sliced past its end.
        if (first)
            bytes = bytes.sliced(std::min(bomLength(_encoding), bytes.size()));
        first = false;
        const auto fed = parser.feed(converter.convert(bytes));
        if (!fed)
            return Unexpected(fed.error());
        // The receiver stopped: the read ends without an error and without finish().
        if (!*fed)
            return {};
        if (onProgress)
            onProgress(double(file.pos()) / double(size));
    }
    // A stop request ends the read quietly, and finish() is skipped, so a last record without a
    // line break is not delivered.
    if (stop.stop_requested())
        return {};
    const auto finished = parser.finish();
    if (!finished)
        return Unexpected(finished.error());
    return {};
}

} // namespace tilvex::import
