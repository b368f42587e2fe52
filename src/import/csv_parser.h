#pragma once

#include "expected.h"
#include "import_source.h"

#include <QByteArrayView>

#include <cstddef>
#include <functional>
#include <memory>

struct csv_parser;

namespace tilvex::import {

// RFC 4180 records from UTF-8 bytes fed in file order, through libcsv: a quoted
// field may hold the delimiter, a doubled quote or a line break; spaces around an
// unquoted field are dropped; empty lines and records of empty fields are skipped.
// Each record carries the 1-based line where it starts; a line ends at "\n", "\r\n"
// or a lone "\r". One thread at a time.
class CsvParser {
public:
    // A record longer than this (in bytes, its line breaks included) is refused:
    // it is most likely a quote that is never closed.
    static constexpr qsizetype MaxRecordBytes = qsizetype(64) << 20;

    // Gives false to stop the parse.
    using Receive = std::function<bool(const SourceRecord&)>;

    CsvParser(char delimiter, Receive receive);
    ~CsvParser();
    CsvParser(const CsvParser&) = delete;
    CsvParser& operator=(const CsvParser&) = delete;

    // Parses `utf8`, giving every record that ends in it. False once the receiver
    // has stopped; a refusal for a record above MaxRecordBytes or a parser failure.
    Expected<bool> feed(QByteArrayView utf8);
    // Ends the input: gives the last record when the file does not end with a line break.
    Expected<bool> finish();

    // The line the next byte fed stands on (1-based).
    qint64 line() const { return _line; }

private:
    static void _fieldEnded(void* data, size_t size, void* self);
    static void _recordEnded(int terminator, void* self);
    void _startRecord();
    Expected<bool> _failure();

    std::unique_ptr<csv_parser> _parser;
    Receive _receive;
    SourceRecord _record;
    qsizetype _fields = 0; // of _record, so far; its list may hold more from the record before
    qint64 _line = 1;
    qsizetype _recordBytes = 0;
    std::size_t _blockSize = 0; // by which libcsv grows its buffer, once past its first block
    bool _betweenRecords = true;
    bool _afterCarriageReturn = false; // the last byte fed was a "\r" that may have its "\n" next
    bool _stopped = false;
};

} // namespace tilvex::import
