#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The environment of a fresh login without any display: its own home and runtime folder.
// Sanitizer settings pass through, so a sanitizer build checks these runs too.
QProcessEnvironment cleanEnvironment(const QString& home, const QString& runtime)
{
    QProcessEnvironment env;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"PATH"_s, u"ASAN_OPTIONS"_s, u"UBSAN_OPTIONS"_s})
        if (system.contains(name))
            env.insert(name, system.value(name));
    env.insert(u"HOME"_s, home);
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    return env;
}

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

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

private:
    Finished _run(const QStringList& arguments, const QProcessEnvironment& env);
    std::unique_ptr<QProcess> _start(const QString& home);
    bool _waitForSocket();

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

Finished TestProgram::_run(const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TILVEX_BINARY), arguments);
    Finished result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

std::unique_ptr<QProcess> TestProgram::_start(const QString& home)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = cleanEnvironment(home, _runtime.path());
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QStringLiteral(TILVEX_BINARY), {});
    return process;
}

bool TestProgram::_waitForSocket()
{
    return QTest::qWaitFor([&] { return !QDir(_runtime.path()).entryList(QDir::System | QDir::Files).isEmpty(); },
                           30000);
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
    const Finished result = _run(arguments, env);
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
    QVERIFY(_waitForSocket());

    const Finished second = _run({}, [&] {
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
    QVERIFY(_waitForSocket());
    _running.front()->kill(); // leaves its socket behind
    QVERIFY(_running.front()->waitForFinished());
    QVERIFY(!QDir(_runtime.path()).entryList(QDir::System | QDir::Files).isEmpty());

    _running.push_back(_start(_home.path()));
    QProcess& next = *_running.back();
    // It takes over the socket and keeps running instead of handing over to nobody.
    QVERIFY(!next.waitForFinished(5000));
    const Finished third = _run({}, [&] {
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
    QVERIFY(_waitForSocket());
    QTemporaryDir otherHome;
    _running.push_back(_start(otherHome.path()));
    QVERIFY(!_running.back()->waitForFinished(5000));
    QCOMPARE(QDir(_runtime.path()).entryList(QDir::System | QDir::Files).size(), 2);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"
