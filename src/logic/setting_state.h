#pragma once

#include "action_result.h"
#include "app_context.h"
#include "background_task.h"
#include "entry.h"
#include "ledger_backups.h"
#include "spreadsheet_export.h"

#include <QObject>

#include <functional>

namespace tilvex {

// The settings screen's actions on the ledger: deleting a profile, exporting
// the workbook, and restoring a backup copy. No widgets: the page collects
// the user's choices, calls one action and shows what it returns, or, for the
// actions that run on a worker thread, what it hands back later.
class SettingState : public QObject {
    Q_OBJECT
public:
    explicit SettingState(AppContext& context, QObject* parent = nullptr);

    // The profiles to choose from, as the ledger holds them; empty when it cannot be read.
    QList<Profile> profiles() const;
    // Removes the profile named `name` and its entries, into the undo history.
    // Refused while a restore runs.
    ActionResult deleteProfile(qint64 profileId, const QString& name);

    // A new export run, not started yet, owned by `owner`, which outlives the page
    // that starts it (the window), as the run does. It is deleted once it has
    // finished and its worker has ended; the owner's end stops a worker still on
    // its way, and waits for it.
    ExportRun* newExport(QObject* owner);

    // Hands the backup copies, newest first (empty when there are none), to
    // `listed` on this object's thread; never once this object is gone.
    // Counting each copy's entries reads whole files, so it runs on a worker
    // thread. One listing at a time: while one runs, another request is
    // dropped (false, and `listed` is not called); the running one answers.
    bool listBackupCopies(std::function<void(const QList<BackupCopy>&)> listed);
    // The question asked before restoring `copy`.
    static QString restoreQuestion(const BackupCopy& copy);
    // Starts restoring `copy` (LedgerBackups::restore); the result comes through
    // restoreEnded once the worker is done, and the window goes on meanwhile.
    // Without backups that comes at once. False, starting nothing, while a
    // restore runs: one at a time in the whole program.
    bool restore(const BackupCopy& copy);
    // Whether a restore runs, started by this state or another one.
    bool isRestoring() const;
    // What an action refused while a restore runs says.
    static QString restoringText();
    // Why a copy is not restored, for a copy that is no ledger a restore takes.
    static QString cannotRestoreText(const QString& reason);

signals:
    // A restore ended, started by this state or by another one whose page has
    // closed since: "Ledger restored from …" or why not. On success the undo
    // history was cleared, and LedgerHistory::ledgerChanged came first.
    void restoreEnded(const tilvex::ActionResult& result);

private:
    void _restoreEnded(const BackupCopy& copy, const std::optional<ledger_file::Failure>& failure);

    AppContext& _context;
    BackgroundTask _listing; // counts the backup copies; stopped and joined when this object goes
};

} // namespace tilvex
