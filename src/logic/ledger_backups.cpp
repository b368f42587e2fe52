#include "ledger_backups.h"

#include "database_helper.h"
#include "durable_file.h"
#include "ledger_file.h"
#include "logic_log.h"
#include "private_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtDebug>

#include <algorithm>
#include <future>
#include <tuple>
#include <utility>

namespace tilvex {

namespace {

constexpr QStringView DateForm = u"yyyy-MM-dd";

// SQLite's own texts (never translated) for a file that another connection
// holds locked, as the copy reports them.
bool lockedOut(const QString& reason)
{
    return reason == u"database is locked" || reason == u"database table is locked";
}
constexpr QStringView TimeForm = u"HHmmss";

QString dailyName(QDate date)
{
    return QStringLiteral("cashbook-%1.db").arg(date.toString(DateForm));
}

// A name no copy in `folder` has yet: two restores within a second keep both ledgers.
QString beforeRestoreName(const QDir& folder, const QDateTime& moment)
{
    const QString base = QStringLiteral("cashbook-%1-before-restore-%2")
                             .arg(moment.date().toString(DateForm), moment.time().toString(TimeForm));
    QString name = base + QStringLiteral(".db");
    for (int n = 2; folder.exists(name); ++n)
        name = base + QStringLiteral("-%1.db").arg(n);
    return name;
}

// The copies in `folder`, newest first; their entries counted only when asked,
// since that opens each file. A stop request ends the count with an empty list.
QList<BackupCopy> listCopies(const QString& folder, bool counted, const std::stop_token& stop = {})
{
    static const QRegularExpression Name(
        QStringLiteral(R"(^cashbook-(\d{4}-\d{2}-\d{2})(?:-before-restore-(\d{6})(?:-(\d+))?)?\.db$)"));
    QList<BackupCopy> copies;
    if (folder.isEmpty())
        return copies;
    const QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("cashbook-*.db")}, QDir::Files)) {
        const QRegularExpressionMatch match = Name.match(file);
        if (!match.hasMatch())
            continue;
        BackupCopy copy;
        copy.path = dir.filePath(file);
        copy.date = QDate::fromString(match.captured(1), DateForm);
        if (!copy.date.isValid())
            continue;
        if (match.hasCaptured(2)) {
            copy.beforeRestoreAt = QTime::fromString(match.captured(2), TimeForm);
            copy.sequence = match.hasCaptured(3) ? match.captured(3).toInt() : 1;
        }
        if (counted) {
            if (stop.stop_requested())
                return {};
            copy.entries = ledger_file::countEntries(copy.path);
            if (const auto failure = ledger_file::checkFile(copy.path, stop); failure && failure->refused) {
                copy.refused = true;
                copy.refusal = failure->reason;
            }
        }
        copies.append(copy);
    }
    // A day's own copy is taken at its first start, before any restore of that day.
    const auto key = [](const BackupCopy& copy) {
        return std::tuple(copy.date, copy.beforeRestoreAt ? copy.beforeRestoreAt->msecsSinceStartOfDay() + 1 : 0,
                          copy.sequence);
    };
    std::sort(copies.begin(), copies.end(), [&](const BackupCopy& a, const BackupCopy& b) { return key(a) > key(b); });
    return copies;
}

} // namespace

struct LedgerBackups::CopyRun {
    enum class Kind {
        NotNeeded, // no ledger yet, or the day's copy exists
        Taken,
        GaveWay, // stopped for a write of the program: to be taken again
        Failed,
    };
    Kind kind;
    QString failure; // for Failed
};

QString BackupCopy::dateText() const
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("d MMM yyyy"));
}

QString BackupCopy::label() const
{
    const auto translated = [](const char* text) { return QCoreApplication::translate("tilvex::BackupCopy", text); };
    QString text = dateText();
    if (beforeRestoreAt)
        text += translated(", %1, before a restore").arg(beforeRestoreAt->toString(QStringLiteral("HH:mm")));
    if (!entries)
        return text + translated(" — cannot be read");
    if (refused)
        return text + translated(" — cannot be restored");
    return text + translated(" — %1 %2").arg(*entries).arg(*entries == 1 ? translated("entry") : translated("entries"));
}

QString LedgerBackups::platformFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("backups"));
}

LedgerBackups::LedgerBackups(DatabaseHelper& db, PreferenceStore& preferences, const Clock& clock, Folder folder,
                             QObject* parent)
    : QObject(parent)
    , _db(db)
    , _preferences(preferences)
    , _clock(clock)
    , _folder(std::move(folder))
{
    _retryTimer.setSingleShot(true);
    _retryTimer.setInterval(RetryInterval);
    connect(&_retryTimer, &QTimer::timeout, this, &LedgerBackups::_retry);
    // A write that went through finds the ledger free. The retry starts from the
    // event loop, never inside the operation that wrote (a restore among them).
    _writeListener = _db.addWriteListener([this] {
        if (_retryPending)
            QMetaObject::invokeMethod(this, &LedgerBackups::_retry, Qt::QueuedConnection);
    });
    // The copy lets go of the file within a step of its work, so the write that
    // comes waits that long at most, in SQLite's busy wait, instead of the whole copy.
    _beforeWriteListener = _db.addBeforeWriteListener([this] { _worker.requestStop(); });
}

LedgerBackups::~LedgerBackups()
{
    _writeListener.reset();
    _beforeWriteListener.reset();
    // The restore's worker is stopped on the way out and never replaces the ledger.
    if (_restoring)
        _db.allowWrites();
}

void LedgerBackups::_retry()
{
    // A second write before the queued retry came finds it started already.
    if (!_retryPending || _worker.isRunning())
        return;
    // A successful restore ends with a write, which tries again; a failed one leaves it to the wait.
    if (_restoring) {
        _retryTimer.start();
        return;
    }
    _retryPending = false;
    _retryTimer.stop();
    _retrying = true;
    backUpToday();
}

void LedgerBackups::backUpToday()
{
    // A restore's draft is not a leftover; the restore's end is the day's first write.
    if (_worker.isRunning() || _restoring)
        return;
    auto taken = std::make_shared<std::promise<void>>();
    _copyTaken = taken->get_future().share();
    // Plain values only: the worker touches nothing of this thread.
    _worker.start(
        [folder = _folder, ledger = _db.filePath(), today = _clock.now().date(),
         taken](const std::stop_token& stop) -> CopyRun {
            const QString backups = folder();
            _removeLeftovers(backups, ledger);
            const CopyRun run = [&]() -> CopyRun {
                // A ledger that does not exist yet has nothing to keep.
                if (ledger.isEmpty() || !QFile::exists(ledger))
                    return {CopyRun::Kind::NotNeeded, {}};
                if (backups.isEmpty())
                    return {CopyRun::Kind::Failed, QStringLiteral("the application data folder could not be found")};
                const QString target = QDir(backups).filePath(dailyName(today));
                if (QFile::exists(target))
                    return {CopyRun::Kind::NotNeeded, {}};
                if (!private_file::makeFolder(backups))
                    return {CopyRun::Kind::Failed, QStringLiteral("could not create the folder ") + backups};
                if (auto failure = ledger_file::copyFile(ledger, target, stop))
                    return {stop.stop_requested() ? CopyRun::Kind::GaveWay : CopyRun::Kind::Failed, *failure};
                _rotate(backups, CopyKind::Daily, today);
                return {CopyRun::Kind::Taken, {}};
            }();
            taken->set_value();
            return run;
        },
        [this](const CopyRun& run) { _copyEnded(run); });
}

void LedgerBackups::_removeLeftovers(const QString& folder, const QString& ledger)
{
    // A copy is written as "<name>.part" (SQLite adds "<name>.part-journal") and
    // renamed once complete, and a restore builds the new ledger in a draft beside
    // the ledger; what is left of either was killed on the way. No copy or restore
    // of this run is on its way: the copy's worker does this before its copy, and
    // a restore waits for that worker.
    if (!ledger.isEmpty())
        ledger_file::removeRestoreDraft(ledger);
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("cashbook-*.db.part"), QStringLiteral("cashbook-*.db.part-journal")},
                       QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

void LedgerBackups::waitForCopy()
{
    // A copy that gave way is taken again from its hand-over.
    while (_worker.isRunning())
        _worker.wait();
}

void LedgerBackups::_copyEnded(const CopyRun& run)
{
    if (run.kind == CopyRun::Kind::GaveWay) {
        // The write that stopped it is done: the copy is taken again, the same try.
        // A restore under way ends with a write, which takes it.
        if (_restoring) {
            _retryPending = true;
            _retryTimer.start();
        } else {
            backUpToday();
        }
        return;
    }
    const bool retried = std::exchange(_retrying, false);
    if (run.kind == CopyRun::Kind::NotNeeded)
        return;
    const std::optional<QString> failure = run.kind == CopyRun::Kind::Failed ? std::optional(run.failure)
                                                                             : std::nullopt;
    const QString key = QString::fromUtf16(FailedKey);
    const bool failedBefore = _preferences.readBool(key).value_or(false);
    if (failure) {
        qCWarning(logicLog).noquote() << QStringLiteral("Error backing up the ledger: ") + *failure;
        if (lockedOut(*failure)) {
            _retryPending = true;
            _retryTimer.start();
        }
        // The day's copy failed once already: a retry counts no second failure.
        if (!retried) {
            _preferences.writeBool(key, true);
            // A single failure may pass (a busy disk); two in a row need the user.
            if (failedBefore)
                emit failedAgain(*failure);
        }
    } else if (failedBefore) {
        _preferences.writeBool(key, false);
    }
    emit copyEnded(failure);
}

void LedgerBackups::_rotate(const QString& folder, CopyKind kind, QDate today)
{
    // Dated by the clock that named them: with a clock set back, today's copy
    // sorts below older ones and would otherwise go the day it was made.
    qsizetype newer = 0;
    for (const BackupCopy& copy : listCopies(folder, false)) {
        if (copy.beforeRestoreAt.has_value() != (kind == CopyKind::BeforeRestore))
            continue;
        if (++newer > Kept && copy.date != today)
            QFile::remove(copy.path);
    }
}

QList<BackupCopy> LedgerBackups::copiesIn(const QString& folder, const std::stop_token& stop)
{
    return listCopies(folder, true, stop);
}

QList<BackupCopy> LedgerBackups::copies(const std::stop_token& stop) const
{
    return copiesIn(_folder(), stop);
}

bool LedgerBackups::restore(const BackupCopy& copy, std::function<void()> replaced)
{
    if (_restoring)
        return false;
    _restoring = true;
    _replaced = std::move(replaced);
    _db.refuseWrites(restoringReason());
    const QString ledger = _db.filePath();
    const QDateTime now = _clock.now();
    // The folder is found on the worker, as for the day's copy, which is taken before the ledger goes.
    _restorer.start(
        [folder = _folder, ledger, now, copy,
         taken = _copyTaken](const std::stop_token& stop) -> std::optional<ledger_file::Failure> {
            while (taken.valid() && taken.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
                if (stop.stop_requested())
                    return ledger_file::Failure{QStringLiteral("stopped")};
            // A copy that would be refused costs no copy of the ledger.
            if (auto failure = ledger_file::checkFile(copy.path, stop))
                return failure;
            if (ledger.isEmpty())
                return ledger_file::Failure{QStringLiteral("the documents folder could not be found")};
            const QString backups = folder();
            if (backups.isEmpty())
                return ledger_file::Failure{QStringLiteral("the application data folder could not be found")};
            if (!private_file::makeFolder(backups))
                return ledger_file::Failure{QStringLiteral("could not create the folder ") + backups};
            // The ledger as it is now, so that the restore can itself be undone. No write comes in between.
            const QString kept = QDir(backups).filePath(beforeRestoreName(QDir(backups), now));
            if (auto failure = ledger_file::copyFile(ledger, kept, stop))
                return ledger_file::Failure{*failure};
            return ledger_file::makeRestoreDraft(copy.path, ledger, stop);
        },
        [this, copy](const std::optional<ledger_file::Failure>& failure) {
            if (failure)
                _restoreEnded(copy, failure);
            else
                _placeDraft(copy, 1);
        });
    return true;
}

void LedgerBackups::_placeDraft(const BackupCopy& copy, int attempt)
{
    // Another connection of this program (an export reading in parts) holds the
    // file for a moment at most: the window tries again instead of waiting.
    constexpr int Attempts = 40;
    constexpr std::chrono::milliseconds Pause(50);
    auto replaced = std::make_shared<durable_file::FileHold>();
    const std::optional<QString> failure = ledger_file::placeRestoreDraft(_db, replaced.get());
    if (failure && lockedOut(*failure) && attempt < Attempts) {
        QTimer::singleShot(Pause, this, [this, copy, attempt] { _placeDraft(copy, attempt + 1); });
        return;
    }
    if (failure) {
        ledger_file::removeRestoreDraft(_db.filePath());
        _restoreEnded(copy, ledger_file::Failure{*failure});
        return;
    }
    // Freeing the old ledger's storage and deleting the copies beyond those kept
    // take a while for large files: on the worker, before the end is told.
    _restorer.start(
        [replaced = std::move(replaced), folder = _folder, today = _clock.now().date()]() mutable {
            replaced.reset();
            _rotate(folder(), CopyKind::BeforeRestore, today);
            return true;
        },
        [this, copy](bool) { _restoreEnded(copy, std::nullopt); });
}

void LedgerBackups::_restoreEnded(const BackupCopy& copy, const std::optional<ledger_file::Failure>& failure)
{
    _restoring = false;
    _db.allowWrites();
    if (const std::function<void()> replaced = std::exchange(_replaced, {}); replaced && !failure)
        replaced();
    emit restoreEnded(copy, failure);
}

} // namespace tilvex
