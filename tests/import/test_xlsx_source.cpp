/*
 * Tests reading xlsx workbooks through ImportSource: a workbook built by hand into a zip in a
 * temporary folder, the app's own export read back, and damaged archives. The hand-built workbook
 * has shared strings, rich and inline text, styles that mark date and number formats, and a first
 * sheet whose title row sits above the header. The tests check where the header is found, how each
 * kind of cell becomes a text field, and that the records then pass through guessMapping,
 * FormatDetector and readEntry as CSV records do. numberText and serialDateText are also checked
 * on their own.
 */
#include "fakes.h"
#include "import_source.h"
#include "read_all.h"
#include "record_reading.h"
#include "spreadsheet_export.h"
#include "value_reading.h"
#include "xlsx_sheet.h"

#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <map>

using namespace tilvex;
using namespace tilvex::import;
using tilvex::import::testing::readAll;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

using Members = std::map<QString, QByteArray>;

// Writes `members` into a zip archive at `path`, deflated.
bool writeZip(const QString& path, const Members& members)
{
    // ZIP_CREATE with ZIP_TRUNCATE replaces any file already at path. The buffers are given with
    // freep 0, so libzip neither owns nor frees them, and it reads them at zip_close. The
    // referenced QByteArrays in members must therefore stay alive until then, which they do
    // because members outlives the call.
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE) < 0) {
            // A source not yet added still belongs to the caller, so it is freed here. zip_discard
            // then drops the archive without writing it.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// The package root's relationships lead to xl/workbook.xml, where reading of the workbook starts.
const QByteArray RootRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/>\n"
    "</Relationships>";

// One sheet target is relative to xl/ and the other is absolute from the package root, so both
// path forms must resolve. rId3 and rId4 lead to the shared strings and the styles.
const QByteArray WorkbookRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>\n"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"/xl/worksheets/sheet2.xml\"/>\n"
    "<Relationship Id=\"rId3\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/>\n"
    "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/>\n"
    "</Relationships>";

// date1904 switches the workbook to serial days counted from 1904. The sheets are listed as Konto
// first, then Other.
QByteArray workbook(bool date1904 = false)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">\n"
                      "<workbookPr date1904=\"")
           + (date1904 ? "1" : "0")
           + "\"/>\n"
             "<sheets><sheet name=\"Konto\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Other\" sheetId=\"2\" "
             "r:id=\"rId2\"/></sheets>\n"
             "</workbook>";
}

// The shared strings are indexed 0 to 5 in order. Entry 3 joins its rich runs into "Café & more"
// and leaves out the phonetic rPh text. Entry 5 holds the _x0009_ escape that reads as a tab.
const QByteArray SharedStringsXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"6\" uniqueCount=\"6\">\n"
    "<si><t>Buchungstag</t></si>\n"
    "<si><t>Verwendungszweck</t></si>\n"
    "<si><t>Betrag</t></si>\n"
    "<si><r><rPr><b/></rPr><t>Caf</t></r><r><t xml:space=\"preserve\">é &amp; "
    "more</t></r><rPh><t>IGNORED</t></rPh></si>\n"
    "<si><t>05.04.2025</t></si>\n"
    "<si><t>tab_x0009_here</t></si>\n"
    "</sst>";

// Cell format 1 shows dates (built-in 14), 2 a custom date and time, 3 a custom number.
const QByteArray StylesXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\n"
                             "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy hh:mm\"/><numFmt "
                             "numFmtId=\"165\" formatCode=\"[Red]#,##0.00&quot; d&quot;\"/></numFmts>\n"
                             "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\"/></cellStyleXfs>\n"
                             "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf "
                             "numFmtId=\"165\"/></cellXfs>\n"
                             "</styleSheet>";

// The dimension claims A1:C9, yet row 9 has a D cell and its record holds four fields. The record
// width therefore comes from the cells and not from the dimension.
QByteArray sheet(const QByteArray& rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><dimension "
           "ref=\"A1:C9\"/><sheetData>"
           + rows + "</sheetData></worksheet>";
}

const QByteArray KontoSheet = sheet(
    "\n"
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kontoauszug</t></is></c></row>\n"
    "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c><c r=\"B3\" t=\"s\"><v>1</v></c><c r=\"C3\" "
    "t=\"s\"><v>2</v></c></row>\n"
    "<row r=\"4\"><c r=\"A4\" s=\"1\"><v>45752</v></c><c r=\"B4\" t=\"s\"><v>3</v></c><c "
    "r=\"C4\"><v>-1200.5</v></c></row>\n"
    "<row r=\"5\"><c r=\"A5\" s=\"2\"><v>45752.572916666664</v></c><c r=\"C5\" "
    "s=\"3\"><v>0.30000000000000004</v></c></row>\n"
    "<row r=\"6\"><c r=\"A6\" t=\"s\"><v>4</v></c><c r=\"B6\" t=\"b\"><v>1</v></c><c r=\"C6\" "
    "t=\"e\"><v>#N/A</v></c></row>\n"
    "<row r=\"7\"><c r=\"C7\"><v>12</v></c></row>\n"
    "<row r=\"8\"><c r=\"A8\" t=\"str\"><f>A6</f><v>05.04.2025</v></c><c r=\"B8\" "
    "t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c><c r=\"C8\"><v>1E-3</v></c></row>\n"
    "<row r=\"9\"><c r=\"B9\" t=\"s\"><v>5</v></c><c r=\"D9\"><v>1</v></c></row>\n");

// Maps each member path to its bytes. Tests copy this map and then change, remove or add single
// members.
Members genericWorkbook(bool date1904 = false)
{
    return {{u"_rels/.rels"_s, RootRelationships},
            {u"xl/workbook.xml"_s, workbook(date1904)},
            {u"xl/_rels/workbook.xml.rels"_s, WorkbookRelationships},
            {u"xl/sharedStrings.xml"_s, SharedStringsXml},
            {u"xl/styles.xml"_s, StylesXml},
            {u"xl/worksheets/sheet1.xml"_s, KontoSheet},
            {u"xl/worksheets/sheet2.xml"_s, sheet("<row r=\"1\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>")}};
}

} // namespace

class TestXlsxSource : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readsAnyWorkbookFromItsFirstSheet();
    void countsFrom1904();
    void writesNumbersAsTheyAreShown_data();
    void writesNumbersAsTheyAreShown();
    void readsSerialDates_data();
    void readsSerialDates();
    void roundTripsOurOwnExport();
    void refusesBadWorkbooks_data();
    void refusesBadWorkbooks();
    void refusesAPartThatUnpacksTooFar();

private:
    // Builds a path inside the temporary folder that init makes fresh before each test.
    QString _path(const QString& name) const { return _dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> _dir;
};

// Runs before every test slot, so each test writes into a new empty folder.
void TestXlsxSource::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
}

void TestXlsxSource::readsAnyWorkbookFromItsFirstSheet()
{
    // Named .csv: the content decides.
    const QString path = _path(u"statement.csv"_s);
    QVERIFY(writeZip(path, genericWorkbook()));
    auto source = ImportSource::open(path);
    QVERIFY2(source, qPrintable(source ? QString() : source.error()));
    // A workbook reports "xlsx" where a text file would name its encoding.
    QCOMPARE((*source)->kind(), ImportSource::Kind::Workbook);
    QCOMPARE((*source)->encodingName(), u"xlsx"_s);
    const QList<SourceTable> tables = (*source)->tables();
    // Only the first sheet, Konto, becomes a table, and Other is not offered.
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables[0].name, u"Konto"_s);
    QCOMPARE(tables[0].header, (QStringList{u"Buchungstag"_s, u"Verwendungszweck"_s, u"Betrag"_s}));
    QCOMPARE(tables[0].headerLine, 3);
    QCOMPARE(tables[0].recordCount, 6);

    const QList<SourceRecord> records = readAll(**source);
    QCOMPARE(records.size(), 6);
    // Empty cells are null strings, whole numbers gain ".0", and date-styled serials become ISO
    // text with a time only when it is not midnight. Row 9 keeps its fourth field from D9.
    const QList<QStringList> expected = {
        {u"2025-04-05"_s, u"Café & more"_s, u"-1200.5"_s}, {u"2025-04-05T13:45"_s, QString(), u"0.3"_s},
        {u"05.04.2025"_s, u"TRUE"_s, u"#N/A"_s},           {QString(), QString(), u"12.0"_s},
        {u"05.04.2025"_s, u"inline"_s, u"0.001"_s},        {QString(), u"tab\there"_s, QString(), u"1.0"_s},
    };
    const QList<qint64> lines = {4, 5, 6, 7, 8, 9};
    for (qsizetype i = 0; i < records.size(); ++i) {
        QCOMPARE(records[i].fields, expected[i]);
        QCOMPARE(records[i].line, lines[i]);
    }

    // As a CSV file would be: mapped, detected and read into entries.
    const ColumnMapping mapping = guessMapping(tables[0].header);
    FormatDetector detector(mapping);
    for (const SourceRecord& record : records)
        detector.add(record);
    const ReadSettings settings{mapping, detector.formats()};
    QCOMPARE(settings.formats.date, DateFormat::Iso);
    const auto first = readEntry(records[0], settings, 3);
    QVERIFY(first);
    QCOMPARE(first->date, u"Sat, 5 Apr 2025 12:00 PM"_s);
    // The signed -1200.5 becomes a Cash Out of 1200.5.
    QCOMPARE(first->amount, 1200.5);
    QCOMPARE(first->type, u"Cash Out"_s);
    QCOMPARE(readEntry(records[1], settings, 3)->date, u"Sat, 5 Apr 2025 01:45 PM"_s);
    // Row 9's four fields against a three-field header are refused by the same check used for CSV
    // records.
    QCOMPARE(readEntry(records[5], settings, 3).error(), u"Line 9: the record has 4 fields where the header has 3"_s);
}

void TestXlsxSource::countsFrom1904()
{
    const QString path = _path(u"mac.xlsx"_s);
    QVERIFY(writeZip(path, genericWorkbook(true)));
    auto source = ImportSource::open(path);
    QVERIFY(source);
    // In the 1904 system, serial 45752 falls 1462 days later than in the 1900 system, so it shows
    // as 2029-04-06.
    QCOMPARE(readAll(**source).value(0).fields.value(0), u"2029-04-06"_s);
}

void TestXlsxSource::writesNumbersAsTheyAreShown_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // Values are cut to 15 significant digits and trailing zeros are dropped, as in 0.3. Whole
    // numbers keep ".0", exponents are lowercased, zero stays "0", and text that is not a number
    // passes through unchanged.
    QTest::newRow("written by us, 16 digits") << u"0.3000000000000000"_s << u"0.3"_s;
    QTest::newRow("written by a spreadsheet, 17 digits") << u"12.550000000000001"_s << u"12.55"_s;
    QTest::newRow("fifteen digits kept") << u"1234567890123.45"_s << u"1234567890123.45"_s;
    QTest::newRow("whole") << u"250"_s << u"250.0"_s;
    QTest::newRow("negative") << u"-0.1"_s << u"-0.1"_s;
    QTest::newRow("exponent") << u"1.5E+25"_s << u"1.5e+25"_s;
    QTest::newRow("zero") << u"0"_s << u"0"_s;
    QTest::newRow("not a number") << u"abc"_s << u"abc"_s;
}

void TestXlsxSource::writesNumbersAsTheyAreShown()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(numberText(value), text);
}

void TestXlsxSource::readsSerialDates_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QString>("text");
    // Serial 1 is 1900-01-01. Serial 60 stands for 29 February 1900, a day that did not exist, so
    // the days on either side read normally and 60 itself is refused below.
    QTest::newRow("first day") << 1.0 << false << u"1900-01-01"_s;
    QTest::newRow("before the day that never was") << 59.0 << false << u"1900-02-28"_s;
    QTest::newRow("after it") << 61.0 << false << u"1900-03-01"_s;
    QTest::newRow("2025") << 45752.0 << false << u"2025-04-05"_s;
    QTest::newRow("a minute before midnight") << 45752.9993055556 << false << u"2025-04-05T23:59"_s;
    // The fraction is rounded to the minute, and 45752.99999 reaches the next midnight, which is
    // shown as a plain date.
    QTest::newRow("rounds up to the next day") << 45752.99999 << false << u"2025-04-06"_s;
    QTest::newRow("last day") << 2958465.5 << false << u"9999-12-31T12:00"_s;
    // In the 1904 system serial 0 is 1904-01-01, so serial 1 is the next day.
    QTest::newRow("1904") << 0.0 + 1 << true << u"1904-01-02"_s;
}

void TestXlsxSource::readsSerialDates()
{
    QFETCH(double, serial);
    QFETCH(bool, date1904);
    QFETCH(QString, text);
    QCOMPARE(serialDateText(serial, date1904), std::optional<QString>(text));
    // These fixed checks repeat with every data row. Serial 60, anything below day 1, and anything
    // past 9999-12-31 give nullopt.
    QCOMPARE(serialDateText(60, false), std::nullopt);
    QCOMPARE(serialDateText(0.5, false), std::nullopt);
    QCOMPARE(serialDateText(2958466, false), std::nullopt);
}

void TestXlsxSource::roundTripsOurOwnExport()
{
    // Three profiles are created, one left empty. The entries carry a newline, a tab, a control
    // character and a fifteen-digit amount, all meant to survive the export.
    TempLedger ledger;
    DatabaseHelper& db = ledger.db();
    const qint64 home = db.createProfile(u"Home"_s).value_or(0);
    const qint64 shop = db.createProfile(u"Shop: 2"_s).value_or(0);
    db.createProfile(u"Empty"_s);
    const QString date = u"Sat, 5 Apr 2025 09:07 PM"_s;
    ledger.addEntry(home, u"Cash In"_s, 0.1, u"Café\nwith a line"_s, date);
    ledger.addEntry(home, u"Cash Out"_s, 123456789012.345, u"tab\tand \x01 control"_s, u"Mon, 1 Jan 2024 12:00 AM"_s);
    ledger.addEntry(shop, u"Cash Out"_s, 7, QString(), date);

    FakeStoragePermission permission;
    FakeFolderPicker picker;
    // The fake picker answers with the temporary folder, so the export is written there.
    picker.answer = _dir->path();
    ExportRun run(db, permission, picker);
    std::optional<ExportOutcome> outcome;
    // The export finishes asynchronously, so the outcome is captured from the finished signal and
    // awaited for up to 60 seconds.
    connect(&run, &ExportRun::finished, this, [&](const ExportOutcome& o) { outcome = o; });
    run.start();
    QVERIFY(QTest::qWaitFor([&] { return outcome.has_value(); }, 60000));
    QCOMPARE(outcome->kind, ExportOutcome::Kind::Exported);

    auto source = ImportSource::open(outcome->path);
    QVERIFY2(source, qPrintable(source ? QString() : source.error()));
    // The app's own export is recognised and reported as OwnWorkbook rather than as a plain
    // Workbook.
    QCOMPARE((*source)->kind(), ImportSource::Kind::OwnWorkbook);
    const QList<SourceTable> tables = (*source)->tables();
    QCOMPARE(tables.size(), 2); // "Sheet1" and the header-only "Empty" are skipped
    QCOMPARE(tables[0].name, u"Home"_s);
    // The colon in the profile name "Shop: 2" appears as an underscore in the sheet name.
    QCOMPARE(tables[1].name, u"Shop_ 2"_s);
    QCOMPARE(tables[0].recordCount, 2);

    const ColumnMapping mapping = guessMapping(tables[0].header);
    // The export's header maps exactly to the fixed mapping for the app's own workbooks.
    QCOMPARE(mapping, ownWorkbookMapping());
    QList<entry_rules::Fields> entries;
    for (int table = 0; table < tables.size(); ++table) {
        const QList<SourceRecord> records = readAll(**source, table);
        FormatDetector detector(mapping);
        for (const SourceRecord& record : records)
            detector.add(record);
        QCOMPARE(detector.formats().date, DateFormat::Timestamp);
        for (const SourceRecord& record : records) {
            // 5 is the field count of the exported header that every record is checked against.
            const auto entry = readEntry(record, {mapping, detector.formats()}, 5);
            QVERIFY2(entry, qPrintable(entry ? QString() : entry.error()));
            entries.append(*entry);
        }
    }
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].type, u"Cash In"_s);
    QCOMPARE(entries[0].amount, 0.1);
    // The notes come back with the newline and the control character intact, and the amount keeps
    // all fifteen digits.
    QCOMPARE(entries[0].notes, u"Café\nwith a line"_s);
    QCOMPARE(entries[0].date, date);
    QCOMPARE(entries[1].type, u"Cash Out"_s);
    QCOMPARE(entries[1].amount, 123456789012.345);
    QCOMPARE(entries[1].notes, u"tab\tand \x01 control"_s);
    QCOMPARE(entries[1].date, u"Mon, 1 Jan 2024 12:00 AM"_s);
    QCOMPARE(entries[2].amount, 7.0);
    // Empty notes in the export read back as "No notes".
    QCOMPARE(entries[2].notes, u"No notes"_s);
}

void TestXlsxSource::refusesBadWorkbooks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // written as they are when there are no members
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a zip") << u"book.xlsx"_s << QByteArray("Date,Amount\n2025-04-05,1\n") << QStringList()
                               << u"This file is not a valid xlsx workbook."_s;
    QTest::newRow("a cut-off zip") << u"book.xlsx"_s << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) << QStringList()
                                   << u"This file is not a valid xlsx workbook."_s;
    QTest::newRow("a zip of something else") << u"book.xlsx"_s << QByteArray() << QStringList{u"readme.txt"_s}
                                             << u"This file is not a valid xlsx workbook."_s;
    QTest::newRow("a sheet that is not XML")
        << u"book.xlsx"_s << QByteArray() << QStringList{u"xl/worksheets/sheet1.xml"_s}
        << u"This workbook is damaged: the part xl/worksheets/sheet1.xml is not valid XML"_s;
    QTest::newRow("a sheet missing") << u"book.xlsx"_s << QByteArray() << QStringList{u"-xl/worksheets/sheet1.xml"_s}
                                     << u"This workbook is damaged: the part xl/worksheets/sheet1.xml is missing"_s;
    QTest::newRow("shared strings that end early")
        << u"book.xlsx"_s << QByteArray() << QStringList{u"xl/sharedStrings.xml"_s}
        << u"This workbook is damaged: the part xl/sharedStrings.xml ends early"_s;
}

void TestXlsxSource::refusesBadWorkbooks()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, members);
    QFETCH(QString, message);
    const QString path = _path(name);
    // With no members, the raw bytes are written as the file. Otherwise, "readme.txt" replaces the
    // whole archive, and a leading '-' removes that member. Any other name overwrites the member
    // with broken XML, or, for the shared strings, with its first 200 bytes so the part ends
    // early.
    if (members.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    } else {
        Members zip = genericWorkbook();
        const QString member = members.front();
        if (member == u"readme.txt")
            zip = {{member, "hello"}};
        else if (member.startsWith(u'-'))
            zip.erase(member.mid(1));
        else
            zip[member] = member.endsWith(u"sharedStrings.xml") ? SharedStringsXml.left(200) : "<a><b></a>";
        QVERIFY(writeZip(path, zip));
    }
    const auto source = ImportSource::open(path);
    QVERIFY(!source);
    // Only the start of the message is compared, since the message may go on with more detail.
    QVERIFY2(source.error().startsWith(message), qPrintable(source.error()));
}

void TestXlsxSource::refusesAPartThatUnpacksTooFar()
{
    Members zip = genericWorkbook();
    // Rows of the same cell pack to far less than a hundredth of their size.
    QByteArray rows;
    // About 3 MiB of identical rows compress to far less than a hundredth of their size.
    while (rows.size() < (3 << 20))
        rows += "<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>1</v></c></row>";
    zip[u"xl/worksheets/sheet1.xml"_s] = sheet(rows);
    const QString path = _path(u"bomb.xlsx"_s);
    QVERIFY(writeZip(path, zip));
    const auto source = ImportSource::open(path);
    // The size check may refuse either at open or while reading, and both outcomes must give the
    // same message. read(0, ...) reads table 0, and its callback returns true for every record.
    if (source) {
        const auto read = (*source)->read(0, [](const SourceRecord&) { return true; });
        QVERIFY(!read);
        QCOMPARE(read.error(), u"This workbook is damaged: the part xl/worksheets/sheet1.xml unpacks to more than "
                               "100 times its size"_s);
    } else {
        QCOMPARE(source.error(), u"This workbook is damaged: the part xl/worksheets/sheet1.xml unpacks to more than "
                                 "100 times its size"_s);
    }
}

QTEST_GUILESS_MAIN(TestXlsxSource)
#include "test_xlsx_source.moc"
