#include "link_launcher.h"

#include "logic_log.h"

#include <QUrl>
#include <QtDebug>

#include <exception>

namespace tilvex {

namespace {

struct Check {
    bool openable = false;
    QString consoleLine; // empty when there is nothing to say
};

} // namespace

LinkLauncher::LinkLauncher(LinkOpener& opener, QObject* parent)
    : QObject(parent)
    , _opener(opener)
{
}

void LinkLauncher::launch(const QString& address)
{
    _waiting.append(address);
    if (!_worker.isRunning())
        _next();
}

void LinkLauncher::_next()
{
    if (_waiting.isEmpty())
        return;
    const QString address = _waiting.takeFirst();
    LinkOpener& opener = _opener;
    // Only the check runs on the worker: asking the desktop can take seconds. The
    // opening itself stays on this thread, where the platform's services live.
    _worker.start(
        [&opener, address](const std::stop_token& stop) {
            // On the worker's own thread: every failure ends as a console line.
            const QString failed = QStringLiteral("Could not launch ") + address;
            try {
                return opener.canOpen(QUrl(address), stop) ? Check{true, {}} : Check{false, failed};
            } catch (const std::exception& e) {
                return Check{false, QString::fromUtf8(e.what())};
            } catch (...) {
                return Check{false, failed};
            }
        },
        [this, address](const Check& check) {
            bool opened = false;
            QString consoleLine = check.consoleLine;
            if (check.openable) {
                try {
                    // Whether the application started is not examined.
                    _opener.open(QUrl(address));
                    opened = true;
                } catch (const std::exception& e) {
                    consoleLine = QString::fromUtf8(e.what());
                } catch (...) {
                    consoleLine = QStringLiteral("Could not launch ") + address;
                }
            }
            if (!consoleLine.isEmpty())
                qCWarning(logicLog).noquote() << consoleLine;
            emit handled(address, opened);
            _next();
        });
}

} // namespace tilvex
