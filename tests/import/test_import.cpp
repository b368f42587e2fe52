// The import's preview: how files are read into rows, their states and counts,
// the choices that read them again, and the files that cannot be imported.

#include "database_helper.h"
#include "fakes.h"
#include "import_fixture.h"
#include "import_preview.h"
#include "import_run.h"
#include "ledger_history.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace tilvex;
using namespace Qt::StringLiterals;
using namespace tilvex::testing;
using import_pipeline::PreviewRow;

// QSignalSpy keeps signal arguments as QVariant, so ActionResult must be declared here to be
// stored and read back from one.
Q_DECLARE_METATYPE(tilvex::ActionResult)

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<ActionResult>(); }
    void readsBankFiles_data();
    void readsBankFiles();
    void reimportAddsNothing();
    void duplicatesCountAsAMultiset();
    void newProfileNameMustBeFreeAndNotEmpty();
    void badFilesWriteNothing_data();
    void badFilesWriteNothing();
    void unreadableLinesAreNamedAndSkipped();
    void aLongFileShowsItsFirstRowsBeforeItsCounts();
    void chosenFormatsReadTheFileAgain();
};

// Each entry is written as type, amount, notes and date joined by "|", in the form entriesOf reads
// them from the ledger.
void TestImport::readsBankFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries"); // as stored, in file order
    QTest::addColumn<bool>("ambiguous");

    QTest::newRow("semicolons, decimal commas, DD.MM.YYYY, BOM")
        << QByteArray("\xEF\xBB\xBF"
                      "Buchungstag;Verwendungszweck;Betrag (\xE2\x82\xAC)\n"
                      "24.03.2025;Miete;-1.234,56\n"
                      "25.03.2025;Gehalt;2.500,00\n")
        << QStringList{u"Cash Out|1234.56|Miete|Mon, 24 Mar 2025 12:00 PM"_s,
                       u"Cash In|2500|Gehalt|Tue, 25 Mar 2025 12:00 PM"_s}
        << false;
    // A value under Debit becomes "Cash Out" and one under Credit "Cash In"; 2500.00 is stored as
    // 2500.
    QTest::newRow("commas, debit and credit, MM/DD/YYYY")
        << QByteArray("Date,Description,Debit,Credit\n"
                      "03/24/2025,Rent,1234.56,\n"
                      "03/25/2025,Salary,,2500.00\n")
        << QStringList{u"Cash Out|1234.56|Rent|Mon, 24 Mar 2025 12:00 PM"_s,
                       u"Cash In|2500|Salary|Tue, 25 Mar 2025 12:00 PM"_s}
        << false;
    QTest::newRow("Windows-1252") << QByteArray("Date;Memo;Amount\n2025-04-05;Caf\xE9 au lait;-3,20\n")
                                  << QStringList{u"Cash Out|3.2|Café au lait|Sat, 5 Apr 2025 12:00 PM"_s} << false;
    QTest::newRow("a quoted note with a line break")
        << QByteArray("Date,Notes,Amount\n2025-04-05,\"two\nlines, and \"\"quotes\"\"\",12.50\n")
        << QStringList{u"Cash In|12.5|two\nlines, and \"quotes\"|Sat, 5 Apr 2025 12:00 PM"_s} << false;
    // Both 03/04 and 05/06 fit day-month and month-day, so the dates are ambiguous; the expected
    // entries show the day-first reading, 3 Apr and 5 Jun.
    QTest::newRow("days that fit either reading")
        << QByteArray("Date,Memo,Amount\n03/04/2025,Coffee,-2.50\n05/06/2025,Tea,-1.50\n")
        << QStringList{u"Cash Out|2.5|Coffee|Thu, 3 Apr 2025 12:00 PM"_s,
                       u"Cash Out|1.5|Tea|Thu, 5 Jun 2025 12:00 PM"_s}
        << true;
}

// The expected summary is built from its parts. For two entries it reads "2 new entries, 0 already
// in the ledger, 0 lines cannot be read." The ambiguity note, when present, goes before the full
// stop.
void TestImport::readsBankFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QFETCH(bool, ambiguous);
    ImportBench import;
    const auto state = import.preview(writeFile(import.files, u"bank.csv"_s, bytes));
    QCOMPARE(state->phase(), ImportPreview::Phase::Ready);
    QCOMPARE(state->rows().size(), entries.size());
    QCOMPARE(statesOf(*state), QStringList(entries.size(), u"new"_s));
    QCOMPARE(state->datesAmbiguous(), ambiguous);
    QString summary = entries.size() == 1 ? u"1 new entry"_s : u"%1 new entries"_s.arg(entries.size());
    summary += u", 0 already in the ledger, 0 lines cannot be read"_s;
    if (ambiguous)
        summary += u"; the dates could be read either way"_s;
    QCOMPARE(state->summary(), summary + u'.');

    const ActionResult result = import.write(*state);
    QVERIFY2(result, qPrintable(result ? QString() : result.error().message));
    // The result names the profile written into, which is "Default" when no other profile was
    // chosen.
    QCOMPARE(*result, entries.size() == 1 ? u"Imported 1 entry into \"Default\"."_s
                                          : u"Imported %1 entries into \"Default\"."_s.arg(entries.size()));
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId), entries);
}

// After the first import, previewing the same file again marks both rows duplicate. With nothing
// new canImport is false, and the ledger keeps its two entries.
void TestImport::reimportAddsNothing()
{
    ImportBench import;
    const QString path = writeFile(import.files, u"bank.csv"_s,
                                   "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n2025-04-06,Salary,100\n");
    QVERIFY(import.write(*import.preview(path)));
    const auto again = import.preview(path);
    QCOMPARE(statesOf(*again), (QStringList{u"duplicate"_s, u"duplicate"_s}));
    QCOMPARE(again->summary(), u"0 new entries, 2 already in the ledger, 0 lines cannot be read."_s);
    QVERIFY(!again->canImport());
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId).size(), 2);
}

// The ledger holds one Coffee entry and the file three identical rows. Each stored entry matches
// at most one row of the file. So only the first row counts as a duplicate, and writing adds two,
// for 3 in all.
void TestImport::duplicatesCountAsAMultiset()
{
    ImportBench import;
    import.ledger.addEntry(import.defaultId, u"Cash Out"_s, 2.5, u"Coffee"_s, u"Sat, 5 Apr 2025 12:00 PM"_s);
    const QString path = writeFile(import.files, u"bank.csv"_s,
                                   "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n2025-04-05,Coffee,-2.50\n"
                                   "2025-04-05,Coffee,-2.50\n");
    const auto state = import.preview(path);
    // One of the three is in the ledger: the first; the other two are new.
    QCOMPARE(statesOf(*state), (QStringList{u"duplicate"_s, u"new"_s, u"new"_s}));
    QVERIFY(import.write(*state));
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId).size(), 3);
}

// A name of blank spaces fails on the "name" field, and a name already in use fails with its own
// message; after both refusals the chosen profile is still the default one.
void TestImport::newProfileNameMustBeFreeAndNotEmpty()
{
    ImportBench import;
    const auto state = import.preview(writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n2025-04-05,A,1\n"));
    const ActionResult empty = state->chooseNewProfile(u"  "_s);
    QVERIFY(!empty);
    QCOMPARE(empty.error().field, u"name"_s);
    const ActionResult taken = state->chooseNewProfile(u"Default"_s);
    QVERIFY(!taken);
    QCOMPARE(taken.error().message, u"A profile named \"Default\" exists already."_s);
    QCOMPARE(state->chosenProfile(), std::optional<qint64>(import.defaultId));
}

// Every row must end with no import possible and the ledger file unchanged.
void TestImport::badFilesWriteNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // the start of what the user is told
    QTest::addColumn<qint64>("size");     // a sparse file of this size in place of `bytes`, or none (-1)

    // A size of -2 leaves the path without any file at all.
    QTest::newRow("missing") << u"missing.csv"_s << QByteArray() << QString() << qint64(-2);
    // (2 << 30) + 1 is 2147483649 bytes, written as a sparse file.
    QTest::newRow("too large") << u"huge.csv"_s << QByteArray() << u"This file is too large to import"_s
                               << (qint64(2) << 30) + 1;
    // An empty message only checks that some failure text is given.
    QTest::newRow("empty") << u"empty.csv"_s << QByteArray() << QString() << qint64(-1);
    QTest::newRow("binary") << u"binary.csv"_s << QByteArray("\x00\x01\x02\xFF\xFE\x00\x00\x10", 8) << QString()
                            << qint64(-1);
    QTest::newRow("not an xlsx") << u"fake.xlsx"_s << QByteArray("PK\x03\x04 not really a zip") << QString()
                                 << qint64(-1);
    QTest::newRow("no date column") << u"nodate.csv"_s << QByteArray("Memo,Amount\nCoffee,1\n")
                                    << u"No column of dates was found"_s << qint64(-1);
    QTest::newRow("no amount column") << u"noamount.csv"_s << QByteArray("Date,Memo\n2025-04-05,Coffee\n")
                                      << u"No column of amounts was found"_s << qint64(-1);
}

// size selects the setup: -1 writes the bytes, 0 or more makes a sparse file of that size, and -2
// writes nothing.
void TestImport::badFilesWriteNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(qint64, size);
    ImportBench import;
    const QStringList before = storedRowsOf(import.ledger.filePath());
    QString path = import.files.filePath(name);
    if (size == -1)
        path = writeFile(import.files, name, bytes);
    else if (size >= 0)
        QVERIFY(QFile(writeFile(import.files, name, {})).resize(size));
    // A refused file leaves no job to run, and the summary shows the failure text itself.
    const auto state = import.preview(path);
    QVERIFY(!state->canImport());
    QVERIFY(!state->job());
    // Missing date or amount columns lead to NeedsColumns, where columns can still be chosen;
    // every other failure ends in Failed.
    QCOMPARE(state->phase(),
             message.startsWith(u"No column"_s) ? ImportPreview::Phase::NeedsColumns : ImportPreview::Phase::Failed);
    QVERIFY(!state->failure().isEmpty());
    QCOMPARE(state->summary(), state->failure());
    if (!message.isEmpty())
        QVERIFY2(state->failure().startsWith(message), qPrintable(state->failure()));
    QCOMPARE(storedRowsOf(import.ledger.filePath()), before);
}

void TestImport::unreadableLinesAreNamedAndSkipped()
{
    ImportBench import;
    const auto state = import.preview(writeFile(import.files, u"bank.csv"_s,
                                                "Date,Memo,Amount\n2025-04-05,Coffee,-2.50\n2025-04-05,Tea,abc\n"
                                                "2025-04-06,Cake,1,extra\n"));
    QCOMPARE(state->rows().size(), 3);
    QCOMPARE(state->rows()[0].state, PreviewRow::State::New);
    QCOMPARE(state->rows()[1].state, PreviewRow::State::Unreadable);
    QVERIFY2(state->rows()[1].reason.startsWith(u"Line 3: "_s), qPrintable(state->rows()[1].reason));
    QCOMPARE(state->rows()[2].state, PreviewRow::State::Unreadable);
    QVERIFY2(state->rows()[2].reason.startsWith(u"Line 4"_s), qPrintable(state->rows()[2].reason));
    QCOMPARE(state->summary(), u"1 new entry, 0 already in the ledger, 2 lines cannot be read."_s);
    QVERIFY(import.write(*state));
    QCOMPARE(entriesOf(import.ledger.db(), import.defaultId).size(), 1);
}

// 50000 rows are more than the preview table holds. The table fills up to PreviewRows while the
// phase is still Reading, keeps that size once Ready, and freshCount still counts every row.
void TestImport::aLongFileShowsItsFirstRowsBeforeItsCounts()
{
    ImportBench import;
    QByteArray bytes = "Date,Memo,Amount\n";
    for (int i = 0; i < 50000; ++i)
        bytes += "2025-04-05,Entry " + QByteArray::number(i) + ",1.25\n";
    // The preview is built here instead of through import.preview so the changed signal is
    // connected before open starts reading.
    ImportPreview state(import.ledger.db(), import.defaultId);
    // What each change shows: the phase and how many rows the table has.
    QList<std::pair<ImportPreview::Phase, qsizetype>> shown;
    connect(&state, &ImportPreview::changed, this, [&] { shown.append({state.phase(), state.rows().size()}); });
    state.open(writeFile(import.files, u"long.csv"_s, bytes));
    QVERIFY(ImportBench::waitFor(state));
    QVERIFY(shown.contains(std::pair(ImportPreview::Phase::Reading, qsizetype(ImportPreview::PreviewRows))));
    QCOMPARE(shown.constLast(), std::pair(ImportPreview::Phase::Ready, qsizetype(ImportPreview::PreviewRows)));
    QCOMPARE(state.freshCount(), 50000);
}

// The ambiguous 03/04/2025 is first read day-first as 3 Apr. Choosing MonthDayYear reads the file
// again, which needs waitFor, and gives 4 Mar. A chosen format is no longer ambiguous, so the
// summary drops its note.
void TestImport::chosenFormatsReadTheFileAgain()
{
    ImportBench import;
    const auto state = import.preview(
        writeFile(import.files, u"bank.csv"_s, "Date,Memo,Amount\n03/04/2025,Coffee,-2.50\n"));
    QVERIFY(state->datesAmbiguous());
    QCOMPARE(state->dateFormat(), import::DateFormat::DayMonthYear);
    QCOMPARE(state->rows()[0].fields.date, u"Thu, 3 Apr 2025 12:00 PM"_s);
    state->setDateFormat(import::DateFormat::MonthDayYear);
    QVERIFY(ImportBench::waitFor(*state));
    QVERIFY(!state->datesAmbiguous());
    QCOMPARE(state->rows()[0].fields.date, u"Tue, 4 Mar 2025 12:00 PM"_s);
    QVERIFY(!state->summary().contains(u"either way"_s));
}

QTEST_GUILESS_MAIN(TestImport)
#include "test_import.moc"
