/*
 * Writes a ledger statement to PDF from the command line. runStatementCommand sets up an offscreen
 * QGuiApplication with translations and an en-US default locale, then hands the machine's locale
 * to writeStatement for the paper. writeStatement checks the target and the ledger, picks a
 * profile through a separate reader, and drives a StatementRun. A local event loop waits for the
 * run's finished signal. Each failure becomes one stderr line and exit status 1.
 */
#include "statement_command.h"

#include "app_shell.h"
#include "database_helper.h"
#include "statement_run.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>

namespace tilvex {

namespace {

int fail(const QString& reason)
{
    // The prefix marks the line as this program's; toLocal8Bit writes it in the locale's encoding.
    std::fputs(QStringLiteral("tilvex: %1\n").arg(reason).toLocal8Bit().constData(), stderr);
    return 1;
}

} // namespace

int writeStatement(const StatementOptions& options, DatabaseHelper& db, const QLocale& locale)
{
    // A folder as the target is refused before the ledger is touched.
    if (QFileInfo(options.file).isDir())
        return fail(QStringLiteral("cannot write %1: it is a folder.").arg(options.file));
    const QString ledger = db.filePath();
    // An empty path and a path to nothing both fail; with no path at all the message names the
    // documents folder instead.
    if (ledger.isEmpty() || !QFileInfo::exists(ledger))
        return fail(QStringLiteral("there is no ledger at %1.")
                        .arg(ledger.isEmpty() ? QStringLiteral("the documents folder") : ledger));
    // Profiles are read through a reader on the ledger's folder, apart from `db`, which the run
    // itself is given.
    DatabaseHelper reader = DatabaseHelper::readerOn(db.folder());
    QString error;
    if (!reader.database(&error))
        return fail(QStringLiteral("the ledger %1 could not be opened: %2").arg(ledger, error));

    const RowList profiles = reader.getProfiles();
    std::optional<qint64> profileId;
    QString profileName;
    // With no profile asked for, the first one returned is taken; otherwise the first whose name
    // matches exactly. Example: profiles "Home" and "Shop" with no profile option gives "Home".
    for (RowView profile : profiles) {
        const QString name = profile["name"].toString();
        if (!options.profile || name == *options.profile) {
            profileId = profile["id"].toInteger();
            profileName = name;
            break;
        }
    }
    if (!profileId)
        return fail(options.profile ? QStringLiteral("there is no profile named '%1'.").arg(*options.profile)
                                    : QStringLiteral("the ledger holds no profile."));

    // A day left out is found by the run, in the entries it reads.
    const StatementRequest request{*profileId, profileName, options.from.value_or(QDate()),
                                   options.to.value_or(QDate())};
    StatementRun run(db, request, StatementRun::pdfWriter(options.file, statement::paperFor(locale)));
    std::optional<StatementOutcome> outcome;
    QEventLoop loop;
    QObject::connect(&run, &StatementRun::finished, &loop, [&](const StatementOutcome& ended) {
        outcome = ended;
        loop.quit();
    });
    run.start();
    // The run may finish inside start(); its quit() then came before any loop ran, so exec() is
    // entered only when no outcome has arrived yet.
    if (!outcome)
        loop.exec();
    if (outcome->kind != StatementOutcome::Kind::Done)
        return fail(QStringLiteral("the statement could not be written: %1").arg(outcome->reason));
    return 0;
}

int runStatementCommand(int argc, char* argv[], const StatementOptions& options)
{
    // Set before the application is built, since the platform is chosen then; a platform already
    // named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qSetMessagePattern(QStringLiteral("%{message}"));
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tilvex"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tilvex"));
    // Translations follow the system language even though the default locale is changed below.
    installTranslations(QLocale::system());
    // The paper follows where the machine is; dates and numbers are en-US, as in the window.
    const QLocale machine = QLocale::system();
    // The machine's locale is captured first, so changing the default here leaves the paper size
    // unchanged.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return writeStatement(options, DatabaseHelper::instance(), machine);
}

} // namespace tilvex
