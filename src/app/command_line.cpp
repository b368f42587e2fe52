/*
 * Turns the program's arguments into one CommandLine value without needing a QCoreApplication,
 * prints what that value asks for, and tells whether a window can be shown. readCommandLine
 * settles the action through early returns, in order: a parse error, help, version, a stray
 * argument, statement options without --statement. What remains is either Run, with an optional
 * import file, or WriteStatement, with a file, a profile and checked days. answerCommandLine
 * prints the text that parse produced and turns the action into an exit status. hasDisplay looks
 * only at the environment it is given.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace tilvex {

namespace {

const char* const ProgramName = "tilvex";

// Flushed at once, so that the text is out before the process exits.
void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// "tilvex: <reason>" on a line of its own; `usage` may follow it.
CommandLine failure(const QString& reason, const QString& usage = {})
{
    // failure("x") gives "tilvex: x\n" and nothing more; the complaints about a statement's
    // options pass no usage and stay one line.
    return {CommandLine::Action::Fail,
            QString::fromLatin1(ProgramName) + QStringLiteral(": ") + reason + u'\n' + usage,
            {}};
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
    const QCommandLineOption statement(
        QStringLiteral("statement"), QStringLiteral("Writes a statement to <file> (PDF) and exits, without a window."),
        QStringLiteral("file"));
    const QCommandLineOption profile(QStringLiteral("profile"),
                                     QStringLiteral("The statement's profile (default: the first one)."),
                                     QStringLiteral("name"));
    const QCommandLineOption from(QStringLiteral("from"),
                                  QStringLiteral("The statement's first day (default: the first entry's)."),
                                  QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption to(QStringLiteral("to"),
                                QStringLiteral("The statement's last day (default: the last entry's)."),
                                QStringLiteral("YYYY-MM-DD"));
    parser.addOptions({statement, profile, from, to});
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

    // Fails for an unknown option or an option missing its value; errorText then gives the reason.
    if (!parser.parse(arguments))
        return failure(parser.errorText(), usage());
    // Help and version are tested before stray arguments and statement options, so they answer
    // even alongside them.
    if (parser.isSet(help))
        return {CommandLine::Action::ShowHelp, usage(), {}};
    if (parser.isSet(version))
        return {CommandLine::Action::ShowVersion,
                QString::fromLatin1(ProgramName) + u' ' + QStringLiteral(TILVEX_VERSION) + u'\n',
                {}};
    // Only the first stray argument is named.
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()),
                       usage());
    if (!parser.isSet(statement)) {
        // --profile, --from or --to without --statement fail, named by the option's first name, as
        // in "--from belongs to --statement."
        for (const QCommandLineOption* option : {&profile, &from, &to})
            if (parser.isSet(*option))
                return failure(QStringLiteral("--%1 belongs to --statement.").arg(option->names().constFirst()));
        CommandLine line;
        // "--import=" leaves importFile empty; a relative path is made absolute against the
        // current working folder.
        if (const QString file = parser.value(import); !file.isEmpty())
            line.importFile = QFileInfo(file).absoluteFilePath();
        return line;
    }
    if (parser.isSet(import))
        return failure(QStringLiteral("--import and --statement cannot be given together."));

    CommandLine line{CommandLine::Action::WriteStatement, {}, {}};
    line.statement.file = parser.value(statement);
    // "--statement=" is set but names no file.
    if (line.statement.file.isEmpty())
        return failure(QStringLiteral("--statement needs the name of the file to write."));
    if (parser.isSet(profile))
        line.statement.profile = parser.value(profile);
    // Strictly YYYY-MM-DD: Qt::ISODate alone would also take a time after the day.
    static const QRegularExpression dayForm(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // Each day option is paired with the field it fills, so that both go through the same check.
    for (const auto& [option, day] : {std::pair{&from, &line.statement.from}, std::pair{&to, &line.statement.to}}) {
        if (!parser.isSet(*option))
            continue;
        const QString text = parser.value(*option);
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        // Both tests are needed: the pattern rejects anything but the exact shape, and isValid
        // rejects a well-shaped but impossible day such as month 13.
        if (!dayForm.match(text).hasMatch() || !date.isValid())
            return failure(QStringLiteral("--%1 '%2' is not a day of the form YYYY-MM-DD.")
                               .arg(option->names().constFirst(), text));
        *day = date;
    }
    // The same day for both is allowed; only a first day strictly after the last fails.
    if (line.statement.from && line.statement.to && *line.statement.from > *line.statement.to)
        return failure(QStringLiteral("--from %1 is after --to %2.")
                           .arg(line.statement.from->toString(Qt::ISODate), line.statement.to->toString(Qt::ISODate)));
    return line;
}

int answerCommandLine(const CommandLine& line)
{
    // Failures go to stderr with status 2; help and version go to stdout with 0.
    if (line.action == CommandLine::Action::Fail) {
        print(stderr, line.text);
        return 2;
    }
    print(stdout, line.text);
    return 0;
}

bool hasDisplay(const QProcessEnvironment& environment)
{
    // A variable that is set but empty does not count.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!environment.value(QString::fromLatin1(name)).isEmpty())
            return true;
    return false;
}

} // namespace tilvex
