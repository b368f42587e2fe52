#include "system_platform.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>

namespace tilvex {

void DialogFolderPicker::pickFolder(const QString& title, const std::function<void(std::optional<QString>)>& done)
{
    const QString folder = QFileDialog::getExistingDirectory(_parent, title);
    done(folder.isEmpty() ? std::nullopt : std::optional<QString>(folder));
}

bool DesktopLinkOpener::canOpen(const QUrl& url) const
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
#if defined(Q_OS_LINUX)
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    if (url.scheme() == u"mailto" || url.scheme() == u"https" || url.scheme() == u"http") {
        // Ask the desktop database whether anything handles the scheme.
        QProcess query;
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                 QStringLiteral("x-scheme-handler/") + url.scheme()});
        if (query.waitForFinished(2000) && query.exitCode() == 0)
            return !query.readAllStandardOutput().trimmed().isEmpty();
        return url.scheme() != u"mailto";
    }
#endif
    return true;
}

void DesktopLinkOpener::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace tilvex
