/*
 * Runs one import in two worker passes and always ends in _end, which emits finished. start
 * refuses while a restore holds the ledger; otherwise it stages the job on a fresh connection
 * opened from the ledger's folder. _staged re-checks cancel, failure and restore, then a second
 * pass stores the staged rows with that same connection. _stored sums the written parts, records
 * an undoable change and ends. A QTimer polls the per-mille counter the worker updates, and _end
 * stops it.
 */
#include "import_run.h"

#include "database_helper.h"
#include "import_steps.h"
#include "setting_state.h"

#include <sqlite3.h>

namespace tilvex {

namespace {

// A transaction of a million rows stays in memory rather than spill into the
// file before its commit, which would lock the program's own reads out of it
// meanwhile: in KiB, as SQLite's negative cache_size takes it.
constexpr int WriterCacheKiB = 96 * 1024;

} // namespace

ImportRun::ImportRun(DatabaseHelper& ledger, LedgerHistory& history, ImportPreview::Job job,
                     std::function<void()> shown, QObject* parent)
    : QObject(parent)
    , _ledger(ledger)
    , _history(history)
    , _job(std::move(job))
    , _shown(std::move(shown))
{
    // Copied so that the worker lambda captures a plain QString rather than reaching into the
    // ledger from its own thread.
    _ledgerFolder = ledger.folder();
    _progress.setInterval(ProgressIntervalMs);
    // The worker writes the counter and the timer reads it on the window's thread; the shared
    // pointer keeps the atomic alive for whichever outlives the other.
    connect(&_progress, &QTimer::timeout, this, [this] { emit progressed(_perMille->load()); });
}

ImportRun::~ImportRun() = default;

QString ImportRun::importedText(qint64 count, const QStringList& profiles)
{
    QStringList quoted;
    for (const QString& profile : profiles)
        quoted.append(u'"' + profile + u'"');
    const QString into = quoted.join(QStringLiteral(", "));
    return count == 1 ? tr("Imported 1 entry into %1.").arg(into)
                      : tr("Imported %1 entries into %2.").arg(count).arg(into);
}

void ImportRun::start()
{
    // A second call is ignored, so one job is never staged twice.
    if (_started)
        return;
    _started = true;
    // Refused before any worker exists, so finished is emitted before start returns.
    if (_ledger.startWriteElsewhere()) {
        _end(refused(SettingState::restoringText()));
        return;
    }
    _progress.start();
    _worker.start(
        [job = _job, folder = _ledgerFolder, perMille = _perMille](const std::stop_token& stop) {
            // A DatabaseHelper of the run's own, whose folder function returns the captured
            // folder; staged begins as an empty failure until staging replaces it.
            Staging staging{std::make_shared<DatabaseHelper>([folder] { return folder; }), Unexpected(QString())};
            QString failure;
            sqlite3* db = staging.writer->database(&failure);
            if (!db) {
                staging.staged = Unexpected(failure);
                return staging;
            }
            // A negative cache_size is read as KiB: 96 * 1024 sends -98304, about 96 MiB. The
            // result is not checked, and staging goes on either way.
            sqlite3_exec(db, ("PRAGMA cache_size=-" + QByteArray::number(WriterCacheKiB)).constData(), nullptr, nullptr,
                         nullptr);
            // stop lets cancel interrupt staging midway, and perMille feeds the progress timer.
            staging.staged = import_pipeline::stageAll(*job.source, job.plans, db, job.known, stop, perMille.get());
            return staging;
        },
        [this](Staging staging) { _staged(std::move(staging)); });
}

void ImportRun::cancel()
{
    // Before start or after the end there is nothing to stop, so _cancelled stays false.
    if (!isRunning())
        return;
    _cancelled = true;
    _worker.requestStop();
}

void ImportRun::_staged(Staging&& staging)
{
    // Checked first: a staging that completed despite the stop request is still discarded whole.
    if (_cancelled) {
        _end(refused(tr("Import cancelled. Nothing was written.")));
        return;
    }
    if (!staging.staged) {
        _end(refused(tr("Nothing was imported: %1").arg(staging.staged.error())));
        return;
    }
    // Only now is the file written: a restore started meanwhile refuses it, and the
    // day's copy gives way to it.
    if (_ledger.startWriteElsewhere()) {
        _end(refused(SettingState::restoringText()));
        return;
    }
    // The staged entries move into the second task together with the writer whose temporary
    // storage holds them, so both passes use one connection.
    _worker.start(
        [writer = staging.writer, plans = _job.plans,
         staged = std::move(*staging.staged)](const std::stop_token& stop) {
            return import_pipeline::storeStaged(writer->database(), plans, staged, stop);
        },
        [this](const Expected<QList<import_pipeline::WrittenPart>>& stored) { _stored(stored); });
}

void ImportRun::_stored(const Expected<QList<import_pipeline::WrittenPart>>& stored)
{
    // After a cancel, any failure is reported as the cancel rather than as the error. A store that
    // completed despite a late cancel falls through as done.
    if (!stored) {
        _end(refused(_cancelled ? tr("Import cancelled. Nothing was written.")
                                : tr("Nothing was imported: %1").arg(stored.error())));
        return;
    }
    const QList<import_pipeline::WrittenPart>& parts = *stored;
    qint64 count = 0;
    QStringList profiles;
    // For example, parts of 10 and 2 entries give "Imported 12 entries into "A", "B"."
    for (const import_pipeline::WrittenPart& part : parts) {
        count += part.count;
        profiles.append(part.profileName);
    }
    // Called before _end so that change() is already set when finished arrives.
    _remember(parts);
    _end(done(importedText(count, profiles)));
}

void ImportRun::_remember(const QList<import_pipeline::WrittenPart>& parts)
{
    DatabaseHelper& db = _ledger;
    auto kept = std::make_shared<import_steps::ImportAside>();
    bool created = false;
    for (const import_pipeline::WrittenPart& part : parts)
        created = created || part.profileCreated;
    // A profile that comes or goes changes what every screen lists.
    const auto shown = [&history = _history, shown = _shown, created] {
        if (created)
            emit history.ledgerChanged();
        if (shown)
            shown();
    };
    // Undo fills kept with the aside key only when done, and redo clears it only when done. The
    // last function drops whatever is still kept. All three closures share kept.
    _change = _history.remember(tr("Import Entries"),
                                {[&db, parts, kept] {
                                     const auto [outcome, aside] = import_steps::takeBack(db, parts);
                                     if (outcome == import_steps::Outcome::Done)
                                         *kept = aside;
                                     return outcome;
                                 },
                                 shown},
                                {[&db, kept] {
                                     const auto outcome = import_steps::putBack(db, *kept);
                                     if (outcome == import_steps::Outcome::Done)
                                         *kept = {};
                                     return outcome;
                                 },
                                 shown},
                                [&db, kept] { import_steps::forget(db, *kept); });
    // Runs once now, as it will after each undo and redo that goes through.
    shown();
}

void ImportRun::_end(const ActionResult& result)
{
    // Stopped here so that no progressed follows finished.
    _progress.stop();
    _ended = true;
    emit finished(result);
}

} // namespace tilvex
