/*
 * Gives the durability tests their scene and their yardstick. Scene sets up a root with documents,
 * backups, exports and tmp folders, points TMPDIR at its tmp folder for its lifetime and opens the
 * ledger in documents, building LedgerBackups on first use. makeTemplate fills a root with a
 * ledger, its copies and earlier exports. operations() lists named operations, each with a setup
 * and an action returning a Told. viewOf and strayFiles reduce a folder, such as one a replay
 * wrote, to a verdict per file and a list of leftover files, which tests can compare.
 */
#include "durability_scene.h"

#include "import_fixture.h"
#include "import_run.h"
#include "spreadsheet_export.h"
#include "statement_run.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace tilvex::durability {

using namespace Qt::StringLiterals;
using Outcome = ledger_steps::Outcome;

namespace {

const QString Date = u"Sat, 5 Apr 2025 09:07 PM"_s;
constexpr int FillerEntries = 2000;
constexpr int ImportedRows = 10000;
// Placeholders makeTemplate writes into exports; finishedFileOf recognises them byte for byte as
// the earlier files.
const QByteArray EarlierExport = "an export of an earlier day, kept as it was";
const QByteArray EarlierStatement = "%PDF-1.4\n% a statement of an earlier day, kept as it was\n%%EOF\n";

// Every entry carries the same date, so only type, amount, notes and profile differ.
Row entry(const QString& type, double amount, const QString& notes, qint64 profile)
{
    return Row::fromPairs(
        {{"type", type}, {"amount", amount}, {"notes", notes}, {"date", Date}, {"profileId", QVariant(profile)}});
}

// The stored row of entry `id`, id included, as the steps take it.
Row storedEntry(Scene& scene, qint64 id)
{
    // A linear scan of every entry; an absent id, such as 0 from a failed insert, gives an empty
    // Row.
    const RowList rows = scene.db().getTransactions();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i]["id"].toInteger() == id)
            return rows[i];
    return Row();
}

Told toldOf(const Expected<qint64>& written)
{
    return written ? Told{true, {}} : Told{false, written.error()};
}

Told toldOf(const Expected<void>& written)
{
    return written ? Told{true, {}} : Told{false, written.error()};
}

Told toldOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Done:
        return {true, {}};
    case Outcome::Changed:
        return {false, u"changed meanwhile"_s};
    case Outcome::Failed:
        break;
    }
    // Failed, and any value the switch does not name, reads as "failed".
    return {false, u"failed"_s};
}

// Writes a file of ImportedRows entries into the scene's "imports" folder and
// previews it into "Default", as the Import Entries dialog does; the job it gives.
std::optional<ImportPreview::Job> previewedImport(Scene& scene)
{
    const QString path = scene.root() + u"/imports/entries.csv"_s;
    QDir().mkpath(scene.root() + u"/imports"_s);
    QByteArray bytes = "Date,Memo,Amount\n";
    // Amounts cycle through i % 97 with .25 added: row 100 gives 3.25.
    for (int i = 0; i < ImportedRows; ++i)
        bytes += "2025-04-06,Imported entry " + QByteArray::number(i) + ',' + QByteArray::number(i % 97) + ".25\n";
    QFile file(path);
    // A short write, or a preview that never finishes, gives no job; the import operation then
    // reports that the file could not be previewed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return std::nullopt;
    file.close();
    ImportPreview preview(scene.db(), qint64(1));
    preview.open(path);
    if (!testing::ImportBench::waitFor(preview))
        return std::nullopt;
    return preview.job();
}

// Entry 2, changed in every column but its id.
Row edited()
{
    return Row::fromPairs({{"id", QVariant(qint64(2))},
                           {"type", u"Cash Out"_s},
                           {"amount", 42.5},
                           {"notes", u"edited"_s},
                           {"date", Date},
                           {"profileId", QVariant(qint64(1))}});
}

QString dumpOf(const QString& path)
{
    // Opened for writing, as the program's next start opens it: a journal left
    // by the power cut is rolled back first.
    sqlite3* db = nullptr;
    QString verdict;
    // Every failing branch fills verdict, so an empty verdict means the file opened and
    // integrity_check's first row was "ok".
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        verdict = u"damaged: "_s + QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK)
            verdict = u"damaged: "_s + QString::fromUtf8(sqlite3_errmsg(db));
        else if (sqlite3_step(check) != SQLITE_ROW)
            verdict = u"damaged: "_s + QString::fromUtf8(sqlite3_errmsg(db));
        else if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0)); qstrcmp(text, "ok"))
            verdict = u"damaged: "_s + QString::fromUtf8(text);
        sqlite3_finalize(check);
    }
    // Also reached when the open failed: SQLite still returns a handle that must be closed, and
    // closing null does nothing.
    sqlite3_close(db);
    if (!verdict.isEmpty())
        return verdict;
    const QStringList rows = testing::storedRowsOf(path);
    // A file that opens but holds no ledger (an empty copy) cannot be restored.
    if (rows.isEmpty() || !rows.first().startsWith(u"p|"))
        return u"damaged: no ledger rows"_s;
    return rows.join(u'\n');
}

// A finished file of `kind` as a view names it: "earlier <kind>" when it holds
// `earlier`, "<kind> <sha1>" when `whole` takes it for complete, else damaged.
QString finishedFileOf(const QString& path, const QString& kind, const QByteArray& earlier,
                       bool (*whole)(const QByteArray& bytes))
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // An unreadable file reads as empty, which neither completeness test accepts.
    const QByteArray bytes = file.readAll();
    // The earlier placeholder is tested first, since it would pass neither completeness test.
    if (bytes == earlier)
        return u"earlier "_s + kind;
    if (!whole(bytes))
        return u"damaged: not a complete "_s + kind;
    // The SHA-1 names the exact bytes, so two views agree on a finished file only when the files
    // are equal.
    return kind + u' ' + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

bool wholeWorkbook(const QByteArray& bytes)
{
    // A zip without a comment ends with its 22-byte end record.
    return bytes.size() >= 22 && bytes.right(22).startsWith("PK\x05\x06");
}

bool wholeStatement(const QByteArray& bytes)
{
    // A whole PDF ends with "startxref", the offset of its cross-reference table, and "%%EOF".
    const QByteArray tail = bytes.right(64);
    // 9 is the length of "startxref"; when it is missing, start is -1 and the final start check
    // rejects the file.
    const qsizetype start = tail.lastIndexOf("startxref");
    const QList<QByteArray> words = tail.mid(start + 9).simplified().split(' ');
    bool numeric = false;
    const qint64 offset = words.value(0).toLongLong(&numeric);
    // Example: a tail ending "startxref\n1234\n%%EOF\n" simplifies to the words 1234 and %%EOF,
    // and the bytes from offset 1234 must begin with "xref".
    return start >= 0 && numeric && words.size() == 2 && words[1] == "%%EOF" && bytes.mid(offset).startsWith("xref");
}

} // namespace

Scene::Scene(const QString& root)
    : _root(root)
    , _previousTemp(qgetenv("TMPDIR"))
{
    // The folder exists before TMPDIR names it, so temporary files made through TMPDIR land under
    // the root, where a recording sees them.
    QDir().mkpath(temporary());
    qputenv("TMPDIR", QFile::encodeName(temporary()));
    // The ledger's folder comes from this lambda, which holds a copy of the documents path.
    _db = std::make_unique<DatabaseHelper>([folder = documents()] { return folder; });
}

Scene::~Scene()
{
    // A change of the history may let go of what it keeps in the ledger.
    history.clear();
    // The backups go before the ledger they were built on.
    _backups.reset();
    _db.reset();
    // TMPDIR is put back as it was, or unset when qgetenv gave a null value.
    if (_previousTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", _previousTemp);
}

QString Scene::documents() const
{
    return _root + u"/documents"_s;
}

QString Scene::backupsFolder() const
{
    return _root + u"/backups"_s;
}

QString Scene::exports() const
{
    return _root + u"/exports"_s;
}

QString Scene::temporary() const
{
    return _root + u"/tmp"_s;
}

LedgerBackups& Scene::backups()
{
    // Made on first use, so a scene that never backs up never creates it.
    if (!_backups)
        _backups = std::make_unique<LedgerBackups>(*_db, preferences, clock,
                                                   [folder = backupsFolder()] { return folder; });
    return *_backups;
}

void Scene::makeTemplate(const QString& root)
{
    // The scene's destructor at the end of this function closes the ledger and puts TMPDIR back.
    Scene scene(root);
    DatabaseHelper& db = scene.db();
    const qint64 first = db.getDefaultProfile()["id"].toInteger();
    db.insertTransaction(entry(u"Cash In"_s, 100, u"salary"_s, first));
    // Copies of an earlier day, when the ledger held one entry.
    QDir().mkpath(scene.backupsFolder());
    // One copy per kept slot, with day numbers padded to two digits: day 3 gives "03".
    for (int day = 1; day <= LedgerBackups::Kept; ++day)
        ledger_file::copyFile(db.filePath(),
                              scene.backupsFolder() + u"/cashbook-2025-03-%1.db"_s.arg(day, 2, 10, QChar(u'0')));
    db.insertTransaction(entry(u"Cash Out"_s, 12.25, u"lunch"_s, first));
    db.insertTransaction(entry(u"Cash Out"_s, 3, QString(), first));
    // A failed profile creation leaves travel at 0.
    const qint64 travel = db.createProfile(u"Travel"_s).value_or(0);
    db.insertTransaction(entry(u"Cash Out"_s, 250, u"train"_s, travel));
    db.insertTransaction(entry(u"Cash In"_s, 20, u"refund"_s, travel));
    // Enough entries that the ledger and its copies span a few dozen pages.
    db.writeChecked("Error filling the ledger: ", [first](sqlite3* connection, sqlite::Failure& failure) {
        for (int i = 1; i <= FillerEntries; ++i) {
            sqlite::Statement insert(connection, "INSERT INTO transactions (type, amount, notes, date, profileId) "
                                                 "VALUES ('Cash Out', ?, ?, ?, ?)");
            insert.bind(1, qint64(i));
            insert.bind(2, u"entry %1 of the first months, kept for the copies"_s.arg(i));
            insert.bind(3, Date);
            insert.bind(4, first);
            if (!failure.ran(insert))
                return DatabaseHelper::CheckedWrite::Failed;
        }
        return DatabaseHelper::CheckedWrite::Done;
    });
    // Earlier exports exist before any operation, so a view of an export the cut lost shows the
    // earlier file rather than nothing.
    QDir().mkpath(scene.exports());
    QFile earlier(scene.exports() + u'/' + QString::fromUtf16(spreadsheet_export::FileName));
    earlier.open(QIODevice::WriteOnly);
    earlier.write(EarlierExport);
    QFile statement(scene.exports() + u'/' + StatementName);
    statement.open(QIODevice::WriteOnly);
    statement.write(EarlierStatement);
}

View viewOf(const QString& root)
{
    View view;
    // Only these three folders, and in them only .db, .xlsx and .pdf files, enter the view, keyed
    // as folder/name; anything else is left to strayFiles.
    for (const QString& folder : {u"documents"_s, u"backups"_s, u"exports"_s}) {
        const QDir dir(root + u'/' + folder);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
            const QString key = folder + u'/' + name;
            if (name.endsWith(u".db"))
                view.insert(key, dumpOf(dir.filePath(name)));
            else if (name.endsWith(u".xlsx"))
                view.insert(key, finishedFileOf(dir.filePath(name), u"workbook"_s, EarlierExport, wholeWorkbook));
            else if (name.endsWith(u".pdf"))
                view.insert(key, finishedFileOf(dir.filePath(name), u"statement"_s, EarlierStatement, wholeStatement));
        }
    }
    return view;
}

QStringList strayFiles(const QString& root)
{
    // What the next start removes: the restore's draft beside the ledger, and
    // copies on their way ("….db.part") in the backups folder.
    static const QRegularExpression Cleaned(
        uR"(^(documents/cashbook\.db\.restore\.part(-journal)?|backups/cashbook-.*\.db\.part(-journal)?)$)"_s);
    QStringList stray;
    QDirIterator walk(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        // Relative to root; the +1 drops the slash after it.
        const QString path = walk.next().mid(root.size() + 1);
        // The import's source file is the test's own input and never counts as stray.
        if (path.startsWith(u"imports/"))
            continue;
        // A file is stray unless it is a draft the next start cleans, or a ledger, workbook or
        // statement; even those count as stray under tmp/.
        if (!Cleaned.match(path).hasMatch() && !path.endsWith(u".db") && !path.endsWith(u".xlsx")
            && !path.endsWith(u".pdf"))
            stray.append(path);
        else if (path.startsWith(u"tmp/"))
            stray.append(path);
    }
    return stray;
}

const std::vector<Operation>& operations()
{
    // These locals are read only while the static table is built on the first call.
    const QString dailyCopy = u"backups/cashbook-2025-04-05.db"_s;
    const QString workbook = u"exports/"_s + QString::fromUtf16(spreadsheet_export::FileName);
    const QString statement = u"exports/"_s + StatementName;
    const auto nothing = [](Scene&) {};
    const auto setAside = [](Scene& s) { s.aside = ledger_steps::setProfileAside(s.db(), 2, u"Travel"_s).second; };
    // Built once; each entry pairs a name with a setup and an action returning a Told, and some
    // also name files the action may leave under the root.
    static const std::vector<Operation> table = {
        {u"add entry"_s, nothing,
         [](Scene& s) { return toldOf(s.db().insertTransaction(entry(u"Cash In"_s, 7, u"tip"_s, 1))); }},
        {u"edit entry"_s, nothing, [](Scene& s) { return toldOf(s.db().updateTransaction(2, edited())); }},
        {u"delete entry"_s, nothing, [](Scene& s) { return toldOf(s.db().deleteTransaction(2)); }},
        {u"new profile"_s, nothing, [](Scene& s) { return toldOf(s.db().createProfile(u"Savings"_s)); }},
        {u"undo add entry"_s,
         [](Scene& s) {
             // The setup adds the entry and keeps it with its id; the action removes it.
             s.stored = storedEntry(s, s.db().insertTransaction(entry(u"Cash In"_s, 7, u"tip"_s, 1)).value_or(0));
         },
         [](Scene& s) { return toldOf(ledger_steps::removeEntry(s.db(), s.stored)); }},
        {u"redo add entry"_s,
         [](Scene& s) {
             s.stored = storedEntry(s, s.db().insertTransaction(entry(u"Cash In"_s, 7, u"tip"_s, 1)).value_or(0));
             // Each redo setup makes the change and takes it back, so the action repeats the
             // change.
             ledger_steps::removeEntry(s.db(), s.stored);
         },
         [](Scene& s) { return toldOf(ledger_steps::putBackEntry(s.db(), s.stored)); }},
        {u"undo edit entry"_s,
         [](Scene& s) {
             // replacement holds entry 2 before the edit and stored holds it after; the action
             // turns stored back into replacement.
             s.replacement = storedEntry(s, 2);
             s.db().updateTransaction(2, edited());
             s.stored = storedEntry(s, 2);
         },
         [](Scene& s) { return toldOf(ledger_steps::replaceEntry(s.db(), s.stored, s.replacement)); }},
        {u"redo edit entry"_s,
         [](Scene& s) {
             s.stored = storedEntry(s, 2);
             s.db().updateTransaction(2, edited());
             s.replacement = storedEntry(s, 2);
             // Takes the edit back in the setup, so the action applies it again.
             ledger_steps::replaceEntry(s.db(), s.replacement, s.stored);
         },
         [](Scene& s) { return toldOf(ledger_steps::replaceEntry(s.db(), s.stored, s.replacement)); }},
        {u"undo delete entry"_s,
         [](Scene& s) {
             s.stored = storedEntry(s, 2);
             s.db().deleteTransaction(2);
         },
         [](Scene& s) { return toldOf(ledger_steps::putBackEntry(s.db(), s.stored)); }},
        {u"redo delete entry"_s,
         [](Scene& s) {
             s.stored = storedEntry(s, 2);
             s.db().deleteTransaction(2);
             ledger_steps::putBackEntry(s.db(), s.stored);
         },
         [](Scene& s) { return toldOf(ledger_steps::removeEntry(s.db(), s.stored)); }},
        {u"undo new profile"_s, [](Scene& s) { s.profileId = s.db().createProfile(u"Savings"_s).value_or(0); },
         [](Scene& s) { return toldOf(ledger_steps::removeEmptyProfile(s.db(), s.profileId, u"Savings"_s)); }},
        {u"redo new profile"_s,
         [](Scene& s) {
             s.profileId = s.db().createProfile(u"Savings"_s).value_or(0);
             ledger_steps::removeEmptyProfile(s.db(), s.profileId, u"Savings"_s);
         },
         [](Scene& s) { return toldOf(ledger_steps::putBackProfile(s.db(), s.profileId, u"Savings"_s)); }},
        {u"delete profile"_s, nothing,
         [](Scene& s) { return toldOf(ledger_steps::setProfileAside(s.db(), 2, u"Travel"_s).first); }},
        {u"undo delete profile"_s, setAside,
         [](Scene& s) { return toldOf(ledger_steps::putBackProfile(s.db(), s.aside)); }},
        {u"restore"_s,
         nothing,
         [](Scene& s) {
             BackupCopy copy;
             copy.path = s.backupsFolder() + u"/cashbook-2025-03-10.db"_s;
             copy.date = QDate(2025, 3, 10);
             // Only the exact outcome "restored" counts as done; any other text becomes the
             // message.
             const QString outcome = testing::restoreAndWait(s.backups(), copy);
             return Told{outcome == u"restored", outcome};
         },
         {u"backups/cashbook-2025-04-05-before-restore-210745.db"_s}},
        {u"daily copy and rotation"_s,
         nothing,
         [](Scene& s) {
             Told told{false, u"the copy never ended"_s};
             // Connected before the copy starts so its end cannot be missed, and disconnected
             // after, since the slot captures the local told.
             const QMetaObject::Connection ended = QObject::connect(
                 &s.backups(), &LedgerBackups::copyEnded, [&told](const std::optional<QString>& failure) {
                     told = failure ? Told{false, *failure} : Told{true, {}};
                 });
             s.backups().backUpToday();
             s.backups().waitForCopy();
             QObject::disconnect(ended);
             return told;
         },
         {dailyCopy}},
        {u"export"_s,
         nothing,
         [](Scene& s) {
             // The picker answers with the exports folder, so the workbook lands under the root.
             s.picker.answer = s.exports();
             ExportRun run(s.db(), s.permission, s.picker);
             run.setRename(s.rename);
             std::optional<ExportOutcome> outcome;
             bool idle = false;
             QObject::connect(&run, &ExportRun::finished, [&outcome](const ExportOutcome& o) { outcome = o; });
             QObject::connect(&run, &ExportRun::idle, [&idle] { idle = true; });
             run.start();
             // Waits up to 60 seconds for both the finished and the idle signals.
             if (!QTest::qWaitFor([&] { return outcome && idle; }, 60000))
                 return Told{false, u"the export never ended"_s};
             return Told{outcome->kind == ExportOutcome::Kind::Exported, outcome->message};
         },
         {workbook}},
        {u"statement PDF"_s,
         nothing,
         [](Scene& s) {
             // Profile 1, named Default, over one month, written as an A4 PDF into exports.
             const StatementRequest april{1, u"Default"_s, QDate(2025, 4, 1), QDate(2025, 4, 30)};
             StatementRun run(s.db(), april,
                              StatementRun::pdfWriter(s.exports() + u'/' + StatementName, QPageSize::A4));
             std::optional<StatementOutcome> outcome;
             QObject::connect(&run, &StatementRun::finished, [&outcome](const StatementOutcome& o) { outcome = o; });
             run.start();
             if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 60000))
                 return Told{false, u"the statement never ended"_s};
             return Told{outcome->kind == StatementOutcome::Kind::Done, outcome->reason};
         },
         {statement}},
        {u"import 10,000 rows"_s, [](Scene& s) { s.importJob = previewedImport(s); },
         [](Scene& s) {
             // The setup's preview may have failed and left no job.
             if (!s.importJob)
                 return Told{false, u"the file could not be previewed"_s};
             ImportRun run(s.db(), s.history, *s.importJob);
             std::optional<ActionResult> result;
             QObject::connect(&run, &ImportRun::finished, [&result](const ActionResult& r) { result = r; });
             run.start();
             if (!QTest::qWaitFor([&] { return result.has_value(); }, 60000))
                 return Told{false, u"the import never ended"_s};
             // A true result is done; otherwise its error's message is the reason.
             return *result ? Told{true, {}} : Told{false, result->error().message};
         }},
    };
    return table;
}

const Operation& operation(const QString& name)
{
    const auto& all = operations();
    // A linear search of the table by name.
    return *std::find_if(all.begin(), all.end(), [&](const Operation& op) { return op.name == name; });
}

} // namespace tilvex::durability
