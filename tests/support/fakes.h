#pragma once

// Test doubles for the platform seams, a ledger in a temporary folder, and a
// recorder of console lines.

#include "action_result.h"
#include "amount_display.h"
#include "app_context.h"
#include "database_helper.h"
#include "ledger_backups.h"
#include "ledger_history.h"
#include "platform.h"
#include "theme_notifier.h"

#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace tilvex::testing {

// A clock that stands still until a test moves it.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now = QDateTime(QDate(2025, 4, 5), QTime(21, 7, 45)))
        : moment(std::move(now))
    {
    }
    QDateTime now() const override { return moment; }
    QDateTime moment;
};

// Values kept in memory and read back as QSettings reads them (see settingsBool).
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<bool> readBool(const QString& key) const override;
    void writeBool(const QString& key, bool value) override;
    std::optional<QString> readText(const QString& key) const override;
    void writeText(const QString& key, const QString& value) override;
    std::map<QString, QVariant> values;
    int writes = 0;
};

// Answers with `answer` (nothing = the user cancelled) and remembers the title.
class FakeFolderPicker final : public FolderPicker {
public:
    void pickFolder(const QString& title, const std::function<void(std::optional<QString>)>& done) override;
    std::optional<QString> answer;
    QStringList titles;
};

// Answers with `answer` (nothing = the user cancelled) and remembers the title and filter.
class FakeFilePicker final : public FilePicker {
public:
    void pickFile(const QString& title, const QString& filter,
                  const std::function<void(std::optional<QString>)>& done) override;
    std::optional<QString> answer;
    QStringList titles;
    QStringList filters;
};

// Called on the launcher's worker thread; the test reads on its own.
class FakeLinkOpener final : public LinkOpener {
public:
    bool canOpen(const QUrl& url, const std::stop_token& stop) const override;
    void open(const QUrl& url) override;
    std::atomic<bool> openable = true;
    // The addresses opened so far, in order.
    QList<QUrl> opened() const;
    void clearOpened();

private:
    mutable std::mutex _mutex;
    QList<QUrl> _opened;
};

class FakeStoragePermission final : public StoragePermission {
public:
    bool request() override
    {
        ++requests;
        return granted;
    }
    bool granted = true;
    int requests = 0;
};

// A DatabaseHelper on "cashbook.db" in a fresh temporary folder.
class TempLedger {
public:
    TempLedger();
    DatabaseHelper& db() { return *_db; }
    QString folder() const { return _dir.path(); }
    QString filePath() const;

    // Adds an entry straight through the helper; returns its id.
    qint64 addEntry(qint64 profileId, const QString& type, double amount, const QString& notes, const QString& date);
    // The file as another program reads it (storedRowsOf).
    QStringList storedRows() const;

private:
    QTemporaryDir _dir;
    std::unique_ptr<DatabaseHelper> _db;
};

// The rows of both tables of the ledger file at `path` as another program reads
// them: every value with its storage kind (quote()), ids included; "cannot open"
// when the file cannot be opened.
QStringList storedRowsOf(const QString& path);

// Writes at `path` a sound database that is no ledger a restore takes: its
// transactions table has other columns. True once written.
bool writeForeignLedger(const QString& path);

// What an action's result tells the user: nothing, or its one message.
QStringList messagesOf(const ActionResult& result);

// Deletes a profile with its entries in one transaction, as another program might.
bool deleteProfile(DatabaseHelper& db, qint64 profileId);

// The notes of the rows, in order.
QStringList notesOf(const RowList& rows);

// Everything a screen needs, faked: a fresh ledger, a clock standing at
// Saturday 5 April 2025 21:07:45, an in-memory preference store with the theme
// flag, and the other seams. Declare it before the widgets that use it.
struct FakeEnvironment {
    TempLedger ledger;
    FixedClock clock;
    MemoryPreferenceStore preferences;
    ThemeNotifier theme{preferences};
    FakeFolderPicker folderPicker;
    FakeFilePicker filePicker;
    FakeLinkOpener linkOpener;
    FakeStoragePermission storagePermission;
    LedgerHistory history;
    MoneyFormat moneyFormat{preferences};
    AppContext context{ledger.db(),       theme,   preferences, clock,   folderPicker, linkOpener,
                       storagePermission, history, moneyFormat, nullptr, &filePicker};
};

// Holds the threads that pass it while it is closed, so that a test can look at
// the program while a worker is on its way; 10 s at most, so that nothing hangs.
class Gate {
public:
    void close();
    void open();
    // Returns once the gate is open (or after 10 s).
    void pass() const;
    // The threads waiting at the gate now.
    int waiting() const;

private:
    mutable std::mutex _mutex;
    mutable std::condition_variable _opened;
    bool _open = true;
    mutable int _waiting = 0;
};

// Restores `copy` through `backups` and waits, with the event loop turning, for
// its end: "restored", "refused: " or "failed: " and the reason, or "not started"
// while another restore runs.
QString restoreAndWait(LedgerBackups& backups, const BackupCopy& copy);
// The same words for how a restore ended.
QString restoreOutcome(const std::optional<ledger_file::Failure>& failure);

// Records the console lines (Qt messages) written while it lives.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    QStringList lines() const;
    void clear();
    bool contains(const QString& line) const { return lines().contains(line); }
    // Lines that start with `prefix`.
    QStringList startingWith(const QString& prefix) const;
};

} // namespace tilvex::testing
