#include "spreadsheet_export.h"

#include "database_helper.h"

#include <QFileInfo>

#include <exception>
#include <utility>

namespace tilvex {

ExportRun::ExportRun(DatabaseHelper& db, StoragePermission& permission, FolderPicker& picker, QObject* parent)
    : QObject(parent)
    , _db(db)
    , _permission(permission)
    , _picker(picker)
{
}

ExportRun::~ExportRun()
{
    // The worker notices at its next check; _worker then joins it.
    _cancelled = true;
}

ExportOutcome ExportRun::_failed(const QString& reason)
{
    return {ExportOutcome::Kind::Failed, tr("Error exporting data: %1").arg(reason), {}};
}

void ExportRun::start()
{
    _started = true;
    // A permission request that fails is not an export error: the run ends without a message.
    bool granted = false;
    try {
        granted = _permission.request();
    } catch (...) {
        _end({ExportOutcome::Kind::PermissionRequestFailed, {}, {}});
        return;
    }
    if (!granted) {
        _end({ExportOutcome::Kind::PermissionRefused, tr("Storage permission is required to export data."), {}});
        return;
    }

    _draft = std::make_shared<WorkbookDraft>(_cancelled, [this](int perMille) {
        QMetaObject::invokeMethod(
            this, [this, perMille] { emit progressed(perMille); }, Qt::QueuedConnection);
    });
    const QString path = _db.filePath();
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).path();
    _worker.start(
        [draft = _draft, folder]() -> std::optional<ExportOutcome> {
            // The worker's own read-only connection: the window's stays on its thread.
            DatabaseHelper reader([folder] { return folder; }, DatabaseHelper::Access::ReadOnly);
            const RowList profiles = reader.getProfiles();
            if (profiles.isEmpty())
                return ExportOutcome{ExportOutcome::Kind::NoProfiles, tr("No profiles or data to export!"), {}};
            std::optional<WorkbookDraft::Failure> failure = draft->build(reader, profiles);
            if (!failure)
                failure = draft->encode();
            if (!failure)
                return std::nullopt;
            draft->discard();
            return _failed(failure->reason);
        },
        [this](const std::optional<ExportOutcome>& early) { _built(early); });
}

void ExportRun::_built(const std::optional<ExportOutcome>& early)
{
    if (_cancelled) {
        _end({ExportOutcome::Kind::Cancelled, tr("Export cancelled."), {}});
        return;
    }
    if (early) {
        _end(*early);
        return;
    }
    emit progressed(1000);
    try {
        _picker.pickFolder(tr("Select Directory to Save the File"),
                           [this](const std::optional<QString>& folder) { _place(folder); });
    } catch (const std::exception& e) {
        _end(_failed(QString::fromUtf8(e.what())));
    } catch (...) {
        _end(_failed(tr("unknown error")));
    }
}

void ExportRun::_place(const std::optional<QString>& folder)
{
    // An empty answer names no folder; joined, it would point at the file system's root.
    if (!folder || folder->isEmpty()) {
        _end({ExportOutcome::Kind::NoFolderChosen, tr("No directory selected."), {}});
        return;
    }
    const QString path = *folder + u'/' + QString::fromUtf16(spreadsheet_export::FileName);
    // Across file systems the file is copied, which takes a while: off the window's thread too.
    _worker.start(
        [draft = _draft, path, rename = _rename]() -> std::optional<QString> {
            if (const auto failure = draft->placeAt(path, rename))
                return failure->reason;
            return std::nullopt;
        },
        [this, path](const std::optional<QString>& failure) { _placed(path, failure); });
}

void ExportRun::_placed(const QString& path, const std::optional<QString>& failure)
{
    if (failure) {
        _end(_failed(*failure));
        return;
    }
    QString message = tr("Data exported successfully to %1").arg(path);
    if (const int cut = _draft->cutCells(); cut == 1)
        message += tr(" (1 cell cut to 32,767 characters)");
    else if (cut > 1)
        message += tr(" (%1 cells cut to 32,767 characters)").arg(cut);
    _end({ExportOutcome::Kind::Exported, message, path});
}

void ExportRun::_end(const ExportOutcome& outcome)
{
    // Hands the outcome over once; anything later is ignored.
    if (std::exchange(_ended, true))
        return;
    if (_draft)
        _draft->discard();
    emit finished(outcome);
}

} // namespace tilvex
