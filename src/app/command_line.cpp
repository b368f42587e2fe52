#include "command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace tilvex {

namespace {

const char* const ProgramName = "tilvex";

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tilvex, a cash book for the desktop."));
    // Not addHelpOption(): its --help-all lists Qt's own options, which are read only
    // once a display has been found.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption import(QStringLiteral("import"), QStringLiteral("Previews the import of <file>."),
                                    QStringLiteral("file"));
    parser.addOption(import);

    // helpText() names the program after QCoreApplication's arguments, which do not exist
    // yet; the usage line is written here instead.
    const auto usage = [&] {
        QString text = parser.helpText();
        static const QRegularExpression usageLine(QStringLiteral("^Usage: \\S*"));
        text.replace(usageLine, QStringLiteral("Usage: ") + QString::fromLatin1(ProgramName));
        return text;
    };

    if (!parser.parse(arguments))
        return {CommandLine::Action::Fail,
                QString::fromLatin1(ProgramName) + QStringLiteral(": ") + parser.errorText() + u'\n' + usage(),
                {}};
    if (parser.isSet(help))
        return {CommandLine::Action::ShowHelp, usage(), {}};
    if (parser.isSet(version))
        return {CommandLine::Action::ShowVersion,
                QString::fromLatin1(ProgramName) + u' ' + QStringLiteral(TILVEX_VERSION) + u'\n',
                {}};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Action::Fail,
                QString::fromLatin1(ProgramName) + QStringLiteral(": unexpected argument '")
                    + parser.positionalArguments().constFirst() + QStringLiteral("'.\n") + usage(),
                {}};
    CommandLine line;
    if (const QString file = parser.value(import); !file.isEmpty())
        line.importFile = QFileInfo(file).absoluteFilePath();
    return line;
}

int answerCommandLine(const CommandLine& line)
{
    if (line.action == CommandLine::Action::Fail) {
        print(stderr, line.text);
        return 2;
    }
    print(stdout, line.text);
    return 0;
}

bool hasDisplay(const QProcessEnvironment& environment)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return true;
    return false;
}

} // namespace tilvex
