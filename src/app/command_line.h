#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tilvex {

// What the command line asks for. `text` is what to print: the usage for ShowHelp,
// the version line for ShowVersion, the complaint followed by the usage for Fail.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    QString text;
    // For Run: the file whose import to preview, made absolute against the working folder
    // at the start; empty for none ("--import=" with no file, as a desktop gives it).
    QString importFile;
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
