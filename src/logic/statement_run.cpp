/*
 * Runs one statement on a background worker. The worker opens its own reader on the ledger folder,
 * reads the profile's entries and composes the content, then either hands it back or passes it to
 * the writer. Meanwhile a timer on the owning thread polls a shared atomic per-mille value and
 * emits it when it changes. pdfWriter builds a writer that draws into a save file and commits it
 * only after a complete drawing.
 */
#include "statement_run.h"

#include "database_helper.h"
#include "durable_file.h"
#include "statement_layout.h"

#include <QPdfWriter>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace tilvex {

StatementRun::StatementRun(DatabaseHelper& db, StatementRequest request, Writer writer, QObject* parent)
    : QObject(parent)
    , _request(std::move(request))
    , _writer(std::move(writer))
{
    // Only the folder is kept; the worker opens a reader of its own on it instead of using db.
    _ledgerFolder = db.folder();
    _progress.setInterval(ProgressIntervalMs);
    connect(&_progress, &QTimer::timeout, this, &StatementRun::_showProgress);
}

StatementRun::~StatementRun() = default;

void StatementRun::start()
{
    // The reading takes about a tenth of the run, the writer the rest.
    const auto work = [folder = _ledgerFolder, request = _request, writer = _writer,
                       perMille = _perMille](const std::stop_token& stop) {
        StatementOutcome outcome;
        DatabaseHelper reader = DatabaseHelper::readerOn(folder);
        const std::optional<RowList> entries = reader.getTransactions(request.profileId, stop);
        // The opening failure is checked before the entries: it makes the outcome Failed with a
        // reason, while missing entries or content are treated as a cancellation.
        if (const auto& failure = reader.openingFailure()) {
            outcome.reason = tr("the ledger could not be opened: %1").arg(failure->reason);
            return outcome;
        }
        std::optional<StatementContent> content;
        if (entries)
            content = statement::compose(
                *entries, statement::withMissingDays(request, *entries, QDate::currentDate(), stop), stop);
        if (!content) {
            outcome.kind = StatementOutcome::Kind::Cancelled;
            return outcome;
        }
        // Reading counts as the first 100 per mille. The writer's 0..1000 is then scaled into
        // 100..1000, so 500 becomes 100 + 450 = 550.
        perMille->store(100);
        if (!writer) {
            outcome.content = std::make_shared<const StatementContent>(std::move(*content));
        } else {
            // The rows are let go here, on the worker: freeing a long profile's takes a while.
            const std::optional<QString> failure = writer(*content, stop,
                                                          [&](int done) { perMille->store(100 + done * 9 / 10); });
            // A stop wins over the writer's reason, so a cancelled run never reports as Failed.
            if (stop.stop_requested()) {
                outcome.kind = StatementOutcome::Kind::Cancelled;
                return outcome;
            }
            if (failure) {
                outcome.reason = *failure;
                return outcome;
            }
        }
        perMille->store(1000);
        outcome.kind = StatementOutcome::Kind::Done;
        return outcome;
    };
    try {
        // The finish callback stops the timer and shows the final value once more, so the last
        // progress comes before finished.
        _worker.start(work, [this](const StatementOutcome& outcome) {
            _progress.stop();
            _showProgress();
            emit finished(outcome);
        });
    } catch (const std::system_error&) {
        emit finished({StatementOutcome::Kind::Failed, tr("no thread could be started"), {}});
        return;
    }
    _progress.start();
}

void StatementRun::cancel()
{
    _worker.requestStop();
}

void StatementRun::_showProgress()
{
    const int perMille = _perMille->load();
    if (perMille != _shownPerMille)
        emit progressed(_shownPerMille = perMille);
}

StatementRun::Writer StatementRun::pdfWriter(const QString& path, QPageSize::PageSizeId paper)
{
    return [path, paper](const StatementContent& content, const std::stop_token& stop,
                         const std::function<void(int)>& progress) -> std::optional<QString> {
        // QSaveFile writes beside `path` and renames over it on commit; without
        // a commit (a failure, a stop) it removes what it wrote.
        QSaveFile file(path);
        const auto cannotWrite = [&](const QString& reason) { return tr("cannot write %1: %2").arg(path, reason); };
        if (!file.open(QIODevice::WriteOnly))
            return cannotWrite(file.errorString());
        StatementLayout::Drawn drawn;
        {
            // The inner block ends the PDF writer before the file's error is checked and before
            // the file is committed.
            QPdfWriter writer(&file);
            writer.setPageSize(QPageSize(paper));
            writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
            writer.setTitle(tr("Statement of %1").arg(content.profileName));
            writer.setCreator(QStringLiteral("Tilvex"));
            drawn = StatementLayout::drawAll(content, writer, stop, progress);
        }
        if (drawn == StatementLayout::Drawn::Stopped)
            return tr("cancelled"); // never shown: the run tells it was cancelled
        if (drawn == StatementLayout::Drawn::Failed || file.error() != QFileDevice::NoError)
            return cannotWrite(file.errorString());
        // A stop after a complete drawing still leaves no file, because the save file is never
        // committed.
        if (stop.stop_requested())
            return tr("cancelled");
        if (!durable_file::commit(file))
            return cannotWrite(file.error() != QFileDevice::NoError ? file.errorString()
                                                                    : QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    };
}

} // namespace tilvex
