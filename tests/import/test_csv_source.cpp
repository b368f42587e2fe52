/*
 * Checks how ImportSource opens delimited text files, and how CsvParser splits bytes into records
 * with their starting line numbers. Each test writes bytes into a fresh temporary folder through
 * _write. It opens them with ImportSource::open, which returns either a source or an error
 * message. It then compares the detected encoding, the header and its line, and the records that
 * read() hands to a callback. Some tests go further: they map columns, detect formats and read
 * entries. Others stop a read, report its progress, or feed the parser directly in pieces of every
 * size from 1 to 8 bytes.
 */
#include "column_mapping.h"
#include "csv_parser.h"
#include "import_fixture.h"
#include "import_source.h"
#include "read_all.h"
#include "record_reading.h"
#include "value_reading.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tilvex;
using namespace tilvex::import;
using tilvex::import::testing::readAll;
using namespace Qt::StringLiterals;

class TestCsvSource : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readsSimpleCsv();
    void detects_data();
    void detects();
    void readsUtf16_data();
    void readsUtf16();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void refusesAFileAbove2GiBAndWhatIsNoFile();
    void failsWhenTheFileVanishes();
    void stops();
    void reportsProgress();
    void refusesAQuoteNeverClosed();
    void readsLongFilesInChunks();
    void countsLinesWhateverTheFeeds();

private:
    QString _write(const QByteArray& bytes, const QString& name = u"statement.csv"_s);
    std::unique_ptr<QTemporaryDir> _dir;
};

// QTest calls init before every test function, so each test gets its own empty folder; the
// previous QTemporaryDir is destroyed on reassignment, which removes its folder and files.
void TestCsvSource::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
}

QString TestCsvSource::_write(const QByteArray& bytes, const QString& name)
{
    return tilvex::testing::writeFile(*_dir, name, bytes);
}

void TestCsvSource::readsSimpleCsv()
{
    const QString path = _write("Date,Description,Amount\n"
                                "2025-04-05,Rent,-1200.00\n"
                                "2025-04-06,Salary,2500.50\n");
    auto source = ImportSource::open(path);
    QVERIFY2(source, qPrintable(source ? QString() : source.error()));
    QCOMPARE((*source)->kind(), ImportSource::Kind::Csv);
    QCOMPARE((*source)->encodingName(), u"UTF-8"_s);
    const QList<SourceTable> tables = (*source)->tables();
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables[0].header, (QStringList{u"Date"_s, u"Description"_s, u"Amount"_s}));
    QCOMPARE(tables[0].headerLine, 1);

    const QList<SourceRecord> records = readAll(**source);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].line, 2);
    QCOMPARE(records[1].line, 3);

    const ColumnMapping mapping = guessMapping(tables[0].header);
    QCOMPARE(mapping.date, 0);
    // Description is the only text column besides the date and amount, so the notes list holds
    // just its index 1.
    QCOMPARE(mapping.notes, QList<int>{1});
    QCOMPARE(mapping.amount, 2);
    QVERIFY(!missingColumns(mapping));

    FormatDetector detector(mapping);
    for (const SourceRecord& record : records)
        detector.add(record);
    const ReadSettings settings{mapping, detector.formats()};
    QCOMPARE(settings.formats.date, DateFormat::Iso);
    QCOMPARE(settings.formats.decimal, DecimalSeparator::Point);

    // The sign decides the type: -1200.00 gives "Cash Out" with the positive amount 1200, while
    // 2500.50 gives "Cash In". An ISO date with no time is stored at noon.
    const auto rent = readEntry(records[0], settings, 3);
    QVERIFY2(rent, qPrintable(rent ? QString() : rent.error()));
    QCOMPARE(rent->type, u"Cash Out"_s);
    QCOMPARE(rent->amount, 1200.0);
    QCOMPARE(rent->notes, u"Rent"_s);
    QCOMPARE(rent->date, u"Sat, 5 Apr 2025 12:00 PM"_s);
    const auto salary = readEntry(records[1], settings, 3);
    QVERIFY(salary);
    QCOMPARE(salary->type, u"Cash In"_s);
    QCOMPARE(salary->amount, 2500.5);
}

using Records = QList<QStringList>;

// Each row gives raw file bytes and what open and read must find: the encoding name, the header,
// its line number, and every record with the line it starts on.
void TestCsvSource::detects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<qint64>("headerLine");
    QTest::addColumn<QList<qint64>>("lines");
    QTest::addColumn<Records>("records");

    // The BOM escapes stand in a literal of their own because "D" is a hex digit and would
    // otherwise be swallowed into the last escape; the thousands points and decimal commas must
    // stay as text in the fields.
    QTest::newRow("semicolons, decimal commas, a BOM")
        << QByteArray("\xEF\xBB\xBF"
                      "Datum;Text;Betrag\r\n05.04.2025;Miete;-1.200,00\r\n06.04.2025;Lohn;2.500,50\r\n")
        << u"UTF-8 with BOM"_s << QStringList{u"Datum"_s, u"Text"_s, u"Betrag"_s} << qint64(1) << QList<qint64>{2, 3}
        << Records{{u"05.04.2025"_s, u"Miete"_s, u"-1.200,00"_s}, {u"06.04.2025"_s, u"Lohn"_s, u"2.500,50"_s}};
    // The leading spaces of "  1.5" are gone from the field, so fields are trimmed when read.
    QTest::newRow("tabs") << QByteArray("Date\tAmount\n2025-04-05\t  1.5\n") << u"UTF-8"_s
                          << QStringList{u"Date"_s, u"Amount"_s} << qint64(1) << QList<qint64>{2}
                          << Records{{u"2025-04-05"_s, u"1.5"_s}};
    // The memo holds both a comma and a semicolon, yet the bar is picked as the delimiter and the
    // memo stays one field.
    QTest::newRow("bars") << QByteArray("Date|Amount|Memo\n2025-04-05|1.5|a, b; c\n") << u"UTF-8"_s
                          << QStringList{u"Date"_s, u"Amount"_s, u"Memo"_s} << qint64(1) << QList<qint64>{2}
                          << Records{{u"2025-04-05"_s, u"1.5"_s, u"a, b; c"_s}};
    // The text is cut after "\xEF" because "v" is no hex digit but "e" of a joined "ve" would be
    // one; these bytes are no valid UTF-8, and the expected field shows them read as Windows-1252.
    QTest::newRow("Windows-1252") << QByteArray("Date,Description,Amount\n2025-04-05,Caf\xE9 \x80 \x96 na\xEF"
                                                "ve,-3.50\n")
                                  << u"Windows-1252"_s << QStringList{u"Date"_s, u"Description"_s, u"Amount"_s}
                                  << qint64(1) << QList<qint64>{2}
                                  << Records{{u"2025-04-05"_s, u"Café € – naïve"_s, u"-3.50"_s}};
    // A valid two-byte UTF-8 sequence with no BOM is still named plain "UTF-8".
    QTest::newRow("UTF-8 without a BOM") << QByteArray("Date,Description,Amount\n2025-04-05,Caf\xC3\xA9"
                                                       ",-3.50\n")
                                         << u"UTF-8"_s << QStringList{u"Date"_s, u"Description"_s, u"Amount"_s}
                                         << qint64(1) << QList<qint64>{2}
                                         << Records{{u"2025-04-05"_s, u"Café"_s, u"-3.50"_s}};
    QTest::newRow("quoting: delimiter, doubled quote, line breaks")
        << QByteArray("Date,Notes,Amount\n"
                      "2025-04-05,\"Rent, April\",-1200\n"
                      "2025-04-06,\"The \"\"best\"\" shop\",-3\n"
                      "2025-04-07,\"two\nlines\r\nand a third\",5\n"
                      "2025-04-08,after,6\n")
        << u"UTF-8"_s << QStringList{u"Date"_s, u"Notes"_s, u"Amount"_s} << qint64(1) << QList<qint64>{2, 3, 4, 7}
        << Records{{u"2025-04-05"_s, u"Rent, April"_s, u"-1200"_s},
                   {u"2025-04-06"_s, u"The \"best\" shop"_s, u"-3"_s},
                   {u"2025-04-07"_s, u"two\nlines\r\nand a third"_s, u"5"_s},
                   {u"2025-04-08"_s, u"after"_s, u"6"_s}};
    QTest::newRow("a bank's preamble, blank lines, no final line break")
        << QByteArray("Kontoauszug\n"
                      "Konto;DE12 3456\n"
                      "\n"
                      "Buchungstag;Valuta;Verwendungszweck;Betrag (EUR);Saldo\n"
                      "05.04.2025;05.04.2025;Miete;-1.200,00;3.000,00\n"
                      "\n"
                      "06.04.2025;07.04.2025;Lohn;2.500,50;5.500,50")
        << u"UTF-8"_s
        << QStringList{u"Buchungstag"_s, u"Valuta"_s, u"Verwendungszweck"_s, u"Betrag (EUR)"_s, u"Saldo"_s} << qint64(4)
        << QList<qint64>{5, 7}
        << Records{{u"05.04.2025"_s, u"05.04.2025"_s, u"Miete"_s, u"-1.200,00"_s, u"3.000,00"_s},
                   {u"06.04.2025"_s, u"07.04.2025"_s, u"Lohn"_s, u"2.500,50"_s, u"5.500,50"_s}};
    QTest::newRow("a preamble as wide as the table")
        << QByteArray("Account,Number,Owner\nChecking,123,Me\nDate,Payee,Amount\n2025-04-05,Shop,-3\n") << u"UTF-8"_s
        << QStringList{u"Date"_s, u"Payee"_s, u"Amount"_s} << qint64(3) << QList<qint64>{4}
        << Records{{u"2025-04-05"_s, u"Shop"_s, u"-3"_s}};
    QTest::newRow("old Mac line breaks") << QByteArray("Date,Amount\r2025-04-05,1\r2025-04-06,2\r") << u"UTF-8"_s
                                         << QStringList{u"Date"_s, u"Amount"_s} << qint64(1) << QList<qint64>{2, 3}
                                         << Records{{u"2025-04-05"_s, u"1"_s}, {u"2025-04-06"_s, u"2"_s}};
    // A single "\r" amid "\n" endings still ends a line, and "\r\n" counts as one break, so the
    // lines are 2, 3 and 4.
    QTest::newRow("a lone carriage return between line feeds")
        << QByteArray("Date,Amount\n2025-04-05,1\r2025-04-06,2\r\n2025-04-07,3\n") << u"UTF-8"_s
        << QStringList{u"Date"_s, u"Amount"_s} << qint64(1) << QList<qint64>{2, 3, 4}
        << Records{{u"2025-04-05"_s, u"1"_s}, {u"2025-04-06"_s, u"2"_s}, {u"2025-04-07"_s, u"3"_s}};
    QTest::newRow("records of empty fields are skipped")
        << QByteArray("Date;Amount\n2025-04-05;1\n;\n  \n2025-04-06;2\n;;\n") << u"UTF-8"_s
        << QStringList{u"Date"_s, u"Amount"_s} << qint64(1) << QList<qint64>{2, 5}
        << Records{{u"2025-04-05"_s, u"1"_s}, {u"2025-04-06"_s, u"2"_s}};
    // The second record has three fields under a two-column header and still comes through whole;
    // judging its width is left to whoever reads the records.
    QTest::newRow("a record with another width is kept for the reader")
        << QByteArray("Date,Amount\n2025-04-05,1\n2025-04-06,2,extra\n") << u"UTF-8"_s
        << QStringList{u"Date"_s, u"Amount"_s} << qint64(1) << QList<qint64>{2, 3}
        << Records{{u"2025-04-05"_s, u"1"_s}, {u"2025-04-06"_s, u"2"_s, u"extra"_s}};
    // A header with nothing under it opens without error and yields zero records, with recordCount
    // 0.
    QTest::newRow("a header only") << QByteArray("Date,Amount\n") << u"UTF-8"_s << QStringList{u"Date"_s, u"Amount"_s}
                                   << qint64(1) << QList<qint64>{} << Records{};
}

void TestCsvSource::detects()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QStringList, header);
    QFETCH(qint64, headerLine);
    QFETCH(QList<qint64>, lines);
    QFETCH(Records, records);
    auto source = ImportSource::open(_write(bytes));
    QVERIFY2(source, qPrintable(source ? QString() : source.error()));
    QCOMPARE((*source)->encodingName(), encoding);
    // value(0) gives a default SourceTable when there is none, so a missing table fails the
    // comparisons below instead of crashing.
    const SourceTable table = (*source)->tables().value(0);
    QCOMPARE(table.header, header);
    QCOMPARE(table.headerLine, headerLine);
    // For files this small open knows the record count up front; readsLongFilesInChunks expects -1
    // where it does not.
    QCOMPARE(table.recordCount, qint64(records.size()));
    QList<qint64> readLines;
    Records read;
    for (const SourceRecord& record : readAll(**source)) {
        readLines.append(record.line);
        read.append(record.fields);
    }
    QCOMPARE(read, records);
    QCOMPARE(readLines, lines);
}

void TestCsvSource::readsUtf16_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("little-endian") << false;
    QTest::newRow("big-endian") << true;
}

void TestCsvSource::readsUtf16()
{
    QFETCH(bool, bigEndian);
    // Long enough that characters and surrogate pairs fall across the chunks read.
    QString text = u"Date;Notes;Amount\r\n"_s;
    // The emoji takes a surrogate pair in UTF-16, which is what may straddle two chunks.
    for (int i = 0; i < 40000; ++i)
        text += u"05.04.2025;Café 🙂 %1;-1,5\r\n"_s.arg(i);
    QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           QStringConverter::Flag::WriteBom);
    auto source = ImportSource::open(_write(encoder.encode(text)));
    QVERIFY2(source, qPrintable(source ? QString() : source.error()));
    QCOMPARE((*source)->encodingName(), bigEndian ? u"UTF-16 BE"_s : u"UTF-16 LE"_s);
    QCOMPARE((*source)->tables().value(0).header, (QStringList{u"Date"_s, u"Notes"_s, u"Amount"_s}));
    const QList<SourceRecord> records = readAll(**source);
    QCOMPARE(records.size(), 40000);
    // The first, a middle and the last record are sampled so the check covers chunk boundaries
    // without comparing all 40000.
    for (int i : {0, 1234, 39999}) {
        QCOMPARE(records[i].line, i + 2);
        QCOMPARE(records[i].fields, (QStringList{u"05.04.2025"_s, u"Café 🙂 %1"_s.arg(i), u"-1,5"_s}));
    }
}

// Each row pairs bytes with the exact message open must give. An empty file and a file of blank
// lines only get different messages.
void TestCsvSource::refusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << u"The file is empty."_s;
    QTest::newRow("blank lines only") << QByteArray("\n\r\n\n") << u"This file holds no rows to import."_s;
    // The length 11 is passed because the bytes hold NULs, which would end the array early without
    // it; "ELF" is split off since "E" and "F" are hex digits that would join the escape.
    QTest::newRow("binary") << QByteArray("\x7F"
                                          "ELF\x02\x01\x01\0\0\0\0",
                                          11)
                            << u"This file holds binary data, not a CSV file or an xlsx workbook."_s;
    // "abc" is a separate literal because "a", "b" and "c" are hex digits and would otherwise
    // extend "\x06"; control characters alone are enough to count as binary.
    QTest::newRow("control characters") << QByteArray("\x01\x02\x03\x04\x05\x06"
                                                      "abc")
                                        << u"This file holds binary data, not a CSV file or an xlsx workbook."_s;
}

void TestCsvSource::refusesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const auto source = ImportSource::open(_write(bytes));
    QVERIFY(!source);
    QCOMPARE(source.error(), message);
}

// Open must refuse a file one byte over MaxFileSize before reading it, and it must also refuse a
// missing path, a directory and a named pipe.
void TestCsvSource::refusesAFileAbove2GiBAndWhatIsNoFile()
{
    const QString path = _write("Date,Amount\n");
    QFile file(path);
    QVERIFY(file.resize(ImportSource::MaxFileSize + 1)); // sparse: no disk space taken
    const auto source = ImportSource::open(path);
    QVERIFY(!source);
    QCOMPARE(source.error(), u"This file is too large to import"_s);

    // Only the failure is checked for the missing file and the directory, not their messages.
    QVERIFY(!ImportSource::open(_dir->filePath(u"missing.csv"_s)));
    QVERIFY(!ImportSource::open(_dir->path()));
    const QString pipe = _dir->filePath(u"pipe.csv"_s);
    // mkfifo returns 0 on success; 0600 lets only the owner read and write the pipe.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto fromPipe = ImportSource::open(pipe); // refused at once, without waiting for a writer
    QVERIFY(!fromPipe);
    QCOMPARE(fromPipe.error(), u"\"pipe.csv\" is not a file that can be imported."_s);
}

// The file is removed after open succeeds, so read() must go back to the path and fail with a
// message rather than use what open saw.
void TestCsvSource::failsWhenTheFileVanishes()
{
    const QString path = _write("Date,Amount\n2025-04-05,1\n");
    auto source = ImportSource::open(path);
    QVERIFY(source);
    QVERIFY(QFile::remove(path));
    const auto read = (*source)->read(0, [](const SourceRecord&) { return true; });
    QVERIFY(!read);
    QVERIFY2(read.error().startsWith(u"The file cannot be read any more"_s), qPrintable(read.error()));
}

void TestCsvSource::stops()
{
    QByteArray bytes = "Date,Amount\n";
    for (int i = 0; i < 100; ++i)
        bytes += "2025-04-05,1\n";
    auto source = ImportSource::open(_write(bytes));
    QVERIFY(source);
    int seen = 0;
    // The callback returns false on the tenth record, ending the read there; stopping early this
    // way still counts as success.
    QVERIFY((*source)->read(0, [&](const SourceRecord&) { return ++seen < 10; }));
    QCOMPARE(seen, 10);

    // The stop is requested before read starts, so no record reaches the callback, and read still
    // reports success.
    std::stop_source stop;
    stop.request_stop();
    seen = 0;
    QVERIFY((*source)->read(
        0, [&](const SourceRecord&) { return ++seen > 0; }, stop.get_token()));
    QCOMPARE(seen, 0);
}

// 3 << 20 is 3 MiB, enough for at least three progress reports; they must never go down and must
// end at exactly 1.0.
void TestCsvSource::reportsProgress()
{
    QByteArray bytes = "Date,Amount\n";
    while (bytes.size() < (3 << 20))
        bytes += "2025-04-05,1\n";
    auto source = ImportSource::open(_write(bytes));
    QVERIFY(source);
    QList<double> progress;
    // The third argument {} is an empty stop token, so only the fourth, the progress callback,
    // differs from the other reads.
    QVERIFY((*source)->read(
        0, [](const SourceRecord&) { return true; }, {}, [&](double done) { progress.append(done); }));
    QVERIFY(progress.size() >= 3);
    QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
    QCOMPARE(progress.last(), 1.0);
}

void TestCsvSource::refusesAQuoteNeverClosed()
{
    QByteArray bytes = "Date,Notes,Amount\n2025-04-05,ok,1\n2025-04-06,\"open,2\n";
    const QByteArray line(1000, 'x');
    while (bytes.size() < CsvParser::MaxRecordBytes + (1 << 20))
        bytes += line + '\n';
    auto source = ImportSource::open(_write(bytes));
    QVERIFY(source);
    int seen = 0;
    const auto read = (*source)->read(0, [&](const SourceRecord&) { return ++seen > 0; });
    QCOMPARE(seen, 1);
    QVERIFY(!read);
    QVERIFY2(read.error().startsWith(u"Line 3: a record runs on for more than"_s), qPrintable(read.error()));
}

// A file far larger than what open() looks at: the records past it, and a text that
// is UTF-8 only up to there, are read right.
void TestCsvSource::readsLongFilesInChunks()
{
    QByteArray bytes = "Date,Notes,Amount\n";
    int count = 0;
    while (bytes.size() < (3 << 20)) {
        bytes += "2025-04-05,\"multi\nline " + QByteArray::number(count) + "\",1\n";
        ++count;
    }
    bytes += "2025-04-06,Caf\xE9,2\n"; // Windows-1252, far past the start
    auto source = ImportSource::open(_write(bytes));
    QVERIFY(source);
    // The only byte outside ASCII lies past 3 MiB, yet open already names the encoding
    // Windows-1252.
    QCOMPARE((*source)->encodingName(), u"Windows-1252"_s);
    // -1 says the record count is not known at open for a file this long.
    QCOMPARE((*source)->tables().value(0).recordCount, -1);
    const QList<SourceRecord> records = readAll(**source);
    QCOMPARE(records.size(), count + 1);
    QCOMPARE(records[count - 1].line, 2 + 2 * qint64(count - 1));
    QCOMPARE(records[count - 1].fields[1], u"multi\nline %1"_s.arg(count - 1));
    QCOMPARE(records[count].fields[1], u"Café"_s);
    QCOMPARE(records[count].line, 2 + 2 * qint64(count));
}

// The parser hears the file in pieces of any size: a "\r\n" or a quoted line break
// split between two of them counts once.
void TestCsvSource::countsLinesWhateverTheFeeds()
{
    const QByteArray bytes = "a;b\r\n\"x\r\ny\";2\r\r\n\n3;\"\"\"\"\r\n4;5";
    // Every piece size from 1 to 8 bytes is tried, so each "\r\n" and the quoted break fall across
    // two feeds at least once.
    for (qsizetype step = 1; step <= 8; ++step) {
        QList<SourceRecord> records;
        CsvParser parser(';', [&](const SourceRecord& record) {
            records.append(record);
            return true;
        });
        for (qsizetype at = 0; at < bytes.size(); at += step)
            QVERIFY(parser.feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at))));
        // finish hands over "4;5", which no line break ends.
        QVERIFY(parser.finish());
        QCOMPARE(records.size(), 4);
        QCOMPARE(records[1].fields, (QStringList{u"x\r\ny"_s, u"2"_s}));
        QCOMPARE(records[2].fields, (QStringList{u"3"_s, u"\""_s}));
        const QList<qint64> lines = {records[0].line, records[1].line, records[2].line, records[3].line};
        QCOMPARE(lines, (QList<qint64>{1, 2, 6, 7}));
    }
}

QTEST_GUILESS_MAIN(TestCsvSource)
#include "test_csv_source.moc"
