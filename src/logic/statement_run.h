#pragma once

#include "background_task.h"
#include "statement.h"

#include <QObject>
#include <QPageSize>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace tilvex {

class DatabaseHelper;

// How one statement run ended. `content` is what was read, for a run without a writer that is Done.
struct StatementOutcome {
    enum class Kind { Done, Failed, Cancelled };
    Kind kind = Kind::Failed;
    QString reason; // for Failed: what the user reads after "The statement could not be written: "
    std::shared_ptr<const StatementContent> content;
};

// One statement: a profile's entries read and summed, then handed to a writer
// (a PDF file, a printer), all on the run's worker, which reads the ledger on a
// read-only connection of its own; the window's thread stays free.
//
// The object lives on the window's thread; its signals come there. How far the
// run has come is looked at on a timer. `finished` comes once per started run,
// after the worker has returned: a cancelled run has stopped writing by then,
// and its writer has removed whatever it had begun. Destroying the run stops
// the worker and waits for it, without `finished`.
class StatementRun : public QObject {
    Q_OBJECT
public:
    // Draws `content` to where it goes, on the worker, reporting 0 to 1000 to
    // `progress`; gives the reason it failed. Once `stop` is requested it stops
    // within a page and leaves nothing behind.
    using Writer = std::function<std::optional<QString>(const StatementContent& content, const std::stop_token& stop,
                                                        const std::function<void(int perMille)>& progress)>;

    // How often the progress is looked at while the run goes, in milliseconds.
    static constexpr int ProgressIntervalMs = 50;

    // Reads the ledger file of `db` (on a connection of the worker's); without
    // a writer the run only reads, and hands the content over. Days the request
    // leaves out are found in the entries read (statement::withMissingDays).
    StatementRun(DatabaseHelper& db, StatementRequest request, Writer writer = {}, QObject* parent = nullptr);
    ~StatementRun() override;

    void start();
    // Asks the worker to stop; `finished` follows with Cancelled once it has.
    void cancel();
    bool isRunning() const { return _worker.isRunning(); }

    // A writer that puts the statement into the PDF file `path` on `paper`:
    // written beside it under a temporary name and renamed over it once
    // complete (the folder synced after), so that `path` is only ever replaced
    // by a whole statement and a failed or cancelled run leaves no file.
    static Writer pdfWriter(const QString& path, QPageSize::PageSizeId paper);

signals:
    // How much is done, 0 to 1000.
    void progressed(int perMille);
    void finished(const tilvex::StatementOutcome& outcome);

private:
    void _showProgress();

    QString _ledgerFolder;
    StatementRequest _request;
    Writer _writer;
    // Written by the worker, read here on a timer.
    std::shared_ptr<std::atomic<int>> _perMille = std::make_shared<std::atomic<int>>(0);
    int _shownPerMille = -1;
    QTimer _progress;
    BackgroundTask _worker; // goes first: stopped and joined before the rest
};

} // namespace tilvex
