/*
 * Implements the platform's folder and file pickers with Qt's blocking native dialogs, each
 * handing its result to the callback before returning. It also checks whether the desktop can open
 * a link, and opens links through QDesktopServices.
 */
#include "system_platform.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>

namespace tilvex {

void DialogFolderPicker::pickFolder(const QString& title, const std::function<void(std::optional<QString>)>& done)
{
    const QString folder = QFileDialog::getExistingDirectory(_parent, title);
    // An empty result means the dialog was cancelled and is passed on as nullopt.
    done(folder.isEmpty() ? std::nullopt : std::optional<QString>(folder));
}

void DialogFilePicker::pickFile(const QString& title, const QString& filter,
                                const std::function<void(std::optional<QString>)>& done)
{
    const QString file = QFileDialog::getOpenFileName(_parent, title, QString(), filter);
    done(file.isEmpty() ? std::nullopt : std::optional<QString>(file));
}

bool DesktopLinkOpener::canOpen(const QUrl& url, const std::stop_token& stop) const
{
    // A link that is invalid or has no scheme is never reported as openable.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
#if defined(Q_OS_LINUX)
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    if (url.scheme() == u"mailto" || url.scheme() == u"https" || url.scheme() == u"http") {
        // Ask the desktop database whether anything handles the scheme.
        QProcess query;
        // The query asks xdg-mime for the default handler of, for example,
        // "x-scheme-handler/mailto".
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                 QStringLiteral("x-scheme-handler/") + url.scheme()});
        // Up to 2 s, in short waits that hear a stop request.
        const QDeadlineTimer deadline(2000);
        // Waiting in 20 ms steps means a stop request is noticed within about 20 ms, instead of
        // after the full two seconds.
        bool finished = query.waitForFinished(20);
        while (!finished && query.state() != QProcess::NotRunning) {
            if (stop.stop_requested() || deadline.hasExpired()) {
                // The process is killed and then reaped, for up to one second, before the function
                // leaves.
                query.kill();
                query.waitForFinished(1000);
                break;
            }
            finished = query.waitForFinished(20);
        }
        if (stop.stop_requested())
            return false;
        // A successful query with non-empty output means a handler is registered for the scheme.
        if (finished && query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0)
            return !query.readAllStandardOutput().trimmed().isEmpty();
        // When the query failed or timed out, web links are still assumed openable, but mail links
        // are not.
        return url.scheme() != u"mailto";
    }
#endif
    // Other schemes, and every scheme on other platforms, count as openable.
    return true;
}

void DesktopLinkOpener::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace tilvex
