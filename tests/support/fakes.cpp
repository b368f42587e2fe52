/*
 * Implements test doubles for the program's platform seams: each records what it was asked and
 * answers with a value the test set beforehand. Alongside them are a ledger in a temporary folder
 * and raw SQLite helpers that read or write a ledger file from outside the program. Gate parks
 * worker threads so a test can look at the program mid-work. ConsoleCapture records Qt messages.
 * All captures share one global list and handler, guarded by a mutex and a nesting count, so only
 * the outermost capture installs and restores the handler.
 */
#include "fakes.h"

#include <QFile>
#include <QMutex>
#include <QtCore/qtestsupport_core.h>

#include <sqlite3.h>

namespace tilvex::testing {

std::optional<bool> MemoryPreferenceStore::readBool(const QString& key) const
{
    const auto it = values.find(key);
    // The value goes through settingsBool rather than toBool, so this store answers as the real
    // settings read a stored value.
    return it == values.end() ? std::nullopt : settingsBool(it->second);
}

void MemoryPreferenceStore::writeBool(const QString& key, bool value)
{
    values[key] = value;
    // Every write is counted, including one that stores the same value again, so a test can tell
    // whether a save happened at all.
    ++writes;
}

std::optional<QString> MemoryPreferenceStore::readText(const QString& key) const
{
    const auto it = values.find(key);
    // Only a stored QString counts as text: a key written by writeBool reads back as no text.
    return it == values.end() || it->second.typeId() != QMetaType::QString ? std::nullopt
                                                                           : std::optional(it->second.toString());
}

void MemoryPreferenceStore::writeText(const QString& key, const QString& value)
{
    values[key] = value;
    ++writes;
}

void FakeFolderPicker::pickFolder(const QString& title, const std::function<void(std::optional<QString>)>& done)
{
    titles.append(title);
    // The callback runs before pickFolder returns, so the code under test gets its answer
    // synchronously. The same answer serves every later pick until the test changes it.
    done(answer);
}

void FakeFilePicker::pickFile(const QString& title, const QString& filter,
                              const std::function<void(std::optional<QString>)>& done)
{
    titles.append(title);
    filters.append(filter);
    done(answer);
}

bool FakeLinkOpener::canOpen(const QUrl&, const std::stop_token&) const
{
    // Ignores the address and the stop token. openable is atomic because the launcher's worker
    // thread reads it while the test may set it.
    return openable;
}

void FakeLinkOpener::open(const QUrl& url)
{
    // The mutex guards _opened because open runs on the worker thread while the test reads on its
    // own thread.
    const std::lock_guard lock(_mutex);
    _opened.append(url);
}

QList<QUrl> FakeLinkOpener::opened() const
{
    const std::lock_guard lock(_mutex);
    // Returns a copy taken under the lock, so the test can walk it while the worker keeps
    // appending.
    return _opened;
}

void FakeLinkOpener::clearOpened()
{
    const std::lock_guard lock(_mutex);
    _opened.clear();
}

// The helper gets a callable that returns the temporary folder's path, captured by value when the
// helper is made.
TempLedger::TempLedger()
    : _db(std::make_unique<DatabaseHelper>([path = _dir.path()] { return path; }))
{
}

QString TempLedger::filePath() const
{
    return _dir.filePath(QStringLiteral("cashbook.db"));
}

qint64 TempLedger::addEntry(qint64 profileId, const QString& type, double amount, const QString& notes,
                            const QString& date)
{
    // value_or turns a failed insert into an id of 0 instead of an error.
    return _db
        ->insertTransaction(Row::fromPairs({{"type", type},
                                            {"amount", amount},
                                            {"notes", notes},
                                            {"date", date},
                                            {"profileId", QVariant::fromValue(profileId)}}))
        .value_or(0);
}

QStringList TempLedger::storedRows() const
{
    return storedRowsOf(filePath());
}

QStringList messagesOf(const ActionResult& result)
{
    // Success and error both carry a message string, and an empty string means the user is told
    // nothing.
    const QString& message = result ? *result : result.error().message;
    return message.isEmpty() ? QStringList() : QStringList{message};
}

bool deleteProfile(DatabaseHelper& db, qint64 profileId)
{
    // Both deletes run in one checked write, entries before the profile. The profile delete runs
    // only if the entries delete succeeded, and any result other than Done gives false.
    return db.writeChecked("Error deleting profile: ", [profileId](sqlite3* connection, sqlite::Failure& failure) {
        return failure.ranWith(connection, "DELETE FROM transactions WHERE profileId = ?", profileId)
                       && failure.ranWith(connection, "DELETE FROM profiles WHERE id = ?", profileId)
                   ? DatabaseHelper::CheckedWrite::Done
                   : DatabaseHelper::CheckedWrite::Failed;
    }) == DatabaseHelper::CheckedWrite::Done;
}

bool writeForeignLedger(const QString& path)
{
    sqlite3* db = nullptr;
    // The schema runs only if the open succeeded, and written is true only when both steps
    // succeed.
    const bool written = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
                         && sqlite3_exec(
                                db,
                                "CREATE TABLE profiles (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL);"
                                "CREATE TABLE transactions (id INTEGER PRIMARY KEY, note TEXT)",
                                nullptr, nullptr, nullptr)
                                == SQLITE_OK;
    // Closing runs on both paths because sqlite3_open can hand back a connection even when it
    // fails.
    sqlite3_close(db);
    return written;
}

QStringList storedRowsOf(const QString& path)
{
    sqlite3* db = nullptr;
    // Read-only, so inspecting the file never changes it, and a missing file fails to open instead
    // of being created.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("cannot open")};
    }
    QStringList rows;
    // quote() turns each value into an SQL literal, quoting text and leaving numbers bare, and a
    // leading p or e marks the table. For example, profile 1 named Main reads p|1|'Main'.
    for (const char* sql : {"SELECT 'p', quote(id), quote(name) FROM profiles ORDER BY id",
                            "SELECT 'e', quote(id), quote(type), quote(amount), quote(notes), quote(date), "
                            "quote(profileId) FROM transactions ORDER BY id"}) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList columns;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                columns.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
            rows.append(columns.join(u'|'));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

QStringList notesOf(const RowList& rows)
{
    QStringList notes;
    for (const RowView row : rows)
        notes.append(row["notes"].toString());
    return notes;
}

void Gate::close()
{
    const std::lock_guard lock(_mutex);
    // Closing needs no notify, because only open wakes waiters.
    _open = false;
}

void Gate::open()
{
    {
        const std::lock_guard lock(_mutex);
        _open = true;
    }
    // The notify comes after the lock is released, so woken threads can take the mutex at once.
    _opened.notify_all();
}

void Gate::pass() const
{
    std::unique_lock lock(_mutex);
    // _waiting counts the threads inside pass, so a test can wait until a worker is really parked
    // before looking.
    ++_waiting;
    // The predicate covers spurious wakeups. After 10 s the thread goes on even if the gate is
    // still closed, so returning from pass does not prove the gate opened.
    _opened.wait_for(lock, std::chrono::seconds(10), [this] { return _open; });
    --_waiting;
}

int Gate::waiting() const
{
    const std::lock_guard lock(_mutex);
    return _waiting;
}

QString restoreOutcome(const std::optional<ledger_file::Failure>& failure)
{
    if (!failure)
        return QStringLiteral("restored");
    // For example, a refused restore with the reason locked gives "refused: locked".
    return (failure->refused ? QStringLiteral("refused: ") : QStringLiteral("failed: ")) + failure->reason;
}

QString restoreAndWait(LedgerBackups& backups, const BackupCopy& copy)
{
    std::optional<QString> ended;
    // The connection is made before the restore starts, so a restoreEnded emitted during the
    // restore call itself is still caught.
    const QMetaObject::Connection connection = QObject::connect(
        &backups, &LedgerBackups::restoreEnded,
        [&ended](const BackupCopy&, const std::optional<ledger_file::Failure>& failure) {
            ended = restoreOutcome(failure);
        });
    // Only when the restore started does qWaitFor turn the event loop, for up to 60 s, so the end
    // signal can be delivered.
    if (!backups.restore(copy))
        ended = QStringLiteral("not started");
    else if (!QTest::qWaitFor([&ended] { return ended.has_value(); }, 60000))
        ended = QStringLiteral("never ended");
    // The lambda holds the local ended by reference, so the connection is dropped before the
    // function returns.
    QObject::disconnect(connection);
    return *ended;
}

namespace {
QMutex captureMutex;
QStringList captured;
QtMessageHandler previousHandler = nullptr;
int captureDepth = 0;

void captureHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&captureMutex);
        captured.append(message);
    }
    // Each message is both recorded and forwarded to the handler that was there before, so console
    // output still appears.
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

ConsoleCapture::ConsoleCapture()
{
    QMutexLocker lock(&captureMutex);
    // Only the first live capture clears the list and installs the handler. A nested capture
    // shares the list, so it also sees lines from before it began.
    if (captureDepth++ == 0) {
        captured.clear();
        previousHandler = qInstallMessageHandler(captureHandler);
    }
}

ConsoleCapture::~ConsoleCapture()
{
    QMutexLocker lock(&captureMutex);
    // The last capture to be destroyed puts the earlier handler back. The recorded lines stay
    // until the next outermost capture clears them.
    if (--captureDepth == 0)
        qInstallMessageHandler(previousHandler);
}

QStringList ConsoleCapture::lines() const
{
    QMutexLocker lock(&captureMutex);
    return captured;
}

void ConsoleCapture::clear()
{
    QMutexLocker lock(&captureMutex);
    captured.clear();
}

QStringList ConsoleCapture::startingWith(const QString& prefix) const
{
    QStringList out;
    // Filters a copy from lines(), so the mutex is not held while matching.
    for (const QString& line : lines())
        if (line.startsWith(prefix))
            out.append(line);
    return out;
}

} // namespace tilvex::testing
