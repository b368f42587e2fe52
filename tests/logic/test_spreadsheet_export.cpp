/*
 * Drives ExportRun end to end. Across the cases below, permission is requested once, the ledger is
 * read into a draft workbook under TMPDIR, the folder dialog opens, and TilvexData.xlsx is placed
 * in the chosen folder by a rename, or by a copy when the rename fails with EXDEV. Each run sends
 * exactly one ExportOutcome through finished. Workbooks are read back by python3 with openpyxl and
 * rendered as text rows. TMPDIR points into the fixture's own folder, so drafts left over can be
 * seen. Fake permissions and pickers, a Rename hook, a Gate and SQLite locks hold or fail the run
 * at chosen stages.
 */
#include "durable_file.h"
#include "fakes.h"
#include "spreadsheet_export.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>
#include <sys/time.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <thread>

using namespace tilvex;
using namespace Qt::StringLiterals;
using namespace tilvex::testing;
using tilvex::spreadsheet_export::Rename;

namespace {

// Reads a workbook with openpyxl, a reader that has nothing to do with the
// writer, and prints its sheets in order: per sheet its name and its rows,
// each cell as [openpyxl data type, value] or null when empty.
const char* const ReadWorkbook = R"py(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = [[None if c.value is None else [c.data_type, c.value] for c in row] for row in sheet.iter_rows()]
    sheets.append({"name": sheet.title, "rows": rows})
print(json.dumps(sheets))
)py";

// A cell as the tests write it: s:"text" for a text cell, n:250 for a number, - for empty.
QString S(const QString& text)
{
    // No escaping is applied. Expected and read cells both go through this function, so they
    // compare alike.
    return QStringLiteral("s:\"%1\"").arg(text);
}
QString N(double number)
{
    // Seventeen significant digits let a double round-trip. For example, 0.1 renders as
    // 0.10000000000000001 on both sides, while 250 renders as 250.
    return QStringLiteral("n:") + QString::number(number, 'g', 17);
}
const QString Empty = QStringLiteral("-");

// openpyxl gives a text cell type "s" and a number type "n". Any other type renders as its type
// followed by the value as a compact JSON array, so it never equals an expected S or N cell.
QString renderCell(const QJsonValue& cell)
{
    if (cell.isNull())
        return Empty;
    const QJsonArray typed = cell.toArray();
    const QString type = typed.at(0).toString();
    const QJsonValue value = typed.at(1);
    if (type == u"s")
        return S(value.toString());
    if (type == u"n")
        return N(value.toDouble());
    return type + u':' + QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// Rows without their trailing empty cells, and without trailing empty rows.
QStringList renderRows(const QJsonArray& rows)
{
    QStringList out;
    for (const QJsonValue& row : rows) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells.append(renderCell(cell));
        while (!cells.isEmpty() && cells.back() == Empty)
            cells.removeLast();
        out.append(cells.join(u" | "));
    }
    while (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    return out;
}

// Builds an expected row the same way renderRows joins a read one.
QString line(const QStringList& cells)
{
    return cells.join(u" | ");
}

// Each profile's block on a sheet starts with this header row.
const QString Header = line({S(QStringLiteral("ID")), S(QStringLiteral("Type")), S(QStringLiteral("Amount")),
                             S(QStringLiteral("Notes")), S(QStringLiteral("Date"))});
const QString Date = QStringLiteral("Sat, 5 Apr 2025 09:07 PM");
const QString CashIn = QStringLiteral("Cash In");
const QString CashOut = QStringLiteral("Cash Out");

// operator[] on a missing sheet name yields an empty list, so a comparison with a missing sheet
// fails rather than crashing.
struct Workbook {
    QStringList sheetNames;
    QMap<QString, QStringList> rows; // by sheet name
};

// A folder picker whose answer comes from a function, for pickers that do
// something while "the dialog is open".
class ScriptedFolderPicker final : public FolderPicker {
public:
    // The answer is computed and delivered before pickFolder returns, so whatever `answer` does
    // happens while the run waits on the dialog.
    void pickFolder(const QString& title, const std::function<void(std::optional<QString>)>& done) override
    {
        titles.append(title);
        done(answer());
    }
    std::function<std::optional<QString>()> answer;
    QStringList titles;
};

// Throws from inside the dialog call. The run is expected to end as Failed, carrying the
// exception's text.
class ThrowingFolderPicker final : public FolderPicker {
public:
    void pickFolder(const QString&, const std::function<void(std::optional<QString>)>&) override
    {
        throw std::runtime_error("the dialog could not be shown");
    }
};

// A folder dialog that stays open until the test answers through `done`.
class HeldFolderPicker final : public FolderPicker {
public:
    // Keeping the callback without calling it leaves the dialog open. A non-empty `done` shows
    // that the run has reached the dialog.
    void pickFolder(const QString&, const std::function<void(std::optional<QString>)>& answer) override
    {
        done = answer;
    }
    std::function<void(std::optional<QString>)> done;
};

// `count` entries more in `profileId` of the ledger file at `path`, in one transaction.
bool seed(const QString& path, qint64 profileId, int count)
{
    // Writes through a connection of its own, all rows in one transaction. Each step runs only
    // while the previous ones succeeded, so the first failure stops the rest.
    sqlite3* db = nullptr;
    bool seeded = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
                  && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    seeded = seeded
             && sqlite3_prepare_v2(db,
                                   "INSERT INTO transactions (type, amount, notes, date, profileId) "
                                   "VALUES ('Cash In', ?1, 'seeded entry', 'Sat, 5 Apr 2025 09:07 PM', ?2)",
                                   -1, &insert, nullptr)
                    == SQLITE_OK;
    for (int i = 0; seeded && i < count; ++i) {
        // Amounts are 0.5, 1.5, 2.5 and so on, one per entry.
        sqlite3_bind_double(insert, 1, i + 0.5);
        sqlite3_bind_int64(insert, 2, profileId);
        // The statement is reset after each row so it can be reused for the next.
        seeded = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    // Finalize and close run on every path. SQLite treats null for either as a no-op.
    sqlite3_finalize(insert);
    seeded = seeded && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return seeded;
}

// The permission request itself throws. The test expects PermissionRequestFailed with an empty
// message.
class ThrowingPermission final : public StoragePermission {
public:
    bool request() override { throw std::runtime_error("no permission service"); }
};

} // namespace

class TestSpreadsheetExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writesEveryProfileOnItsOwnSheet();
    void sameNamesShareASheetAndSheet1IsTheFirst();
    void entriesMixedAcrossPartsReachTheirOwnBlocks();
    void namesTheFormatRefusesAreMapped();
    void replacesAnEarlierFile();
    void readsTheLedgerBeforeTheDialogOpens();
    void endsWithoutAWorkbook_data();
    void endsWithoutAWorkbook();
    void aFullDiskKeepsTheEarlierFile();
    void longTextsAreCutAndCounted();
    void seamsThatThrowEndTheRun();
    void acrossFileSystemsTheFileIsCopied();
    void theFileInPlaceIsMadeDurable_data();
    void theFileInPlaceIsMadeDurable();
    void cancelWritesNothing();
    void staleDraftsOfAKilledExportAreRemoved();
    void aSaveGoesThroughWhileTheLedgerIsRead();
    void aRunEndsAtOnceAndLeavesNoDraft_data();
    void aRunEndsAtOnceAndLeavesNoDraft();
    void aDestroyedRunWaitsForItsWorker();

private:
    ExportOutcome _run(DatabaseHelper& db, StoragePermission& permission, FolderPicker& picker,
                       const Rename& rename = {});
    Workbook _read(const QString& path);
    QStringList _leftovers() const;
    // The export's drafts under the temporary folder, at any moment.
    QStringList _drafts() const;

    QTemporaryDir _tmp;                  // stands in for the system's temporary folder
    std::unique_ptr<QTemporaryDir> _out; // the folder the user picks
};

void TestSpreadsheetExport::initTestCase()
{
    // QDir::tempPath reads TMPDIR on Unix, and the check confirms that the export will build its
    // drafts under _tmp.
    QVERIFY(_tmp.isValid());
    // The export builds its workbook under the temporary folder; pointing it
    // here lets the tests see that nothing is left behind.
    qputenv("TMPDIR", QFile::encodeName(_tmp.path()));
    QCOMPARE(QDir::tempPath(), _tmp.path());
}

void TestSpreadsheetExport::init()
{
    // init runs before each test function and each data row, so every case gets an empty out
    // folder.
    _out = std::make_unique<QTemporaryDir>();
    QVERIFY(_out->isValid());
}

// After each case, only the out folder may remain under _tmp. A draft left by any run fails the
// case.
void TestSpreadsheetExport::cleanup()
{
    // Every run is gone by now, its worker joined.
    QCOMPARE(_leftovers(), QStringList());
}

QStringList TestSpreadsheetExport::_drafts() const
{
    // Hidden entries are listed too, so a draft of any kind is counted.
    return QDir(_tmp.path()).entryList({u"tilvex-export-*"_s}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QStringList TestSpreadsheetExport::_leftovers() const
{
    // By now the test's ledgers are gone; only the chosen folder may remain.
    QStringList left = QDir(_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // QTemporaryDir places _out under tempPath, which is _tmp, so it is the one entry expected and
    // is excluded by name.
    left.removeAll(QFileInfo(_out->path()).fileName());
    return left;
}

ExportOutcome TestSpreadsheetExport::_run(DatabaseHelper& db, StoragePermission& permission, FolderPicker& picker,
                                          const Rename& rename)
{
    // The default outcome says finished never came, so a run that times out after 60 seconds fails
    // every comparison of its kind and message.
    int calls = 0;
    ExportOutcome outcome{ExportOutcome::Kind::Failed, QStringLiteral("finished was not sent"), {}};
    ExportRun run(db, permission, picker);
    if (rename)
        run.setRename(rename);
    connect(&run, &ExportRun::finished, this, [&](const ExportOutcome& o) {
        ++calls;
        outcome = o;
    });
    run.start();
    if (!QTest::qWaitFor([&] { return calls > 0; }, 60000))
        return outcome;
    QCoreApplication::processEvents(); // a second outcome would show now
    // Any count other than one replaces the message, so a double finished shows in the comparison
    // that follows.
    if (calls != 1)
        outcome.message = QStringLiteral("finished was sent %1 times").arg(calls);
    return outcome;
}

// When this returns, `run` is destroyed, which stops its worker before the next case starts.
Workbook TestSpreadsheetExport::_read(const QString& path)
{
    QProcess python;
    // The script is passed with -c, and the workbook path becomes its sys.argv[1].
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(ReadWorkbook), path});
    // On a timeout or a failing script, python's errors are logged and an empty Workbook is
    // returned, so every comparison after it fails.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return {};
    }
    Workbook book;
    // Output that is not a JSON array yields no sheets.
    for (const QJsonValue& sheet : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        const QString name = sheet[u"name"].toString();
        book.sheetNames.append(name);
        book.rows[name] = renderRows(sheet[u"rows"].toArray());
    }
    return book;
}

void TestSpreadsheetExport::writesEveryProfileOnItsOwnSheet()
{
    TempLedger ledger;
    DatabaseHelper& db = ledger.db();
    const qint64 defaultId = db.createProfile(QStringLiteral("Default")).value_or(0);
    db.createProfile(QStringLiteral("Business"));
    // A note made of digits must stay a text cell and not be turned into a number.
    const qint64 rent = ledger.addEntry(defaultId, CashIn, 250, QStringLiteral("42"), Date);
    // Written by other means: a null note, and an amount held as an integer.
    const qint64 nullNote = db.insertTransaction(Row::fromPairs({{"type", CashOut},
                                                                 {"amount", QVariant::fromValue(qint64(7))},
                                                                 {"date", Date},
                                                                 {"profileId", QVariant::fromValue(defaultId)}}))
                                .value_or(0);
    const qint64 emptyNote = ledger.addEntry(defaultId, CashOut, 12.5, QString(), Date);
    // Markup, an entity, quotes and a control character must arrive as literal text, and a date
    // that does not parse is written as given.
    const qint64 special = ledger.addEntry(defaultId, CashIn, 0.1, QStringLiteral("Café ☕ <b>&amp; \"x\"\x01"),
                                           QStringLiteral("not a date"));

    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    const ExportOutcome outcome = _run(db, permission, picker);

    const QString path = _out->path() + QStringLiteral("/TilvexData.xlsx");
    QCOMPARE(outcome.message, QStringLiteral("Data exported successfully to ") + path);
    QCOMPARE(outcome.kind, ExportOutcome::Kind::Exported);
    QCOMPARE(outcome.path, path);
    QCOMPARE(picker.titles, QStringList{QStringLiteral("Select Directory to Save the File")});
    // Only the finished file is in the chosen folder; the draft was never placed there.
    QCOMPARE(QDir(_out->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("TilvexData.xlsx")});

    const Workbook book = _read(path);
    // Sheet1 always comes first. With no profile of that name it stays empty. A profile without
    // entries gets only its header.
    QCOMPARE(book.sheetNames, (QStringList{u"Sheet1"_s, u"Default"_s, u"Business"_s}));
    QCOMPARE(book.rows[u"Sheet1"_s], QStringList());
    QCOMPARE(book.rows[u"Business"_s], QStringList{Header});
    const QStringList expected = {
        Header,
        line({N(double(rent)), S(CashIn), N(250), S(u"42"_s), S(Date)}),
        line({N(double(nullNote)), S(CashOut), N(7), Empty, S(Date)}),
        // An empty text leaves the cell empty: the writer cannot write an empty text cell.
        line({N(double(emptyNote)), S(CashOut), N(12.5), Empty, S(Date)}),
        // The format writes a control character as the escape _x0001_, which Excel turns back
        // into the character; openpyxl leaves the escape as it stands.
        line({N(double(special)), S(CashIn), N(0.1), S(u"Café ☕ <b>&amp; \"x\"_x0001_"_s), S(u"not a date"_s)}),
    };
    QCOMPARE(book.rows[u"Default"_s], expected);
}

void TestSpreadsheetExport::sameNamesShareASheetAndSheet1IsTheFirst()
{
    TempLedger ledger;
    DatabaseHelper& db = ledger.db();
    const qint64 defaultId = db.createProfile(QStringLiteral("Default")).value_or(0);
    const qint64 shopA = db.createProfile(QStringLiteral("Shop")).value_or(0);
    // A profile named Sheet1 writes into the first sheet rather than adding a sheet of its own.
    const qint64 sheet1 = db.createProfile(QStringLiteral("Sheet1")).value_or(0);
    const qint64 shopB = db.createProfile(QStringLiteral("Shop")).value_or(0);
    const qint64 e1 = ledger.addEntry(defaultId, CashIn, 1, QStringLiteral("d"), Date);
    const qint64 e2 = ledger.addEntry(shopA, CashIn, 2, QStringLiteral("a"), Date);
    const qint64 e3 = ledger.addEntry(sheet1, CashOut, 3, QStringLiteral("s"), Date);
    const qint64 e4 = ledger.addEntry(shopB, CashOut, 4, QStringLiteral("b1"), Date);
    const qint64 e5 = ledger.addEntry(shopB, CashIn, 5, QStringLiteral("b2"), Date);

    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    QCOMPARE(_run(db, permission, picker).kind, ExportOutcome::Kind::Exported);

    const Workbook book = _read(_out->filePath(QStringLiteral("TilvexData.xlsx")));
    QCOMPARE(book.sheetNames, (QStringList{u"Sheet1"_s, u"Default"_s, u"Shop"_s}));
    QCOMPARE(book.rows[u"Default"_s],
             (QStringList{Header, line({N(double(e1)), S(CashIn), N(1), S(u"d"_s), S(Date)})}));
    QCOMPARE(book.rows[u"Sheet1"_s],
             (QStringList{Header, line({N(double(e3)), S(CashOut), N(3), S(u"s"_s), S(Date)})}));
    // Both Shop profiles share one sheet. Each keeps its own header-led block, in the order the
    // profiles were created.
    QCOMPARE(book.rows[u"Shop"_s], (QStringList{
                                       Header,
                                       line({N(double(e2)), S(CashIn), N(2), S(u"a"_s), S(Date)}),
                                       Header,
                                       line({N(double(e4)), S(CashOut), N(4), S(u"b1"_s), S(Date)}),
                                       line({N(double(e5)), S(CashIn), N(5), S(u"b2"_s), S(Date)}),
                                   }));
}

void TestSpreadsheetExport::entriesMixedAcrossPartsReachTheirOwnBlocks()
{
    TempLedger ledger;
    DatabaseHelper& db = ledger.db();
    // Two profiles share the sheet "Shop", and the second's entries lie among the first's:
    // its block still comes after the first's whole block.
    const QList<qint64> owners = {db.createProfile(u"Home"_s).value_or(0), db.createProfile(u"Shop"_s).value_or(0),
                                  db.createProfile(u"Travel"_s).value_or(0), db.createProfile(u"Shop"_s).value_or(0),
                                  99};
    // Entries over more than three parts, taking turns over the profiles and one
    // without a profile; a whole part's ids are gone.
    const qint64 entries = 3 * DatabaseHelper::IdsPerPart + 7;
    // Ids IdsPerPart+1 through 2·IdsPerPart are deleted, so the second part holds no entries at
    // all.
    const qint64 goneFrom = DatabaseHelper::IdsPerPart + 1;
    const qint64 goneTo = 2 * DatabaseHelper::IdsPerPart;
    sqlite3* file = nullptr;
    QCOMPARE(sqlite3_open(ledger.filePath().toUtf8().constData(), &file), SQLITE_OK);
    // In a fresh ledger, entry i gets id i. Owners rotate by (i − 1) % 5: i = 1 goes to Home, 2 to
    // the first Shop, 3 to Travel, 4 to the second Shop, and 5 to profile 99, which does not
    // exist.
    const QByteArray sql = "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                           + QByteArray::number(entries)
                           + ") INSERT INTO transactions (type, amount, notes, date, profileId) "
                             "SELECT 'Cash Out', i + 0.25, 'n' || i, 'Sat, 5 Apr 2025 09:07 PM', "
                             "CASE (i - 1) % 5 WHEN 0 THEN "
                           + QByteArray::number(owners[0]) + " WHEN 1 THEN " + QByteArray::number(owners[1])
                           + " WHEN 2 THEN " + QByteArray::number(owners[2]) + " WHEN 3 THEN "
                           + QByteArray::number(owners[3]) + " ELSE 99 END FROM n;"
                           + "DELETE FROM transactions WHERE id BETWEEN " + QByteArray::number(goneFrom) + " AND "
                           + QByteArray::number(goneTo) + "; COMMIT;";
    QCOMPARE(sqlite3_exec(file, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(file);

    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    QCOMPARE(_run(db, permission, picker).kind, ExportOutcome::Kind::Exported);

    // Each profile's block: the header and its entries in ascending id.
    QList<QStringList> blocks(owners.size(), QStringList{Header});
    // Builds the expected blocks by the same rotation, skipping the deleted range. blocks[4], for
    // profile 99, is never compared, since such entries reach no sheet.
    for (qint64 id = 1; id <= entries; ++id) {
        if (id < goneFrom || id > goneTo)
            blocks[(id - 1) % 5].append(
                line({N(double(id)), S(CashOut), N(double(id) + 0.25), S(QStringLiteral("n%1").arg(id)), S(Date)}));
    }
    const Workbook book = _read(_out->filePath(QStringLiteral("TilvexData.xlsx")));
    QCOMPARE(book.sheetNames, (QStringList{u"Sheet1"_s, u"Home"_s, u"Shop"_s, u"Travel"_s}));
    QCOMPARE(book.rows[u"Home"_s], blocks[0]);
    // The second Shop's entries come after the whole of the first Shop's block, even though their
    // ids interleave.
    QCOMPARE(book.rows[u"Shop"_s], blocks[1] + blocks[3]);
    QCOMPARE(book.rows[u"Travel"_s], blocks[2]);
}

void TestSpreadsheetExport::namesTheFormatRefusesAreMapped()
{
    TempLedger ledger;
    DatabaseHelper& db = ledger.db();
    // Taken together, these names exercise every mapping rule shown by the sheet-name test: a
    // clash after mapping, a blank name, the reserved History, a long name, edge apostrophes, a
    // case clash, and a lowercase sheet1.
    const QStringList names = {u"a/b"_s,      u"a_b"_s,      QString(),     u"History"_s, QString(40, u'n'),
                               u"'quoted'"_s, u"Business"_s, u"business"_s, u"sheet1"_s};
    // Each entry's note is its profile's exact name, so each block can be traced to its profile.
    for (const QString& name : names)
        ledger.addEntry(db.createProfile(name).value_or(0), CashIn, 1, name, Date);

    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    QCOMPARE(_run(db, permission, picker).kind, ExportOutcome::Kind::Exported);

    const Workbook book = _read(_out->filePath(QStringLiteral("TilvexData.xlsx")));
    QCOMPARE(book.sheetNames,
             (QStringList{u"Sheet1"_s, u"a_b (2)"_s, u"a_b"_s, u"Unnamed"_s, u"History (2)"_s, QString(31, u'n'),
                          u"_quoted_"_s, u"Business"_s, u"business (2)"_s, u"sheet1 (2)"_s}));
    // Each profile keeps its own block: the note holds the profile's exact name.
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Sheet i + 1 belongs to profile i, because index 0 is Sheet1.
        const QStringList rows = book.rows[book.sheetNames[i + 1]];
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], Header);
        // A blank name leaves the note cell empty, which renders as " | - | " between the amount
        // and the date.
        QVERIFY2(names[i].isEmpty() ? rows[1].contains(u" | - | ") : rows[1].contains(S(names[i])),
                 qPrintable(rows[1]));
    }
}

void TestSpreadsheetExport::replacesAnEarlierFile()
{
    TempLedger ledger;
    ledger.db().createProfile(QStringLiteral("Default"));
    QFile earlier(_out->filePath(QStringLiteral("TilvexData.xlsx")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    // 100,000 bytes of junk. The new file must replace it whole, since a partial overwrite would
    // leave a file openpyxl cannot read.
    earlier.write(QByteArray(100000, 'x'));
    earlier.close();

    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    QCOMPARE(_run(ledger.db(), permission, picker).kind, ExportOutcome::Kind::Exported);

    QCOMPARE(QDir(_out->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("TilvexData.xlsx")});
    const Workbook book = _read(earlier.fileName());
    QCOMPARE(book.sheetNames, (QStringList{u"Sheet1"_s, u"Default"_s}));
    QCOMPARE(book.rows[u"Default"_s], QStringList{Header});
}

void TestSpreadsheetExport::readsTheLedgerBeforeTheDialogOpens()
{
    TempLedger ledger;
    DatabaseHelper& db = ledger.db();
    const qint64 defaultId = db.createProfile(QStringLiteral("Default")).value_or(0);
    const qint64 before = ledger.addEntry(defaultId, CashIn, 1, QStringLiteral("before"), Date);

    FakeStoragePermission permission;
    ScriptedFolderPicker picker;
    // The picker's answer changes the ledger while the dialog counts as open. The workbook was
    // built before that, so neither change appears in it.
    picker.answer = [&]() -> std::optional<QString> {
        // Changes made while the dialog is open do not reach this run's workbook.
        ledger.addEntry(defaultId, CashIn, 2, QStringLiteral("during"), Date);
        db.createProfile(QStringLiteral("Later"));
        return _out->path();
    };
    QCOMPARE(_run(db, permission, picker).kind, ExportOutcome::Kind::Exported);

    const Workbook book = _read(_out->filePath(QStringLiteral("TilvexData.xlsx")));
    QCOMPARE(book.sheetNames, (QStringList{u"Sheet1"_s, u"Default"_s}));
    QCOMPARE(book.rows[u"Default"_s],
             (QStringList{Header, line({N(double(before)), S(CashIn), N(1), S(u"before"_s), S(Date)})}));
}

namespace {
// How the folder picker answers. Cancelled leaves the fake's answer unset.
enum class Folder { Cancelled, EmptyAnswer, UnderARegularFile, OccupiedByADirectory };
// Which ledger the run reads.
enum class Ledger { WithAProfile, Empty, Unopenable };
} // namespace

// Data-driven: each row ends the run before any workbook is written, by refusing permission,
// offering nothing to export, failing the dialog or blocking the file's place.
void TestSpreadsheetExport::endsWithoutAWorkbook_data()
{
    QTest::addColumn<bool>("granted");
    QTest::addColumn<int>("ledger");
    QTest::addColumn<int>("folder");
    QTest::addColumn<int>("kind");
    // The expected number of times the folder dialog opens.
    QTest::addColumn<QString>("message"); // the whole message, or its start when it ends in "…"
    QTest::addColumn<int>("dialogs");

    using K = ExportOutcome::Kind;
    QTest::newRow("permission refused") << false << int(Ledger::WithAProfile) << int(Folder::Cancelled)
                                        << int(K::PermissionRefused)
                                        << u"Storage permission is required to export data."_s << 0;
    QTest::newRow("no profiles") << true << int(Ledger::Empty) << int(Folder::Cancelled) << int(K::NoProfiles)
                                 << u"No profiles or data to export!"_s << 0;
    // A ledger that cannot be opened is reported the same way as an empty one.
    QTest::newRow("ledger cannot be opened") << true << int(Ledger::Unopenable) << int(Folder::Cancelled)
                                             << int(K::NoProfiles) << u"No profiles or data to export!"_s << 0;
    QTest::newRow("dialog cancelled") << true << int(Ledger::WithAProfile) << int(Folder::Cancelled)
                                      << int(K::NoFolderChosen) << u"No directory selected."_s << 1;
    QTest::newRow("dialog gives an empty path") << true << int(Ledger::WithAProfile) << int(Folder::EmptyAnswer)
                                                << int(K::NoFolderChosen) << u"No directory selected."_s << 1;
    // The folder named by the answer lies under a regular file, so it cannot be created.
    QTest::newRow("folder cannot be created") << true << int(Ledger::WithAProfile) << int(Folder::UnderARegularFile)
                                              << int(K::Failed) << u"Error exporting data: cannot write …"_s << 1;
    // The target name is taken by a non-empty directory, which must not be replaced.
    QTest::newRow("a directory holds the file's name")
        << true << int(Ledger::WithAProfile) << int(Folder::OccupiedByADirectory) << int(K::Failed)
        << u"Error exporting data: cannot write …"_s << 1;
}

void TestSpreadsheetExport::endsWithoutAWorkbook()
{
    QFETCH(bool, granted);
    QFETCH(int, ledger);
    QFETCH(int, folder);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(int, dialogs);

    // The out folder holds a regular file and a directory; neither may change.
    QFile regular(_out->filePath(QStringLiteral("regular")));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    // Creates occupied/TilvexData.xlsx as a directory with a child, so that name cannot be taken
    // by the workbook.
    QVERIFY(QDir(_out->path()).mkpath(QStringLiteral("occupied/TilvexData.xlsx/inside")));

    TempLedger temp;
    // The database path lies under a regular file, so this helper can never open its ledger.
    DatabaseHelper unopenable([path = _out->filePath(QStringLiteral("regular/documents"))] { return path; });
    DatabaseHelper& db = Ledger(ledger) == Ledger::Unopenable ? unopenable : temp.db();
    if (Ledger(ledger) == Ledger::WithAProfile)
        temp.addEntry(db.createProfile(QStringLiteral("Default")).value_or(0), CashIn, 1, QStringLiteral("n"), Date);

    FakeStoragePermission permission;
    permission.granted = granted;
    FakeFolderPicker picker;
    switch (Folder(folder)) {
    case Folder::Cancelled:
        break;
    case Folder::EmptyAnswer:
        picker.answer = QString();
        break;
    case Folder::UnderARegularFile:
        // The answer names a folder inside the regular file.
        picker.answer = _out->filePath(QStringLiteral("regular/sub"));
        break;
    case Folder::OccupiedByADirectory:
        picker.answer = _out->filePath(QStringLiteral("occupied"));
        break;
    }
    const ExportOutcome outcome = _run(db, permission, picker);

    // A trailing ellipsis marks an expected prefix. The rest must name the full target path inside
    // the picked folder.
    if (message.endsWith(u'…')) {
        message.chop(1);
        QVERIFY2(outcome.message.startsWith(message), qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains(*picker.answer + QStringLiteral("/TilvexData.xlsx")),
                 qPrintable(outcome.message));
    } else {
        QCOMPARE(outcome.message, message);
    }
    QCOMPARE(int(outcome.kind), kind);
    QCOMPARE(outcome.path, QString());
    QCOMPARE(picker.titles.size(), dialogs);
    // Permission is asked exactly once in every row, the refused one included.
    QCOMPARE(permission.requests, 1);
    // Nothing in the out folder changed: the directory and its child are intact and the regular
    // file still holds 0 bytes.
    QCOMPARE(QDir(_out->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{u"occupied"_s, u"regular"_s}));
    QCOMPARE(QDir(_out->filePath(QStringLiteral("occupied")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"TilvexData.xlsx"_s});
    QCOMPARE(QDir(_out->filePath(QStringLiteral("occupied/TilvexData.xlsx")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"inside"_s});
    QCOMPARE(QFileInfo(regular.fileName()).size(), 0);
}

void TestSpreadsheetExport::aFullDiskKeepsTheEarlierFile()
{
    TempLedger ledger;
    const qint64 defaultId = ledger.db().createProfile(QStringLiteral("Default")).value_or(0);
    // 400 entries, each with a note repeated 20 times, so the draft needs far more room than the
    // small file system offers.
    for (int i = 0; i < 400; ++i)
        ledger.addEntry(defaultId, CashIn, i, QStringLiteral("note %1 ").arg(i).repeated(20), Date);
    QFile earlier(_out->filePath(QStringLiteral("TilvexData.xlsx")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier export");
    earlier.close();

    // A small file system, nearly full, holds the temporary folder for this run.
    const QString full = _tmp.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(full));
    // Mounting needs privilege. Without it the folder is removed and the case is skipped.
    if (QProcess::execute(QStringLiteral("mount"), {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k"_s, u"tmpfs"_s, full})
        != 0) {
        QDir(full).removeRecursively();
        QSKIP("a small file system can only be mounted with the right to mount");
    }
    // The filler takes 40 KiB of the 64 KiB, leaving the draft little room.
    QFile filler(full + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    filler.write(QByteArray(40 * 1024, 'f'));
    filler.close();
    // TMPDIR is moved only for this run and restored right after, so cleanup checks _tmp again.
    qputenv("TMPDIR", QFile::encodeName(full));
    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    const ExportOutcome outcome = _run(ledger.db(), permission, picker);
    qputenv("TMPDIR", QFile::encodeName(_tmp.path()));
    // Read before unmounting, since the listing must see the mounted file system.
    const QStringList leftInFull = QDir(full).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // Lazily: the writer keeps a temporary file open after such a failure.
    QProcess::execute(QStringLiteral("umount"), {u"-l"_s, full});
    QVERIFY(QDir(full).removeRecursively());

    QCOMPARE(outcome.kind, ExportOutcome::Kind::Failed);
    QVERIFY2(outcome.message.startsWith(u"Error exporting data: "), qPrintable(outcome.message));
    QVERIFY2(outcome.message.endsWith(u"No space left on device"), qPrintable(outcome.message));
    // Only the filler remains: the failed draft was removed.
    QCOMPARE(leftInFull, QStringList{u"filler"_s});
    // The workbook fails before the dialog opens, so the user is not asked for a folder in vain.
    QCOMPARE(picker.titles.size(), 0);
    // The earlier export is byte for byte what it was.
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier export"));
    QCOMPARE(QDir(_out->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("TilvexData.xlsx")});
}

void TestSpreadsheetExport::longTextsAreCutAndCounted()
{
    TempLedger ledger;
    const qint64 defaultId = ledger.db().createProfile(QStringLiteral("Default")).value_or(0);
    const qint64 fine = ledger.addEntry(defaultId, CashIn, 1, QStringLiteral("fine"), Date);
    // A cell holds at most 32,767 characters; the writer refuses more.
    const qint64 long1 = ledger.addEntry(defaultId, CashIn, 1, QString(40000, u'x'), Date);
    // 32,767 characters exactly is kept whole. Each of the other two long notes counts as one cell
    // that was cut.
    const qint64 exact = ledger.addEntry(defaultId, CashIn, 1, QString(32767, u'y'), Date);
    const qint64 long2 = ledger.addEntry(defaultId, CashIn, 1, QString(32768, u'z'), Date);

    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    const ExportOutcome outcome = _run(ledger.db(), permission, picker);

    const QString path = _out->filePath(QStringLiteral("TilvexData.xlsx"));
    QCOMPARE(outcome.kind, ExportOutcome::Kind::Exported);
    // The count and the limit, written with a thousands separator, are appended to the success
    // message.
    QCOMPARE(outcome.message, u"Data exported successfully to %1 (2 cells cut to 32,767 characters)"_s.arg(path));
    const Workbook book = _read(path);
    QCOMPARE(book.rows[u"Default"_s],
             (QStringList{Header, line({N(double(fine)), S(CashIn), N(1), S(u"fine"_s), S(Date)}),
                          line({N(double(long1)), S(CashIn), N(1), S(QString(32767, u'x')), S(Date)}),
                          line({N(double(exact)), S(CashIn), N(1), S(QString(32767, u'y')), S(Date)}),
                          line({N(double(long2)), S(CashIn), N(1), S(QString(32767, u'z')), S(Date)})}));
}

void TestSpreadsheetExport::acrossFileSystemsTheFileIsCopied()
{
    TempLedger ledger;
    ledger.addEntry(ledger.db().createProfile(QStringLiteral("Default")).value_or(0), CashIn, 3, QStringLiteral("n"),
                    Date);
    QFile earlier(_out->filePath(QStringLiteral("TilvexData.xlsx")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier export");
    earlier.close();

    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    int renames = 0;
    // The hook fails the way a rename across file systems does, so the run falls back to a copy.
    const ExportOutcome outcome = _run(ledger.db(), permission, picker, [&](const QString&, const QString&) {
        ++renames;
        errno = EXDEV;
        return false;
    });

    // The rename is tried exactly once before the fallback.
    QCOMPARE(renames, 1);
    QCOMPARE(outcome.kind, ExportOutcome::Kind::Exported);
    QCOMPARE(QDir(_out->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("TilvexData.xlsx")});
    const Workbook book = _read(earlier.fileName());
    QCOMPARE(book.sheetNames, (QStringList{u"Sheet1"_s, u"Default"_s}));
    QCOMPARE(book.rows[u"Default"_s], (QStringList{Header, line({N(1), S(CashIn), N(3), S(u"n"_s), S(Date)})}));
}

// The same placement, done once by a rename and once by the copy that follows a failed rename.
void TestSpreadsheetExport::theFileInPlaceIsMadeDurable_data()
{
    QTest::addColumn<bool>("acrossFileSystems");
    QTest::newRow("renamed into place") << false;
    QTest::newRow("copied into place") << true;
}

void TestSpreadsheetExport::theFileInPlaceIsMadeDurable()
{
    QFETCH(bool, acrossFileSystems);
    TempLedger ledger;
    ledger.addEntry(ledger.db().createProfile(QStringLiteral("Default")).value_or(0), CashIn, 3, QStringLiteral("n"),
                    Date);
    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    const QString path = _out->filePath(QStringLiteral("TilvexData.xlsx"));

    // The recorder collects the sync and rename steps done while it exists.
    const durable_file::Recorder recorder;
    // An empty Rename makes _run skip setRename, so the run's own rename is used.
    const ExportOutcome outcome = _run(ledger.db(), permission, picker,
                                       acrossFileSystems ? Rename([](const QString&, const QString&) {
                                           errno = EXDEV;
                                           return false;
                                       })
                                                         : Rename());
    QCOMPARE(outcome.kind, ExportOutcome::Kind::Exported);
    // The folder is synced once the file has its name, whichever way it got there.
    const QStringList steps = recorder.steps();
    QVERIFY(!steps.isEmpty());
    QCOMPARE(steps.last(), u"sync "_s + _out->path());
    // Renamed, the file's data is synced before its name changes.
    if (!acrossFileSystems) {
        // The three steps are: sync the draft's workbook.xlsx, rename it onto the target, then
        // sync the folder.
        QCOMPARE(steps.size(), 3);
        QVERIFY2(steps[0].startsWith(u"sync "_s) && steps[0].endsWith(u"/workbook.xlsx"_s), qPrintable(steps[0]));
        QVERIFY2(steps[1].startsWith(u"rename "_s) && steps[1].endsWith(u" -> "_s + path), qPrintable(steps[1]));
    }
}

void TestSpreadsheetExport::cancelWritesNothing()
{
    TempLedger ledger;
    const qint64 defaultId = ledger.db().createProfile(QStringLiteral("Default")).value_or(0);
    ledger.addEntry(defaultId, CashIn, 1, QStringLiteral("n"), Date);
    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();

    // Driven directly rather than through _run, so cancel can follow start at once.
    ExportRun run(ledger.db(), permission, picker);
    QList<ExportOutcome> outcomes;
    connect(&run, &ExportRun::finished, this, [&](const ExportOutcome& o) { outcomes.append(o); });
    run.start();
    QVERIFY(run.isRunning());
    // Cancelled right after starting, before the worker can reach the dialog.
    run.cancel();
    QVERIFY(QTest::qWaitFor([&] { return !outcomes.isEmpty(); }, 60000));
    QCoreApplication::processEvents();
    // Exactly one outcome, and it is Cancelled, even after pending events have run.
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes[0].kind, ExportOutcome::Kind::Cancelled);
    QCOMPARE(outcomes[0].message, QStringLiteral("Export cancelled."));
    // The dialog never opened, and the out folder received nothing.
    QCOMPARE(picker.titles.size(), 0);
    QCOMPARE(QDir(_out->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A run sweeps old drafts when it starts, even one that then ends because no folder was chosen.
void TestSpreadsheetExport::staleDraftsOfAKilledExportAreRemoved()
{
    // Left by exports that were killed: one of a process that is gone, one named
    // before the process id was part of the name and left two days ago. Another
    // live process's draft stays, and so does a recent one without a pid.
    QDir tmp(_tmp.path());
    const QString gone = u"tilvex-export-2147483647-Ab12Cd"_s;
    const QString unnamed = u"tilvex-export-Xy34Zw"_s;
    const QString recent = u"tilvex-export-Uv78Wx"_s;
    const QString live = u"tilvex-export-1-Qr56St"_s; // process 1 always runs
    // Each draft folder holds a partial workbook, as a killed export would leave.
    for (const QString& name : {gone, unnamed, recent, live}) {
        QVERIFY(tmp.mkpath(name));
        QFile part(tmp.filePath(name + u"/workbook.xlsx"_s));
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write("half a workbook");
    }
    // Access and modification times of the unnamed draft's folder are both set two days back.
    const timeval twoDaysAgo{::time(nullptr) - 2 * 24 * 60 * 60, 0};
    const timeval times[2] = {twoDaysAgo, twoDaysAgo};
    QCOMPARE(::utimes(QFile::encodeName(tmp.filePath(unnamed)).constData(), times), 0);
    TempLedger ledger;
    ledger.db().createProfile(QStringLiteral("Default"));
    FakeStoragePermission permission;
    FakeFolderPicker picker;
    // The fake picker has no answer, so the run ends at the dialog, after the sweep.
    QCOMPARE(_run(ledger.db(), permission, picker).kind, ExportOutcome::Kind::NoFolderChosen);

    QVERIFY(!tmp.exists(gone));
    QVERIFY(!tmp.exists(unnamed));
    QVERIFY(tmp.exists(live));
    QVERIFY(tmp.exists(recent));
    // The drafts that rightly stay are removed by hand so cleanup's check passes.
    QVERIFY(QDir(tmp.filePath(live)).removeRecursively());
    QVERIFY(QDir(tmp.filePath(recent)).removeRecursively());
}

void TestSpreadsheetExport::seamsThatThrowEndTheRun()
{
    TempLedger ledger;
    ledger.db().createProfile(QStringLiteral("Default"));

    ThrowingPermission failingPermission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    const ExportOutcome silent = _run(ledger.db(), failingPermission, picker);
    // A throwing permission request ends the run with no message and before the dialog.
    QCOMPARE(silent.kind, ExportOutcome::Kind::PermissionRequestFailed);
    QCOMPARE(silent.message, QString());
    QCOMPARE(picker.titles.size(), 0);

    FakeStoragePermission permission;
    ThrowingFolderPicker failingPicker;
    const ExportOutcome failed = _run(ledger.db(), permission, failingPicker);
    QCOMPARE(failed.kind, ExportOutcome::Kind::Failed);
    // A throwing dialog ends as Failed, with the exception's text after the usual prefix.
    QCOMPARE(failed.message, QStringLiteral("Error exporting data: the dialog could not be shown"));
    QCOMPARE(QDir(_out->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestSpreadsheetExport::aSaveGoesThroughWhileTheLedgerIsRead()
{
    TempLedger ledger;
    const qint64 profile = ledger.db().createProfile(QStringLiteral("Default")).value_or(0);
    // 400,000 entries make the read long enough for several saves to happen during it.
    QVERIFY(seed(ledger.filePath(), profile, 400'000));
    FakeStoragePermission permission;
    HeldFolderPicker picker;
    ConsoleCapture console;
    ExportRun run(ledger.db(), permission, picker);
    QList<ExportOutcome> outcomes;
    connect(&run, &ExportRun::finished, this, [&](const ExportOutcome& o) { outcomes.append(o); });
    bool readToTheEnd = false;
    // A per-mille of 999 or more marks the read as finished.
    connect(&run, &ExportRun::progressed, this, [&](int perMille) { readToTheEnd = perMille >= 999; });

    // Another save, which waits for the file as long as the export still reads: one
    // still refused once the export has read its last part waited for the whole read.
    sqlite3* saver = nullptr;
    QCOMPARE(sqlite3_open(ledger.filePath().toUtf8().constData(), &saver), SQLITE_OK);
    // Used by the busy handler: a save stops waiting once the read is over or the run has ended.
    std::function<bool()> readOver = [&] { return readToTheEnd || !outcomes.isEmpty(); };
    // SQLite calls the handler while the file is locked. Returning 1 retries and returning 0 fails
    // the save. Pumping events lets progress and finished arrive while the save waits.
    sqlite3_busy_handler(
        saver,
        [](void* over, int) {
            QCoreApplication::processEvents();
            if ((*static_cast<std::function<bool()>*>(over))())
                return 0;
            QThread::msleep(1);
            return 1;
        },
        &readOver);
    // Saves go every 20 ms until the dialog opens or the run ends.
    run.start();
    int saved = 0;
    QStringList refused;
    // Saves, as quickly as a hurried user would make them, until the workbook is
    // built and the dialog opens.
    while (!picker.done && outcomes.isEmpty()) {
        QTest::qWait(20);
        if (sqlite3_exec(saver,
                         "INSERT INTO transactions (type, amount, notes, date, profileId) "
                         "VALUES ('Cash Out', 2, 'saved during the export', 'Sat, 5 Apr 2025 09:08 PM', 1)",
                         nullptr, nullptr, nullptr)
            == SQLITE_OK)
            ++saved;
        else
            refused.append(QString::fromUtf8(sqlite3_errmsg(saver)));
    }
    sqlite3_close(saver);
    // No save was refused, so none waited out the whole read. Saves went through while the ledger
    // was being read.
    QCOMPARE(refused, QStringList());
    QVERIFY(saved > 0);
    // The dialog must have opened. If not, the outcome's message explains why.
    QVERIFY2(picker.done, qPrintable(outcomes.value(0).message));
    // And the export read every entry meanwhile.
    QCOMPARE(console.lines(), QStringList());
    // Cancelling the held dialog delivers NoFolderChosen before done returns, so the count right
    // after is already 1.
    picker.done(std::nullopt);
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes[0].kind, ExportOutcome::Kind::NoFolderChosen);
}

// Six rows: each of three stages, ended once by cancel and once by destroying the run.
void TestSpreadsheetExport::aRunEndsAtOnceAndLeavesNoDraft_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("cancelled"); // else the run is destroyed, as when the window closes

    for (const QString& stage : {u"locked"_s, u"writing rows"_s, u"folder dialog"_s}) {
        QTest::addRow("cancelled, %s", qPrintable(stage)) << stage << true;
        QTest::addRow("destroyed, %s", qPrintable(stage)) << stage << false;
    }
}

void TestSpreadsheetExport::aRunEndsAtOnceAndLeavesNoDraft()
{
    QFETCH(QString, stage);
    QFETCH(bool, cancelled);

    TempLedger ledger;
    const qint64 profile = ledger.db().createProfile(QStringLiteral("Default")).value_or(0);
    // 100,000 entries keep the worker writing rows long enough to be stopped mid-way; the other
    // stages need only a few.
    QVERIFY(seed(ledger.filePath(), profile, stage == u"writing rows" ? 100'000 : 10));
    FakeStoragePermission permission;
    HeldFolderPicker picker;
    // "locked": another program holds the ledger, and the worker waits for it.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(ledger.filePath().toUtf8().constData(), &other), SQLITE_OK);
    // An exclusive transaction on another connection keeps the worker waiting for the ledger.
    if (stage == u"locked")
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto run = std::make_unique<ExportRun>(ledger.db(), permission, picker);
    QList<ExportOutcome> outcomes;
    int progressed = 0;
    int idle = 0;
    connect(run.get(), &ExportRun::finished, this, [&](const ExportOutcome& o) { outcomes.append(o); });
    connect(run.get(), &ExportRun::progressed, this, [&] { ++progressed; });
    connect(run.get(), &ExportRun::idle, this, [&] { ++idle; });
    run->start();
    // Each stage waits until the run is known to be there: progress for writing rows, a held
    // callback for the dialog.
    if (stage == u"writing rows")
        QVERIFY(QTest::qWaitFor([&] { return progressed > 0; }, 60000));
    if (stage == u"folder dialog")
        QVERIFY(QTest::qWaitFor([&] { return bool(picker.done); }, 60000));
    // No stage has ended the run yet.
    QVERIFY(outcomes.isEmpty());

    // Ended before the call returns, whatever the worker is doing; the draft is gone with it.
    if (cancelled) {
        // cancel sends Cancelled and removes the draft before it returns, even while the worker is
        // still busy or blocked.
        run->cancel();
        QCOMPARE(outcomes.size(), 1);
        QCOMPARE(outcomes[0].kind, ExportOutcome::Kind::Cancelled);
        QCOMPARE(_drafts(), QStringList());
        // The worker ends once it sees the stop (a locked ledger, once its wait is over).
        QVERIFY(QTest::qWaitFor([&] { return idle == 1; }, 60000));
    }
    // Else the run goes while its worker is busy, as when the window that owns it goes:
    // it stops its worker and waits for it.
    run.reset();
    // For the destroyed rows, the run's destructor stopped its worker and removed the draft before
    // returning.
    QCOMPARE(_drafts(), QStringList());

    // ROLLBACK succeeds only in the locked stage, the one stage where the other connection opened
    // a transaction. Elsewhere SQLite reports an error.
    QCOMPARE(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), stage == u"locked" ? SQLITE_OK : SQLITE_ERROR);
    sqlite3_close(other);
    // A late answer from the dialog after a cancel writes nothing and sends nothing.
    if (stage == u"folder dialog" && cancelled)
        picker.done(_out->path()); // an answer after the end changes nothing
    // Queued signals are delivered before the final counts.
    QCoreApplication::processEvents();
    // A destroyed run sends neither finished nor idle. A cancelled one sends each exactly once.
    QCOMPARE(outcomes.size(), cancelled ? 1 : 0);
    QCOMPARE(idle, cancelled ? 1 : 0);
    QCOMPARE(_drafts(), QStringList());
    QCOMPARE(QDir(_out->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestSpreadsheetExport::aDestroyedRunWaitsForItsWorker()
{
    TempLedger ledger;
    ledger.addEntry(ledger.db().createProfile(QStringLiteral("Default")).value_or(0), CashIn, 3, QStringLiteral("n"),
                    Date);
    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = _out->path();
    // The worker is held in the rename, on its way to place the file.
    Gate gate;
    // With the gate closed, the rename hook holds the worker after the workbook is written and
    // before it is placed.
    gate.close();
    std::atomic<bool> returned{false};
    auto run = std::make_unique<ExportRun>(ledger.db(), permission, picker);
    // The hook reports EXDEV, so a worker going on from it would reach the copy fallback unless it
    // sees the stop.
    run->setRename([&](const QString&, const QString&) {
        gate.pass();
        returned = true;
        errno = EXDEV;
        return false;
    });
    run->start();
    // One waiter means the worker is inside the rename, and its draft is still on disk.
    QVERIFY(QTest::qWaitFor([&] { return gate.waiting() == 1; }, 60000));
    const QString draft = _drafts().value(0);
    QVERIFY(!draft.isEmpty());

    // Once the run has removed its draft, on its way out, the worker goes on from the gate.
    std::thread opener([&] {
        // Spins until the draft is gone, removed by the run's destructor, then releases the
        // worker. The check on waiting also ends the loop if no one is held.
        while (QDir(_tmp.path()).exists(draft) && gate.waiting() > 0)
            std::this_thread::yield();
        gate.open();
    });
    // reset returns only after the worker has left the hook, which is what `returned` then proves.
    run.reset();
    // The run's end waited for its worker, which saw the stop and placed nothing.
    QVERIFY(returned);
    opener.join();
    // The worker placed nothing, and no draft was left anywhere.
    QCOMPARE(_drafts(), QStringList());
    QCOMPARE(QDir(_out->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestSpreadsheetExport)
#include "test_spreadsheet_export.moc"
