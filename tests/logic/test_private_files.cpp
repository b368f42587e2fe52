/*
 * Checks the permission bits of each file and folder the program makes around a ledger. New ones
 * must be readable by their owner alone, except the exported workbook, which keeps the 0644 that a
 * 022 umask gives. Files that already exist must keep whatever mode they had. initTestCase sets
 * the umask and points QSettings and standard paths at temporary places, and init gives each row a
 * fresh ledger, data folder and no settings file. _make then builds the one item a row names
 * through the real backup, export or settings code and reads its mode back with stat.
 */
#include "fakes.h"
#include "ledger_backups.h"
#include "spreadsheet_export.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// The permission bits of `path`, or -1 when it cannot be read.
int modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type
    // bits that st_mode also carries.
    return int(info.st_mode & 07777);
}

// What the program makes, one file or folder per row.
enum class Made { Ledger, Journal, DailyCopy, CopyBeforeRestore, RestoredLedger, BackupsFolder, Settings, Workbook };

} // namespace

// Registers Made so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Made)

// Who may read what the program writes: the ledger and everything kept of it
// is the user's alone, the exported workbook is made to be shared.
class TestPrivateFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void newFilesAreTheOwnersAlone_data();
    void newFilesAreTheOwnersAlone();
    void existingFilesKeepTheirMode_data();
    void existingFilesKeepTheirMode();

private:
    // Makes `made` in a fresh ledger's world and gives its mode (-1 when it is missing).
    int _make(Made made);

    // This folder holds the settings file for the whole run, as set in initTestCase.
    QTemporaryDir _config;
    // The umask in force before the test case, put back in cleanupTestCase.
    mode_t _umask = 0;
    // Recreated in init, so every row starts from its own new ledger file.
    std::unique_ptr<TempLedger> _ledger;
    std::unique_ptr<QTemporaryDir> _data;
    // The backups folder lies inside _data and does not exist until the backup code makes it.
    QString _backups;
};

void TestPrivateFiles::initTestCase()
{
    // The usual umask of a desktop session, which leaves new files readable by all.
    _umask = ::umask(022);
    // Test mode keeps standard paths away from the real user's folders.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(u"Tilvex"_s);
    QCoreApplication::setApplicationName(u"Tilvex"_s);
    // Native-format, user-scope settings are stored under the temporary _config folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _config.path());
}

void TestPrivateFiles::cleanupTestCase()
{
    ::umask(_umask);
}

void TestPrivateFiles::init()
{
    _ledger = std::make_unique<TempLedger>();
    _data = std::make_unique<QTemporaryDir>();
    _backups = _data->filePath(u"backups"_s);
    // Removes the settings file left by the previous row, so the Settings row sees a newly created
    // file.
    QFile::remove(QSettings().fileName());
}

int TestPrivateFiles::_make(Made made)
{
    DatabaseHelper& db = _ledger->db();
    FixedClock clock;
    MemoryPreferenceStore preferences;
    // The lambda hands the backup code the folder path each time it asks.
    LedgerBackups backups(db, preferences, clock, [this] { return _backups; });
    const qint64 profile = db.getDefaultProfile()["id"].toInteger();
    switch (made) {
    case Made::Ledger:
        return modeOf(_ledger->filePath());
    case Made::Journal: {
        // Another connection in the middle of a write, so that the journal exists.
        sqlite3* other = nullptr;
        sqlite3_open(QFile::encodeName(_ledger->filePath()).constData(), &other);
        // BEGIN IMMEDIATE takes the write lock, and the insert makes SQLite write a rollback
        // journal beside the ledger. The journal's mode is read while the transaction is open,
        // then the rollback leaves the ledger unchanged.
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO profiles (name) VALUES ('x')", nullptr, nullptr, nullptr);
        const int mode = modeOf(_ledger->filePath() + u"-journal"_s);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        return mode;
    }
    case Made::DailyCopy:
    case Made::BackupsFolder:
        backups.backUpToday();
        backups.waitForCopy();
        // The copy's name carries the fixed clock's day. The same backup call also makes the
        // folder, which the BackupsFolder row reads.
        return modeOf(made == Made::BackupsFolder ? _backups : QDir(_backups).filePath(u"cashbook-2025-04-05.db"_s));
    case Made::CopyBeforeRestore:
    case Made::RestoredLedger: {
        backups.backUpToday();
        backups.waitForCopy();
        // An entry added after the copy makes the ledger differ from the copy before it is
        // restored.
        _ledger->addEntry(profile, u"Cash In"_s, 1, u"n"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
        // Any status other than "restored" ends the row with -1, which no expected mode matches.
        // The saved copy's name carries the fixed clock's day and time.
        if (restoreAndWait(backups, backups.copies().constFirst()) != u"restored")
            return -1;
        // The restored ledger is a new file put in place of the old one.
        return modeOf(made == Made::RestoredLedger
                          ? _ledger->filePath()
                          : QDir(_backups).filePath(u"cashbook-2025-04-05-before-restore-210745.db"_s));
    }
    case Made::Settings: {
        SettingsPreferenceStore store;
        store.writeBool(u"isDarkMode"_s, true);
        return modeOf(QSettings().fileName());
    }
    case Made::Workbook: {
        FakeStoragePermission permission;
        FakeFolderPicker picker;
        picker.answer = _data->path();
        ExportRun run(db, permission, picker);
        bool finished = false;
        connect(&run, &ExportRun::finished, this, [&] { finished = true; });
        run.start();
        // The export reports through finished. After a minute without it the row gives -1.
        if (!QTest::qWaitFor([&] { return finished; }, 60000))
            return -1;
        return modeOf(_data->filePath(u"TilvexData.xlsx"_s));
    }
    }
    // Reached only for a value outside the enum.
    return -1;
}

void TestPrivateFiles::newFilesAreTheOwnersAlone_data()
{
    QTest::addColumn<Made>("made");
    QTest::addColumn<int>("mode");
    // 0600 is owner read and write, 0700 lets the owner alone enter the folder, and 0644 is what
    // the 022 umask leaves for the shared workbook.
    QTest::newRow("the ledger") << Made::Ledger << 0600;
    QTest::newRow("its journal") << Made::Journal << 0600;
    QTest::newRow("the day's copy") << Made::DailyCopy << 0600;
    QTest::newRow("the copy before a restore") << Made::CopyBeforeRestore << 0600;
    QTest::newRow("the ledger after a restore") << Made::RestoredLedger << 0600;
    QTest::newRow("the backups folder") << Made::BackupsFolder << 0700;
    QTest::newRow("the settings") << Made::Settings << 0600;
    QTest::newRow("the workbook, made to be shared") << Made::Workbook << 0644;
}

void TestPrivateFiles::newFilesAreTheOwnersAlone()
{
    QFETCH(Made, made);
    QFETCH(int, mode);
    // Both sides are compared as octal text, so a failure prints modes as they are usually
    // written.
    QCOMPARE(QString::number(_make(made), 8), QString::number(mode, 8));
}

void TestPrivateFiles::existingFilesKeepTheirMode_data()
{
    QTest::addColumn<Made>("made");
    QTest::addColumn<int>("mode");
    // These modes differ from what the program would choose for a new item, so a changed mode
    // shows up as a mismatch.
    QTest::newRow("the ledger") << Made::Ledger << 0640;
    QTest::newRow("the ledger after a restore") << Made::RestoredLedger << 0640;
    QTest::newRow("the backups folder") << Made::BackupsFolder << 0750;
    QTest::newRow("the settings") << Made::Settings << 0644;
}

void TestPrivateFiles::existingFilesKeepTheirMode()
{
    QFETCH(Made, made);
    QFETCH(int, mode);
    // Made beforehand by someone else, with a mode of their choice.
    const QString path = made == Made::Ledger || made == Made::RestoredLedger ? _ledger->filePath()
                         : made == Made::BackupsFolder                        ? _backups
                                                                              : QSettings().fileName();
    // The backups folder is made as a folder. The other items are opened as files, after their
    // parent folder is made.
    if (made == Made::BackupsFolder) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The row's mode is set before _make runs, and _make must leave it as it is.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);

    QCOMPARE(QString::number(_make(made), 8), QString::number(mode, 8));
}

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "test_private_files.moc"
