/*
 * Carries out the settings page's ledger actions on the shared AppContext. Deleting a profile sets
 * it aside through ledger_steps and records undo and redo steps in LedgerHistory; those steps
 * share one optional holder of the set-aside copy, so the history's last callable forgets only a
 * copy still held. Backup copies are listed on the `_listing` worker, and restores go through
 * LedgerBackups, whose restoreEnded, connected in the constructor, is turned into an ActionResult
 * on this object's own restoreEnded.
 */
#include "setting_state.h"

#include "database_helper.h"
#include "ledger_history.h"
#include "ledger_steps.h"

#include <QTimer>

namespace tilvex {

SettingState::SettingState(AppContext& context, QObject* parent)
    : QObject(parent)
    , _context(context)
{
    // Backups may be absent; listing and restoring then answer at once instead of waiting for this
    // signal.
    if (_context.backups)
        connect(_context.backups, &LedgerBackups::restoreEnded, this, &SettingState::_restoreEnded);
}

QList<Profile> SettingState::profiles() const
{
    return Profile::listOf(_context.dbHelper.getProfiles());
}

ActionResult SettingState::deleteProfile(qint64 profileId, const QString& name)
{
    if (isRestoring())
        return refused(restoringText());
    DatabaseHelper& db = _context.dbHelper;
    // On success `aside` is the copy that lets the profile be put back later.
    const auto [outcome, aside] = ledger_steps::setProfileAside(db, profileId, name);
    if (outcome != ledger_steps::Outcome::Done) {
        // The ledger wrote the cause to the console; the user learns that nothing was deleted.
        return refused(tr("Error deleting profile: the ledger could not be changed."));
    }
    // The history outlives this screen: the change holds only the ledger and the history.
    LedgerHistory& history = _context.history;
    emit history.ledgerChanged();
    // Shared by the undo, redo and last callables: it holds the copy while the profile stands
    // deleted and is empty while the profile is back.
    auto kept = std::make_shared<std::optional<ledger_steps::ProfileAside>>(aside);
    const auto shown = [&history] { emit history.ledgerChanged(); };
    history.remember(tr("Delete Profile"),
                     {[&db, &history, kept] {
                          const auto putBack = ledger_steps::putBackProfile(db, **kept);
                          if (putBack == ledger_steps::Outcome::Done) {
                              // Its copy is let go of once the profile shows again.
                              QTimer::singleShot(0, &history,
                                                 [&db, aside = **kept] { ledger_steps::forget(db, aside); });
                              // Emptied so that the last callable, which forgets only a held copy,
                              // does not forget this one a second time.
                              kept->reset();
                          }
                          return putBack;
                      },
                      shown},
                     {[&db, kept, profileId, name] {
                          // Redo sets the profile aside afresh, and the new copy replaces the
                          // empty holder only when that succeeded.
                          const auto [again, keptAgain] = ledger_steps::setProfileAside(db, profileId, name);
                          if (again == ledger_steps::Outcome::Done)
                              *kept = keptAgain;
                          return again;
                      },
                      shown},
                     [&db, kept] {
                         if (*kept)
                             ledger_steps::forget(db, **kept);
                     });
    return done(tr("Profile deleted successfully!"));
}

ExportRun* SettingState::newExport(QObject* owner)
{
    auto* run = new ExportRun(_context.dbHelper, _context.storagePermission, _context.folderPicker, owner);
    // Deletes the run only once its worker has ended as well, never while a worker still uses it.
    connect(run, &ExportRun::idle, run, &QObject::deleteLater);
    return run;
}

bool SettingState::listBackupCopies(std::function<void(const QList<BackupCopy>&)> listed)
{
    LedgerBackups* backups = _context.backups;
    // Without backups the answer comes at once and synchronously, as an empty list, and counts as
    // a listing started.
    if (!backups) {
        listed({});
        return true;
    }
    // The worker has a copy of what finds the folder, and touches nothing of this thread.
    return _listing.start(
        [folder = backups->folder()](const std::stop_token& stop) { return LedgerBackups::copiesIn(folder(), stop); },
        [listed = std::move(listed)](const QList<BackupCopy>& copies) { listed(copies); });
}

QString SettingState::restoreQuestion(const BackupCopy& copy)
{
    return tr("Restore the ledger as it was on %1? The current ledger is kept as a backup first.").arg(copy.dateText());
}

QString SettingState::restoringText()
{
    return tr("A backup is being restored; try again once it is done.");
}

bool SettingState::isRestoring() const
{
    return _context.backups && _context.backups->isRestoring();
}

bool SettingState::restore(const BackupCopy& copy)
{
    if (!_context.backups) {
        // Emitted before this returns, so a receiver hears of it during the call.
        emit restoreEnded(refused(tr("No backups yet.")));
        return true;
    }
    // What the history would take back is no longer in the ledger. Cleared with
    // the ledger's replacement, even when no settings page is left to hear of it.
    LedgerHistory& history = _context.history;
    // The result of LedgerBackups::restore is returned as it is; the callback clears the history
    // on the ledger's replacement.
    return _context.backups->restore(copy, [&history] {
        history.clear();
        emit history.ledgerChanged();
    });
}

QString SettingState::cannotRestoreText(const QString& reason)
{
    return tr("This backup cannot be restored: %1").arg(reason);
}

void SettingState::_restoreEnded(const BackupCopy& copy, const std::optional<ledger_file::Failure>& failure)
{
    if (failure) {
        // A refused copy gets the cannot-restore wording; any other failure is an error with its
        // reason.
        if (failure->refused)
            emit restoreEnded(refused(cannotRestoreText(failure->reason)));
        else
            emit restoreEnded(refused(tr("Error restoring backup: %1").arg(failure->reason)));
        return;
    }
    emit restoreEnded(done(tr("Ledger restored from %1.").arg(copy.dateText())));
}

} // namespace tilvex
