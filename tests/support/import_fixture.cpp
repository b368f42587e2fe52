/*
 * Drives the export and import pipelines for tests and benchmarks without Qt Test. Each helper
 * starts an asynchronous run and turns the event loop in short steps through waitUntil. It stops
 * once a flag set by a signal handler changes or ImportWaitMs passes, and then reads the result.
 * exportTo writes a ledger to a folder, preview reads a file into an ImportPreview, and write
 * commits that preview's job through ImportRun. entriesOf and statesOf flatten the results into
 * strings a test can compare.
 */
#include "import_fixture.h"

#include "import_run.h"
#include "spreadsheet_export.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace tilvex::testing {

using import_pipeline::PreviewRow;

namespace {

// Turns the event loop until `done` answers true; false when ImportWaitMs passed first.
// (Qt Test's own waits are not at hand here: the benchmarks build this library too.)
bool waitUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(ImportWaitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop turn;
        // Each turn runs the event loop for about 5 ms so queued signals from a run are delivered.
        // The deadline is checked only between turns.
        QTimer::singleShot(5, &turn, &QEventLoop::quit);
        turn.exec();
    }
    return true;
}

} // namespace

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A failed or short write aborts the whole process, so a caller never gets the path of a
    // partial file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QStringList entriesOf(DatabaseHelper& db, qint64 profileId)
{
    QStringList texts;
    const RowList rows = db.getTransactions(profileId);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RowView row = rows.view(i);
        // Formatting with 'g' and 15 digits prints 12.5 as 12.5 and 100 as 100, with no trailing
        // zeros, so a row reads like type|12.5|notes|date.
        texts.append(row["type"].toString() + u'|' + QString::number(row["amount"].toDouble(), 'g', 15) + u'|'
                     + row["notes"].toString() + u'|' + row["date"].toString());
    }
    return texts;
}

QStringList statesOf(const ImportPreview& preview)
{
    QStringList states;
    for (const PreviewRow& row : preview.rows())
        states.append(row.state == PreviewRow::State::New         ? u"new"_s
                      : row.state == PreviewRow::State::Duplicate ? u"duplicate"_s
                                                                  : row.reason);
    return states;
}

QString exportTo(DatabaseHelper& db, const QString& folder)
{
    // The fake permission grants by default and the picker answers with folder at once, so the run
    // never waits on a prompt.
    FakeStoragePermission permission;
    FakeFolderPicker picker;
    picker.answer = folder;
    ExportRun run(db, permission, picker);
    bool idle = false;
    std::optional<ExportOutcome> outcome;
    QObject::connect(&run, &ExportRun::finished, [&](const ExportOutcome& o) { outcome = o; });
    QObject::connect(&run, &ExportRun::idle, [&] { idle = true; });
    run.start();
    if (!waitUntil([&] { return idle; }))
        qFatal("the export did not end");
    // The wait was for idle, not finished, so a run that goes idle without a finished signal ends
    // up here as "no outcome".
    if (!outcome || outcome->kind != ExportOutcome::Kind::Exported)
        qFatal("the export failed: %s", outcome ? qPrintable(outcome->message) : "no outcome");
    return outcome->path;
}

// The default profile's id is read once, and every preview from this bench is made against it.
ImportBench::ImportBench()
    : defaultId(ledger.db().getDefaultProfile()["id"].toInteger())
{
}

std::unique_ptr<ImportPreview> ImportBench::preview(const QString& path)
{
    auto state = std::make_unique<ImportPreview>(ledger.db(), defaultId);
    state->open(path);
    // The wait ends once the phase has left Opening and Reading, whatever phase comes next, so a
    // preview that fails to read also returns here.
    if (!waitFor(*state))
        qFatal("the preview of %s did not end", qPrintable(path));
    return state;
}

bool ImportBench::waitFor(const ImportPreview& state)
{
    return waitUntil([&] {
        return state.phase() != ImportPreview::Phase::Opening && state.phase() != ImportPreview::Phase::Reading;
    });
}

ActionResult ImportBench::write(const ImportPreview& state)
{
    std::optional<ImportPreview::Job> job = state.job();
    // An empty job means the preview holds nothing to write, so no ImportRun is made.
    if (!job)
        return refused(u"nothing to import"_s);
    ImportRun run(ledger.db(), history, std::move(*job));
    std::optional<ActionResult> result;
    QObject::connect(&run, &ImportRun::finished, [&](const ActionResult& outcome) { result = outcome; });
    run.start();
    // A run that does not finish within ImportWaitMs gives a refused result instead of aborting
    // the process.
    if (!waitUntil([&] { return result.has_value(); }))
        return refused(u"no end"_s);
    // change is kept on the bench only after a finished result, for the test to inspect.
    change = run.change();
    return *result;
}

} // namespace tilvex::testing
