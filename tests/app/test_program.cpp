#include "program_run.h"
#include "single_instance.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// The mode bits of a file or folder, and whether it is a socket of this user's.
struct Stat {
    mode_t permissions = 0;
    bool socket = false;
    bool ours = false;
};

Stat statOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {mode_t(info.st_mode & 07777), S_ISSOCK(info.st_mode), info.st_uid == ::getuid()};
}

// Every socket in `folder` and the folders below it.
QStringList socketsUnder(const QString& folder)
{
    QStringList sockets;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (statOf(path).socket)
            sockets.append(path);
    }
    return sockets;
}

} // namespace

// The real tilvex binary, started as a user would start it.
class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandLine_data();
    void commandLine();
    void secondStartHandsOverAndLeaves();
    void staleSocketDoesNotBlock();
    void anotherHomeIsAnotherInstance();
    void aListenerThatDoesNotProveItselfIsIgnored_data();
    void aListenerThatDoesNotProveItselfIsIgnored();
    void simultaneousStartsGiveOneWindow();
    void aStartWaitsWhileAnotherAsksAndListens();

private:
    // Starts the program; `temporary` becomes its TMPDIR when given.
    std::unique_ptr<QProcess> _start(const QString& home, const QString& runtime, const QString& temporary = {});
    std::unique_ptr<QProcess> _start(const QString& home) { return _start(home, _runtime.path()); }
    // Waits until a socket lies under `folder` (the runtime folder by default) and gives it.
    QString _waitForSocket(const QString& folder = {});

    QTemporaryDir _home;
    QTemporaryDir _runtime;
    std::vector<std::unique_ptr<QProcess>> _running;
};

void TestProgram::init()
{
    QVERIFY(_home.isValid());
    QVERIFY(_runtime.isValid());
    QVERIFY(QFile::setPermissions(_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestProgram::cleanup()
{
    for (auto& process : _running) {
        process->kill();
        process->waitForFinished();
    }
    _running.clear();
    for (const QString& entry : QDir(_runtime.path()).entryList(QDir::System | QDir::Files))
        QFile::remove(_runtime.filePath(entry));
}

std::unique_ptr<QProcess> TestProgram::_start(const QString& home, const QString& runtime, const QString& temporary)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = cleanEnvironment(home, runtime);
    if (!temporary.isEmpty())
        env.insert(u"TMPDIR"_s, temporary);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QStringLiteral(TILVEX_BINARY), {});
    return process;
}

QString TestProgram::_waitForSocket(const QString& folder)
{
    // QLocalServer binds in a temporary folder, then moves the socket to its name:
    // only a socket under the program's own name can be connected to.
    QStringList sockets;
    const bool found = QTest::qWaitFor(
        [&] {
            sockets = socketsUnder(folder.isEmpty() ? _runtime.path() : folder);
            sockets.removeIf([](const QString& path) { return !QFileInfo(path).fileName().startsWith(u"tilvex-"_s); });
            return !sockets.isEmpty();
        },
        30000);
    return found ? sockets.value(0) : QString();
}

void TestProgram::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display"); // QT_QPA_PLATFORM=offscreen, else no display at all
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // the start of standard output
    QTest::addColumn<QString>("err"); // the start of standard error

    QTest::newRow("--help") << QStringList{u"--help"_s} << false << 0 << u"Usage: tilvex [options]\n"_s << QString();
    QTest::newRow("-h") << QStringList{u"-h"_s} << false << 0 << u"Usage: tilvex [options]\n"_s << QString();
    QTest::newRow("--help with a display") << QStringList{u"--help"_s} << true << 0 << u"Usage: tilvex"_s << QString();
    QTest::newRow("--version") << QStringList{u"--version"_s} << false << 0 << u"tilvex 1.0\n"_s << QString();
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << false << 2 << QString()
                                    << u"tilvex: Unknown option 'frobnicate'.\nUsage: tilvex [options]\n"_s;
    QTest::newRow("unknown option with a display") << QStringList{u"--frobnicate"_s} << true << 2 << QString()
                                                   << u"tilvex: Unknown option 'frobnicate'.\nUsage: tilvex"_s;
    QTest::newRow("an argument") << QStringList{u"ledger.db"_s} << false << 2 << QString()
                                 << u"tilvex: unexpected argument 'ledger.db'.\nUsage: tilvex"_s;
    QTest::newRow("no display") << QStringList() << false << 1 << QString() << u"tilvex: no display found"_s;
}

void TestProgram::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcessEnvironment env = cleanEnvironment(_home.path(), _runtime.path());
    if (display)
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    const Finished result = runProgram(arguments, env);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.out.startsWith(out), qPrintable(result.out));
    QVERIFY2(result.err.startsWith(err), qPrintable(result.err));
    if (out.isEmpty())
        QCOMPARE(result.out, QString());
    if (!display && exitCode == 1) // one line, and no Qt abort after it
        QCOMPARE(result.err.count(u'\n'), 1);
    // Nothing that answers the command line opens the ledger.
    QVERIFY(!QDir(_home.path()).exists(u"Documents"_s));
}

void TestProgram::secondStartHandsOverAndLeaves()
{
    _running.push_back(_start(_home.path()));
    QVERIFY(!_waitForSocket().isEmpty());

    const Finished second = runProgram({}, [&] {
        QProcessEnvironment env = cleanEnvironment(_home.path(), _runtime.path());
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        return env;
    }());
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(_running.front()->state(), QProcess::Running);
}

void TestProgram::staleSocketDoesNotBlock()
{
    _running.push_back(_start(_home.path()));
    QVERIFY(!_waitForSocket().isEmpty());
    _running.front()->kill(); // leaves its socket behind
    QVERIFY(_running.front()->waitForFinished());
    QVERIFY(!socketsUnder(_runtime.path()).isEmpty());

    _running.push_back(_start(_home.path()));
    QProcess& next = *_running.back();
    // It takes over the socket and keeps running instead of handing over to nobody.
    QVERIFY(!next.waitForFinished(5000));
    const Finished third = runProgram({}, [&] {
        QProcessEnvironment env = cleanEnvironment(_home.path(), _runtime.path());
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        return env;
    }());
    QCOMPARE(third.exitCode, 0);
    QCOMPARE(next.state(), QProcess::Running);
}

void TestProgram::anotherHomeIsAnotherInstance()
{
    _running.push_back(_start(_home.path()));
    QVERIFY(!_waitForSocket().isEmpty());
    QTemporaryDir otherHome;
    _running.push_back(_start(otherHome.path()));
    QVERIFY(!_running.back()->waitForFinished(5000));
    QCOMPARE(socketsUnder(_runtime.path()).size(), 2);
}

void TestProgram::aListenerThatDoesNotProveItselfIsIgnored_data()
{
    QTest::addColumn<bool>("runtimeFolder"); // XDG_RUNTIME_DIR is set

    QTest::newRow("in the runtime folder") << true;
    QTest::newRow("without a runtime folder") << false;
}

void TestProgram::aListenerThatDoesNotProveItselfIsIgnored()
{
    QFETCH(bool, runtimeFolder);
    const QString runtime = runtimeFolder ? _runtime.path() : QString();
    // Where the program would put temporary files: a shared place whose names anyone can compute.
    QTemporaryDir shared;
    const auto start = [&] { return _start(_home.path(), runtime, shared.path()); };
    // A first start shows where the socket lies: in the runtime folder, else in a
    // folder of the user's own under the home folder, made for the user alone, with
    // the files beside the socket private too.
    _running.push_back(start());
    const QString socket = _waitForSocket(runtimeFolder ? _runtime.path() : _home.path());
    QVERIFY(!socket.isEmpty());
    QCOMPARE(socketsUnder(shared.path()), QStringList());
    const QString folder = QFileInfo(socket).path();
    QVERIFY(statOf(folder).ours);
    QCOMPARE(statOf(folder).permissions, mode_t(0700));
    _running.back()->kill();
    QVERIFY(_running.back()->waitForFinished());

    // Something that is not Tilvex listens there and never answers.
    QLocalServer silent;
    QLocalServer::removeServer(socket);
    QVERIFY(silent.listen(socket));
    int asked = 0;
    connect(&silent, &QLocalServer::newConnection, this, [&] {
        while (QLocalSocket* connection = silent.nextPendingConnection()) {
            connection->setParent(&silent);
            ++asked;
        }
    });

    // The next start asks it, finds no running Tilvex, and starts.
    _running.push_back(start());
    QProcess& next = *_running.back();
    QVERIFY(QTest::qWaitFor([&] { return asked > 0; }, 30000));
    QTest::qWait(3000); // the listener's event loop turns meanwhile; it stays silent
    QCOMPARE(next.state(), QProcess::Running);
    // It took the socket over: a further start hands over to it.
    const Finished third = runProgram({}, [&] {
        QProcessEnvironment env = cleanEnvironment(_home.path(), runtime);
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        return env;
    }());
    QCOMPARE(third.exitCode, 0);
    QCOMPARE(next.state(), QProcess::Running);
    // What proves a running copy, beside the socket, is for the user alone.
    const QStringList beside = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(!beside.isEmpty());
    for (const QString& file : beside)
        QCOMPARE(statOf(QDir(folder).filePath(file)).permissions & 077, mode_t(0));
}

void TestProgram::simultaneousStartsGiveOneWindow()
{
    // A copy killed earlier left its socket behind: every start must look past it.
    auto killed = _start(_home.path());
    QVERIFY(!_waitForSocket().isEmpty());
    killed->kill();
    QVERIFY(killed->waitForFinished());

    constexpr int Starts = 4;
    for (int i = 0; i < Starts; ++i)
        _running.push_back(_start(_home.path()));
    // All but one hand over to the one that stays, and say so with status 0.
    const auto finished = [&] {
        return std::count_if(_running.begin(), _running.end(),
                             [](const auto& process) { return process->state() == QProcess::NotRunning; });
    };
    QVERIFY(QTest::qWaitFor([&] { return finished() == Starts - 1; }, 60000));
    QTest::qWait(2000); // the one left keeps running
    QCOMPARE(finished(), Starts - 1);
    for (const auto& process : _running) {
        if (process->state() == QProcess::NotRunning) {
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }
    }
    QCOMPARE(socketsUnder(_runtime.path()).size(), 1);
}

void TestProgram::aStartWaitsWhileAnotherAsksAndListens()
{
    // A copy killed earlier left its socket behind.
    auto killed = _start(_home.path());
    const QString socket = _waitForSocket();
    QVERIFY(!socket.isEmpty());
    killed->kill();
    QVERIFY(killed->waitForFinished());

    // Another start is between asking and listening (this test stands in for it):
    // a start now must neither take the socket over nor leave.
    QLockFile other(tilvex::SingleInstance::lockPath(socket));
    QVERIFY(other.tryLock(0));
    _running.push_back(_start(_home.path()));
    QProcess& next = *_running.back();
    QVERIFY(!next.waitForFinished(3000));
    QLocalSocket probe;
    probe.connectToServer(socket);
    QVERIFY2(!probe.waitForConnected(1000), "a start listened while another held the lock");

    // Once the other is done (here: it found nothing to hand over to and left), it goes on.
    other.unlock();
    QVERIFY(QTest::qWaitFor(
        [&] {
            QLocalSocket again;
            again.connectToServer(socket);
            return again.waitForConnected(100);
        },
        30000));
    QCOMPARE(next.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"
