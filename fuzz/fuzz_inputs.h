#pragma once

#include <cstddef>
#include <cstdint>

// What each fuzz target does with one input, shared by the libFuzzer programs and
// by the test that replays their corpora in every test build. Each function
// reads the input through the import's readers to the end and aborts (through
// Q_ASSERT's sibling, qFatal) when a reader breaks one of its promises.
namespace tilvex::fuzz {

// A CSV file: the first byte picks how the bytes are cut into the parser's
// feeds, the rest is the file, read through CsvParser straight and through
// ImportSource as a file, then mapped, detected and read into entries.
void readCsvInput(const std::uint8_t* data, std::size_t size);

// One text, read as an amount (both separators), as a date in every format, as
// an xlsx number and number format; every date read must be a timestamp text.
void readValueInput(const std::uint8_t* data, std::size_t size);

// An xlsx workbook. When the input starts with "PK" it is the file; otherwise it
// is the XML of the parts of a workbook, split at "\n====\n" (workbook, its
// relationships, shared strings, styles, the first sheet, the second sheet), put
// into a zip.
void readXlsxInput(const std::uint8_t* data, std::size_t size);

} // namespace tilvex::fuzz
