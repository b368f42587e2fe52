#pragma once

#include "action_result.h"
#include "background_task.h"
#include "import_preview.h"
#include "ledger_history.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace tilvex {

class DatabaseHelper;

// One Import: the entries of a preview's job written into the ledger in one
// transaction, on a worker thread with a read-write connection of its own, so
// the window answers meanwhile; then one change in the undo history that takes
// exactly those entries back, with the profiles the import created.
//
// The file is read and the entries to store are staged in the worker
// connection's temporary storage first, with no lock on the ledger file, so the
// program's own writes go on meanwhile; then one short transaction stores them
// (a write of the program's own at that moment waits for it, as for another
// program's lock). All or nothing: a Cancel, a failure of the file or the
// ledger, or the end of the program before the commit leave the ledger as it
// was. The import counts as a write of the program: it is refused while a
// restore runs (before it starts, and again before it stores), and a long read
// of the program's own (the day's copy) gives way to it.
//
// Lives on the window's thread; its signals come there. The run owns its
// worker: destroying it stops the worker and waits for it (a few records at most).
class ImportRun : public QObject {
    Q_OBJECT
public:
    // How often the write's progress is looked at while it runs, in milliseconds.
    static constexpr int ProgressIntervalMs = 50;

    // `ledger` and `history` must outlive the run and the history's change. `shown` runs after
    // the import is stored and after each undo and redo of it that went through.
    ImportRun(DatabaseHelper& ledger, LedgerHistory& history, ImportPreview::Job job, std::function<void()> shown = {},
              QObject* parent = nullptr);
    ~ImportRun() override;

    // Starts writing; `finished` can come before this returns (a refusal).
    void start();
    // Stops a run before its commit: "Import cancelled." and nothing is written.
    void cancel();
    bool isRunning() const { return _started && !_ended; }
    // The history's change that takes the import back, once it finished stored; else 0.
    LedgerHistory::ChangeId change() const { return _change; }

    // "Imported 12 entries into "Default"."
    static QString importedText(qint64 count, const QStringList& profiles);

signals:
    // How much of the file is written, 0 to 1000.
    void progressed(int perMille);
    // Exactly once per started run: done with importedText, or refused with why nothing was written.
    void finished(const tilvex::ActionResult& result);

private:
    // What the worker's staging gives: its connection, which holds the staged entries.
    struct Staging {
        std::shared_ptr<DatabaseHelper> writer;
        Expected<import_pipeline::Staged> staged;
    };
    void _staged(Staging&& staging);
    void _stored(const Expected<QList<import_pipeline::WrittenPart>>& stored);
    void _end(const ActionResult& result);
    // Puts the stored import into the history, then shows it.
    void _remember(const QList<import_pipeline::WrittenPart>& parts);

    DatabaseHelper& _ledger;
    LedgerHistory& _history;
    ImportPreview::Job _job;
    std::function<void()> _shown;
    QString _ledgerFolder;
    std::shared_ptr<std::atomic<int>> _perMille = std::make_shared<std::atomic<int>>(0);
    QTimer _progress;
    bool _started = false;
    bool _ended = false;
    bool _cancelled = false;
    LedgerHistory::ChangeId _change = 0;
    BackgroundTask _worker; // goes first: stopped and joined before the rest
};

} // namespace tilvex
