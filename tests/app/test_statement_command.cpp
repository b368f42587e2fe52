/*
 * Runs the built program as a separate process with `--statement`, in an environment whose home
 * and runtime folders are the test's temporary folders, and checks the PDF it writes, its exit
 * code and its standard error. initTestCase builds one ledger under the temporary home's Documents
 * folder, with two profiles, and every later run through _run reads that same ledger. Refusals
 * come from a data table whose "%1" placeholders each row turns into paths in a fresh temporary
 * folder. One test starts a window process first, and another points HOME at an empty folder.
 */
#include "database_helper.h"
#include "pdf_text.h"
#include "program_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

// `tilvex --statement` as a user runs it from a terminal without any display.
class TestStatementCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writesWithoutADisplay();
    void choosesTheProfile();
    void refuses_data();
    void refuses();
    void neverGoesToARunningWindow();
    void refusesWithoutALedger();

private:
    // The environment of a login without a display, in the test's home.
    QProcessEnvironment _environment() const { return cleanEnvironment(_home.path(), _runtime.path()); }
    // Builds the environment afresh from the two temporary folders on each call and waits for the
    // program to finish.
    Finished _run(const QStringList& arguments) { return runProgram(arguments, _environment()); }

    // Holds Documents with the ledger, and the PDFs the tests write.
    QTemporaryDir _home;
    // The runtime folder, where a running window's socket appears.
    QTemporaryDir _runtime;
};

void TestStatementCommand::initTestCase()
{
    // Limits the runtime folder to its owner, the mode a runtime folder is expected to have.
    QVERIFY(QFile::setPermissions(_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString documents = _home.filePath(u"Documents"_s);
    QVERIFY(QDir().mkpath(documents));
    // The ledger goes in the home's Documents folder, where the program looks for cashbook.db.
    DatabaseHelper ledger([documents] { return documents; });
    const qint64 home = ledger.getDefaultProfile()["id"].toInteger();
    const qint64 club = *ledger.createProfile(u"Club"_s);
    // Three entries in the default profile, from 2 Feb to 14 Mar, and one of 75.5 in Club on 1
    // Apr.
    for (const auto& [profile, type, amount, date] : {std::tuple{home, "Cash In", 250.0, "Sun, 2 Feb 2025 09:00 AM"},
                                                      std::tuple{home, "Cash Out", 0.1, "Mon, 10 Mar 2025 10:30 AM"},
                                                      std::tuple{home, "Cash Out", 0.2, "Fri, 14 Mar 2025 06:15 PM"},
                                                      std::tuple{club, "Cash In", 75.5, "Tue, 1 Apr 2025 08:00 AM"}}) {
        QVERIFY(ledger.insertTransaction(Row::fromPairs({{"type", QString::fromLatin1(type)},
                                                         {"amount", amount},
                                                         {"notes", u"dues"_s},
                                                         {"date", QString::fromLatin1(date)},
                                                         {"profileId", profile}})));
    }
}

void TestStatementCommand::writesWithoutADisplay()
{
    // The first profile and every day from the first entry's to the last one's.
    const QString path = _home.filePath(u"whole.pdf"_s);
    const Finished finished = _run({u"--statement"_s, path});
    QCOMPARE(finished.err, QString());
    QCOMPARE(finished.exitCode, 0);
    const QString text = pdfText(path);
    QVERIFY(text.contains(u"Default"_s));
    QVERIFY(text.contains(u"From 2 Feb 2025 to 14 Mar 2025"_s));
    QVERIFY(text.contains(u"Opening Balance: 0.0"_s));
    QVERIFY(text.contains(u"249.7"_s)); // exact: 250 - 0.1 - 0.2
    // Club's entry stays out, since no --profile chooses the first profile.
    QVERIFY(!text.contains(u"75.5"_s));
}

void TestStatementCommand::choosesTheProfile()
{
    const QString path = _home.filePath(u"club.pdf"_s);
    const Finished finished = _run({u"--statement"_s, path, u"--profile"_s, u"Club"_s, u"--from"_s, u"2025-03-01"_s});
    QCOMPARE(finished.exitCode, 0);
    const QString text = pdfText(path);
    QVERIFY(text.contains(u"Club"_s));
    // --from is kept as given though no entry falls on it; with no --to, the range ends on Club's
    // last entry, 1 Apr.
    QVERIFY(text.contains(u"From 1 Mar 2025 to 1 Apr 2025"_s));
    QVERIFY(text.contains(u"75.5"_s));
}

void TestStatementCommand::refuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err"); // the whole of standard error; "%1" is the output file

    const QString out = u"--statement"_s;
    // Exit code 2 marks malformed or misplaced arguments; 1 marks arguments that parse but name
    // something that cannot be used.
    QTest::newRow("unknown profile") << QStringList{out, u"%1"_s, u"--profile"_s, u"Nobody"_s} << 1
                                     << u"tilvex: there is no profile named 'Nobody'.\n"_s;
    QTest::newRow("no such day") << QStringList{out, u"%1"_s, u"--from"_s, u"2025-02-30"_s} << 2
                                 << u"tilvex: --from '2025-02-30' is not a day of the form YYYY-MM-DD.\n"_s;
    QTest::newRow("another form") << QStringList{out, u"%1"_s, u"--to"_s, u"3/1/2025"_s} << 2
                                  << u"tilvex: --to '3/1/2025' is not a day of the form YYYY-MM-DD.\n"_s;
    QTest::newRow("a time after the day")
        << QStringList{out, u"%1"_s, u"--to"_s, u"2025-03-01T10:00"_s} << 2
        << u"tilvex: --to '2025-03-01T10:00' is not a day of the form YYYY-MM-DD.\n"_s;
    QTest::newRow("From after To") << QStringList{out,       u"%1"_s,        u"--from"_s, u"2025-04-01"_s,
                                                  u"--to"_s, u"2025-03-01"_s}
                                   << 2 << u"tilvex: --from 2025-04-01 is after --to 2025-03-01.\n"_s;
    QTest::newRow("a profile without a statement")
        << QStringList{u"--profile"_s, u"Club"_s} << 2 << u"tilvex: --profile belongs to --statement.\n"_s;
    QTest::newRow("no file name") << QStringList{out, QString()} << 2
                                  << u"tilvex: --statement needs the name of the file to write.\n"_s;
    // Only the start of the message is fixed; the reason after the last colon is left open.
    QTest::newRow("a folder that does not exist")
        << QStringList{out, u"%1/missing/statement.pdf"_s} << 1
        << u"tilvex: the statement could not be written: cannot write %1/missing/statement.pdf: "_s;
    // --statement comes twice, and the second path, the temporary folder's parent, is the one
    // refused.
    QTest::newRow("a folder") << QStringList{out, u"%1"_s, u"--profile"_s, u"Club"_s, u"--statement"_s, u"%1/.."_s} << 1
                              << u"tilvex: cannot write %1/..: it is a folder.\n"_s;
}

void TestStatementCommand::refuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QTemporaryDir folder;
    const QString target = folder.filePath(u"statement.pdf"_s);
    // "%1/missing/statement.pdf" becomes <folder>/missing/statement.pdf, while a bare "%1" becomes
    // <folder>/statement.pdf.
    for (QString& argument : arguments)
        argument.replace(u"%1"_s, argument.startsWith(u"%1/"_s) ? folder.path() : target);
    err.replace(u"%1"_s, err.contains(u"%1/"_s) ? folder.path() : target);
    const Finished finished = _run(arguments);
    QCOMPARE(finished.exitCode, exitCode);
    // A prefix match, so the row without a trailing newline still fits.
    QVERIFY2(finished.err.startsWith(err), qPrintable(finished.err));
    QCOMPARE(finished.err.count(u'\n'), 1); // one line
    // No refusal leaves anything behind, not even a partial file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestStatementCommand::neverGoesToARunningWindow()
{
    QProcess window;
    QProcessEnvironment env = _environment();
    // The window runs on the offscreen platform, so it needs no display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    window.setProcessEnvironment(env);
    window.start(QStringLiteral(TILVEX_BINARY), {});
    // The window listens for later starts once its socket is in the runtime folder.
    QVERIFY(QTest::qWaitFor(
        [&] { return !QDir(_runtime.path()).entryList({u"tilvex-*"_s}, QDir::System | QDir::AllEntries).isEmpty(); },
        30000));
    // The statement run shares the runtime folder with the window, so it could find the window's
    // socket.
    const QString path = _home.filePath(u"beside the window.pdf"_s);
    const Finished finished = _run({u"--statement"_s, path});
    QCOMPARE(finished.exitCode, 0);
    QVERIFY(pdfText(path).contains(u"Statement"_s));
    // The window is still running and the file exists, so the statement was written by this run
    // itself; the window never ends on its own, hence the kill.
    QCOMPARE(window.state(), QProcess::Running);
    window.kill();
    window.waitForFinished();
}

void TestStatementCommand::refusesWithoutALedger()
{
    QTemporaryDir home;
    QProcessEnvironment env = _environment();
    // Only HOME changes; the runtime folder stays that of the other tests.
    env.insert(u"HOME"_s, home.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TILVEX_BINARY), {u"--statement"_s, home.filePath(u"statement.pdf"_s)});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()),
             u"tilvex: there is no ledger at %1/Documents/cashbook.db.\n"_s.arg(home.path()));
    // Nothing is made: neither a ledger nor the statement.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// The test itself shows no window; only the window process it starts uses a platform.
QTEST_GUILESS_MAIN(TestStatementCommand)
#include "test_statement_command.moc"
