#pragma once

// The built tilvex binary (TILVEX_BINARY, which the test's target defines) run as a user
// runs it from a terminal, for the tests that start the program itself.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace tilvex::testing {

struct Finished {
    int exitCode = -1; // -1 when the program crashed or did not end within a minute
    QString out;
    QString err;
};

// The environment of a fresh login without any display: its own home and runtime folder
// (none when `runtime` is empty). Sanitizer settings pass through, so a sanitizer build
// checks these runs too.
inline QProcessEnvironment cleanEnvironment(const QString& home, const QString& runtime)
{
    using namespace Qt::StringLiterals;
    QProcessEnvironment env;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"PATH"_s, u"ASAN_OPTIONS"_s, u"UBSAN_OPTIONS"_s})
        if (system.contains(name))
            env.insert(name, system.value(name));
    env.insert(u"HOME"_s, home);
    if (!runtime.isEmpty())
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    return env;
}

// Runs the program with `arguments` in `env` to its end, and gives what it said.
inline Finished runProgram(const QStringList& arguments, const QProcessEnvironment& env)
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

} // namespace tilvex::testing
