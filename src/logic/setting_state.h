#pragma once

#include "action_result.h"
#include "app_context.h"
#include "background_task.h"
#include "ledger_backups.h"
#include "record.h"
#include "spreadsheet_export.h"

#include <QObject>

#include <functional>

namespace tilvex {

// The settings screen's actions on the ledger: deleting a profile, exporting
// the workbook, and restoring a backup copy. No widgets: the page collects
// the user's choices, calls one action and shows what it returns.
class SettingState : public QObject {
    Q_OBJECT
public:
    explicit SettingState(AppContext& context, QObject* parent = nullptr);

    // The profiles to choose from, as the ledger holds them; empty when it cannot be read.
    RowList profiles() const;
    // Removes the profile named `name` and its entries, into the undo history.
    ActionResult deleteProfile(qint64 profileId, const QString& name);

    // A new export run, not started yet, owned by the application and deleted
    // once it has finished, so that it outlives the page that started it.
    ExportRun* newExport();

    // Hands the backup copies, newest first (empty when there are none), to
    // `listed` on this object's thread; never once this object is gone.
    // Counting each copy's entries reads whole files, so it runs on a worker
    // thread. One listing at a time: while one runs, another request is
    // dropped (false, and `listed` is not called); the running one answers.
    bool listBackupCopies(std::function<void(const QList<BackupCopy>&)> listed);
    // The question asked before restoring `copy`.
    static QString restoreQuestion(const BackupCopy& copy);
    ActionResult restore(const BackupCopy& copy);

signals:
    // The ledger's profiles changed under the home screen (a deletion or a restore).
    void ledgerChanged();

private:
    AppContext& _context;
    BackgroundTask _listing; // counts the backup copies; stopped and joined when this object goes
};

} // namespace tilvex
