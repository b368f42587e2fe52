/*
 * Feeds fuzz input through the import's readers and aborts through qFatal as soon as one breaks a
 * promise the rest of the program relies on. CSV input goes through CsvParser in slices whose size
 * the first byte picks, then through the same path as a file. Value input is read as an amount, as
 * a date in every format, as a timestamp and as a spreadsheet number. Xlsx input is either the zip
 * itself or its parts, which zipOf packs into one. readFile and readSource are the shared path
 * from bytes to entries: a temporary file, an opened source, a mapping guessed per table, formats
 * detected in a first pass, entries read in a second.
 */
#include "fuzz_inputs.h"

#include "amount_reading.h"
#include "column_mapping.h"
#include "csv_parser.h"
#include "date_reading.h"
#include "import_source.h"
#include "record_reading.h"
#include "timestamp_text.h"
#include "value_reading.h"
#include "xlsx_parts.h"
#include "xlsx_sheet.h"

#include <QByteArrayList>
#include <QDir>
#include <QTemporaryFile>

#include <zip.h>

#include <cmath>
#include <cstring>

namespace tilvex::fuzz {

namespace {

// Cuts a non-zip xlsx input into parts; its full length is skipped, so the next part starts just
// after it.
constexpr char PartSeparator[] = "\n====\n";

// Every record of every table, mapped and read as the import does.
void readSource(const QString& path)
{
    // An input that the import cannot open is no failure here, and nothing more is checked.
    const auto source = import::ImportSource::open(path);
    if (!source)
        return;
    const QList<import::SourceTable> tables = (*source)->tables();
    for (int table = 0; table < tables.size(); ++table) {
        const import::ColumnMapping mapping = import::guessMapping(tables[table].header);
        import::FormatDetector detector(mapping);
        // Every record starts on a line of its own below the header.
        qint64 lastLine = tables[table].headerLine;
        (void)(*source)->read(table, [&](const import::SourceRecord& record) {
            // Lines must rise strictly from the header's line, so a repeated line fails as much as
            // a lower one.
            if (record.line <= lastLine)
                qFatal("records out of order: line %lld after %lld", record.line, lastLine);
            lastLine = record.line;
            detector.add(record);
            return true;
        });
        // Formats are known only once every record has been seen, which is why the table is read a
        // second time to make entries.
        const import::ReadSettings settings{mapping, detector.formats()};
        (void)(*source)->read(table, [&](const import::SourceRecord& record) {
            const auto entry = import::readEntry(record, settings, int(tables[table].header.size()));
            // Only entries the reader accepted are checked; `!(amount > 0)` also catches NaN,
            // which would pass `amount <= 0`.
            if (entry && (!(entry->amount > 0) || !std::isfinite(entry->amount) || !timestamp_text::read(entry->date)))
                qFatal("an entry outside the entry form's limits");
            return true;
        });
    }
}

void readFile(const QByteArray& bytes, const QString& suffix)
{
    // QTemporaryFile replaces the XXXXXX with a unique part and keeps the suffix last; the file is
    // removed when `file` goes out of scope, after readSource.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tilvex-fuzz-XXXXXX.") + suffix);
    // Flushed before reading, so that the file on disk holds every byte; a failed write leaves the
    // input unread.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return;
    readSource(file.fileName());
}

QByteArray zipOf(const QByteArrayList& parts)
{
    // Parts become members by position: parts past the sixth are dropped, and missing parts leave
    // their members out.
    static const char* const Members[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
                                          "xl/styles.xml",   "xl/worksheets/sheet1.xml",   "xl/worksheets/sheet2.xml"};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        zip_source_free(buffer);
        zip_error_fini(&error);
        return {};
    }
    // Keeps the memory source alive after zip_close frees the archive, so that the written zip can
    // be read back; the single zip_source_free below releases it.
    zip_source_keep(buffer);
    for (qsizetype i = 0; i < parts.size() && i < qsizetype(std::size(Members)); ++i) {
        zip_source_t* member = zip_source_buffer(archive, parts[i].constData(), zip_uint64_t(parts[i].size()), 0);
        // A member that was not added is still owned here and freed; a member source that could
        // not be made is skipped.
        if (member && zip_file_add(archive, Members[i], member, ZIP_FL_OVERWRITE) < 0)
            zip_source_free(member);
    }
    QByteArray bytes;
    // The size is found by seeking to the end and back; when closing fails, the archive is
    // discarded and an empty array goes on to readFile.
    if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        if (size > 0) {
            bytes.resize(qsizetype(size));
            zip_source_read(buffer, bytes.data(), zip_uint64_t(size));
        }
        zip_source_close(buffer);
    } else {
        zip_discard(archive);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

} // namespace

void readCsvInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    // The first byte only steers the test and is not part of the file.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    // The low four bits give a feed size from 1 to 16 and the low two bits the delimiter. For a
    // first byte of 35, 35 % 16 = 3 gives steps of 4 bytes, and 35 % 4 = 3 gives '|'.
    const std::size_t step = std::size_t(data[0] % 16) + 1;
    static constexpr char Delimiters[] = {',', ';', '\t', '|'};
    import::CsvParser parser(Delimiters[data[0] % 4], [last = qint64(0)](const import::SourceRecord& record) mutable {
                                 if (record.line <= last || record.fields.isEmpty())
                                     qFatal("a record out of order or without fields");
    last = record.line;
    return true;
});
// The last slice takes what is left: 10 bytes in steps of 4 are fed as 4, 4 and 2. A refused feed
// stops feeding, yet finish is still called.
for (qsizetype at = 0; at < bytes.size(); at += qsizetype(step))
    if (!parser.feed(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(qsizetype(step), bytes.size() - at))))
        break;
(void)parser.finish();
// The same bytes, without the first one, are then read as a file.
readFile(bytes, QStringLiteral("csv"));
} // namespace tilvex::fuzz

void readValueInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto decimal : {import::DecimalSeparator::Point, import::DecimalSeparator::Comma}) {
        const auto amount = import::readAmount(text, decimal);
        if (amount && !std::isfinite(*amount))
            qFatal("an amount that is not finite");
    }
    (void)import::decimalEvidence(text);
    // A bit mask with bit n set when format n fits; readDate must succeed for exactly those
    // formats. With 0b101, formats 0 and 2 must read and format 1 must not.
    const unsigned fits = import::dateFits(text);
    for (int format = 0; format < import::DateFormatCount; ++format) {
        const auto date = import::readDate(text, import::DateFormat(format));
        if (date.has_value() != bool(fits & (1u << format)))
            qFatal("readDate and dateFits disagree");
        if (date && !timestamp_text::read(*date))
            qFatal("a date that is no timestamp text");
    }
    // A stored date, as another program may have written it: what reads must read again, written as written.
    if (const auto stored = timestamp_text::read(std::string_view(reinterpret_cast<const char*>(data), size));
        stored && stored->year <= 9999 && timestamp_text::read(timestamp_text::write(*stored)) != stored)
        qFatal("a timestamp text that reads otherwise once written");
    (void)import::numberText(text);
    (void)import::isDateFormatCode(text);
    (void)import::unescapedText(text);
    bool ok = false;
    const double serial = text.toDouble(&ok);
    // The second argument follows the input's length, so both of its values are reached.
    if (ok)
        (void)import::serialDateText(serial, size % 2 == 0);
}

void readXlsxInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A zip starts with "PK", so such input is taken as the whole file.
    if (bytes.startsWith("PK")) {
        readFile(bytes, QStringLiteral("xlsx"));
        return;
    }
    QByteArrayList parts;
    // Without a separator the whole input is one part; a trailing separator adds an empty last
    // part.
    for (qsizetype at = 0;;) {
        const qsizetype next = bytes.indexOf(PartSeparator, at);
        parts.append(bytes.mid(at, next < 0 ? -1 : next - at));
        if (next < 0)
            break;
        at = next + qsizetype(std::strlen(PartSeparator));
    }
    readFile(zipOf(parts), QStringLiteral("xlsx"));
}

} // namespace tilvex::fuzz
