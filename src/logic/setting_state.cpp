#include "setting_state.h"

#include "database_helper.h"

#include <QCoreApplication>

namespace tilvex {

SettingState::SettingState(AppContext& context, QObject* parent)
    : QObject(parent)
    , _context(context)
{
}

RowList SettingState::profiles() const
{
    return _context.dbHelper.getProfiles();
}

ActionResult SettingState::deleteProfile(qint64 profileId, const QString& name)
{
    if (_context.dbHelper.deleteProfile(profileId) == 0) {
        // The ledger wrote the cause to the console; the user learns that nothing was deleted.
        return {false, {QStringLiteral("Error deleting profile: the ledger could not be changed.")}};
    }
    emit ledgerChanged();
    return {true,
            {QStringLiteral("Profile deleted successfully!"),
             QStringLiteral("Please restart app now to complete \"") + name + QStringLiteral("\" deletion.")}};
}

ExportRun* SettingState::newExport()
{
    auto* run = new ExportRun(_context.dbHelper, _context.storagePermission, _context.folderPicker,
                              QCoreApplication::instance());
    connect(run, &ExportRun::finished, run, &QObject::deleteLater);
    return run;
}

bool SettingState::listBackupCopies(std::function<void(const QList<BackupCopy>&)> listed)
{
    LedgerBackups* backups = _context.backups;
    if (!backups) {
        listed({});
        return true;
    }
    // The backups outlive every screen (AppContext), and so this object's worker.
    return _listing.start([backups](const std::stop_token& stop) { return backups->copies(stop); },
                          [listed = std::move(listed)](const QList<BackupCopy>& copies) { listed(copies); });
}

QString SettingState::restoreQuestion(const BackupCopy& copy)
{
    return QStringLiteral("Restore the ledger as it was on %1? The current ledger is kept as a backup first.")
        .arg(copy.dateText());
}

ActionResult SettingState::restore(const BackupCopy& copy)
{
    if (!_context.backups)
        return {false, {QStringLiteral("No backups yet.")}};
    if (const auto failure = _context.backups->restore(copy)) {
        if (failure->refused)
            return {false, {tr("This backup cannot be restored: %1").arg(failure->reason)}};
        return {false, {QStringLiteral("Error restoring backup: ") + failure->reason}};
    }
    emit ledgerChanged();
    return {true, {QStringLiteral("Ledger restored from %1.").arg(copy.dateText())}};
}

} // namespace tilvex
