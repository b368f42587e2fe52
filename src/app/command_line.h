#pragma once

#include <QDate>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace tilvex {

// A statement written without a window: `--statement FILE.pdf [--profile NAME]
// [--from YYYY-MM-DD] [--to YYYY-MM-DD]`. What is not given is chosen when the
// ledger is read: the first profile, the first and the last entry's day.
struct StatementOptions {
    QString file;
    std::optional<QString> profile;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// What the command line asks for. `text` is what to print: the usage for ShowHelp,
// the version line for ShowVersion, the complaint for Fail (followed by the usage
// unless it is about a statement's options, which is one line).
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, WriteStatement, Fail };
    Action action = Action::Run;
    QString text;
    StatementOptions statement = {}; // for WriteStatement
    // For Run: the file whose import to preview, made absolute against the working folder
    // at the start; empty for none ("--import=" with no file, as a desktop gives it).
    QString importFile = {};
};

// Reads `arguments` (the program's name first). Needs no QCoreApplication, so --help and
// --version answer on a machine without a display.
CommandLine readCommandLine(const QStringList& arguments);

// Prints `line.text` (to stderr for Fail, else to stdout) and returns the exit status:
// 0 for help and version, 2 for a command line that cannot be used.
int answerCommandLine(const CommandLine& line);

// A window can be shown: an X11 or Wayland display is named, or Qt is told which
// platform to use (QT_QPA_PLATFORM, e.g. offscreen for tests and benchmarks).
bool hasDisplay(const QProcessEnvironment& environment);

} // namespace tilvex
