#include "csv_parser.h"

#include <QCoreApplication>

#include <csv.h>

#include <algorithm>

namespace tilvex::import {

namespace {

int isSpace(unsigned char c)
{
    return c == CSV_SPACE;
}

bool isBlank(char c)
{
    return c == '\n' || c == '\r' || c == CSV_SPACE || c == CSV_TAB;
}

} // namespace

CsvParser::CsvParser(char delimiter, Receive receive)
    : _parser(std::make_unique<csv_parser>())
    , _receive(std::move(receive))
{
    // Not strict: a stray quote inside an unquoted field is taken as a character,
    // as spreadsheet programs do, rather than failing the whole file.
    csv_init(_parser.get(), 0);
    csv_set_delim(_parser.get(), static_cast<unsigned char>(delimiter));
    // A tab that separates fields is not a space around one. Otherwise libcsv's own
    // test for spaces and tabs serves, which costs no call per byte.
    if (delimiter == '\t')
        csv_set_space_func(_parser.get(), isSpace);
}

CsvParser::~CsvParser()
{
    csv_free(_parser.get());
}

void CsvParser::_startRecord()
{
    if (!_betweenRecords)
        return;
    _betweenRecords = false;
    _record.line = _line;
    _fields = 0;
    _recordBytes = 0;
}

void CsvParser::_fieldEnded(void* data, size_t size, void* self)
{
    auto* parser = static_cast<CsvParser*>(self);
    if (parser->_stopped)
        return;
    parser->_startRecord();
    QStringList& fields = parser->_record.fields;
    QString text = QString::fromUtf8(static_cast<const char*>(data), qsizetype(size));
    if (parser->_fields < fields.size())
        fields[parser->_fields] = std::move(text);
    else
        fields.append(std::move(text));
    ++parser->_fields;
}

void CsvParser::_recordEnded(int, void* self)
{
    auto* parser = static_cast<CsvParser*>(self);
    parser->_betweenRecords = true;
    if (parser->_stopped)
        return;
    QStringList& fields = parser->_record.fields;
    fields.resize(parser->_fields);
    if (std::all_of(fields.cbegin(), fields.cend(), [](const QString& field) { return field.isEmpty(); }))
        return;
    if (!parser->_receive(parser->_record))
        parser->_stopped = true;
}

Expected<bool> CsvParser::_failure()
{
    return Unexpected(QCoreApplication::translate("tilvex::import::CsvParser", "Line %1: the file cannot be read: %2")
                          .arg(_record.line)
                          .arg(QString::fromUtf8(csv_strerror(csv_error(_parser.get())))));
}

Expected<bool> CsvParser::feed(QByteArrayView utf8)
{
    const char* at = utf8.data();
    const char* const end = at + utf8.size();
    // Line by line, so that every record knows the line where it starts.
    while (at < end && !_stopped) {
        // The "\n" of a "\r\n" split between two feeds ends no other line.
        const bool secondHalf = _afterCarriageReturn && *at == '\n';
        _afterCarriageReturn = false;
        const char* lineEnd = secondHalf ? at + 1
                                         : std::find_if(at, end, [](char c) { return c == '\n' || c == '\r'; });
        bool lineBreak = !secondHalf && lineEnd != end;
        if (lineBreak) {
            if (*lineEnd == '\r' && lineEnd + 1 == end)
                _afterCarriageReturn = true;
            else if (*lineEnd == '\r' && lineEnd[1] == '\n')
                ++lineEnd;
            ++lineEnd;
        }
        const auto size = std::size_t(lineEnd - at);
        // A line of spaces starts no record: libcsv skips it as it skips an empty one.
        if (_betweenRecords && std::any_of(at, lineEnd, [](char c) { return !isBlank(c); }))
            _startRecord();
        if (!_betweenRecords) {
            _recordBytes += qsizetype(size);
            if (_recordBytes > MaxRecordBytes)
                return Unexpected(QCoreApplication::translate("tilvex::import::CsvParser",
                                                              "Line %1: a record runs on for more than %2 MiB; "
                                                              "is a quote not closed?")
                                      .arg(_record.line)
                                      .arg(MaxRecordBytes >> 20));
        }
        // libcsv grows a field's buffer by its block size: grown by the buffer's own size,
        // a long field costs a few reallocations instead of one per 128 bytes.
        if (const std::size_t buffer = csv_get_buffer_size(_parser.get()); buffer > _blockSize) {
            _blockSize = buffer;
            csv_set_blk_size(_parser.get(), buffer);
        }
        if (csv_parse(_parser.get(), at, size, _fieldEnded, _recordEnded, this) != size)
            return _failure();
        if (lineBreak)
            ++_line;
        at = lineEnd;
    }
    return !_stopped;
}

Expected<bool> CsvParser::finish()
{
    if (!_stopped && csv_fini(_parser.get(), _fieldEnded, _recordEnded, this) != 0)
        return _failure();
    return !_stopped;
}

} // namespace tilvex::import
