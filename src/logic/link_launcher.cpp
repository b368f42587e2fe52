#include "link_launcher.h"

#include <QUrl>
#include <QtDebug>

#include <exception>

namespace tilvex {

namespace {

struct Outcome {
    bool opened = false;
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
    _worker.start(
        [&opener, address](const std::stop_token& stop) {
            // On the worker's own thread: every failure ends as a console line.
            const QString failed = QStringLiteral("Could not launch ") + address;
            try {
                const QUrl url(address);
                if (!opener.canOpen(url, stop))
                    return Outcome{false, failed};
                if (stop.stop_requested())
                    return Outcome{};
                // Whether the application started is not examined.
                opener.open(url);
                return Outcome{true, {}};
            } catch (const std::exception& e) {
                return Outcome{false, QString::fromUtf8(e.what())};
            } catch (...) {
                return Outcome{false, failed};
            }
        },
        [this, address](const Outcome& outcome) {
            if (!outcome.consoleLine.isEmpty())
                qWarning().noquote() << outcome.consoleLine;
            emit handled(address, outcome.opened);
            _next();
        });
}

} // namespace tilvex
