#pragma once

#include "background_task.h"
#include "platform.h"

#include <QObject>
#include <QStringList>

namespace tilvex {

// Hands addresses to a LinkOpener, asking it whether each can be opened on a
// worker thread, so that the window never waits for the desktop's answer, and
// opening it here: one address at a time, in the order asked.
// An address that cannot be opened writes "Could not launch " + the address as
// a console line, and nothing else; no failure of the opener escapes. When the
// launcher goes, the address being checked is stopped and those still waiting
// are dropped. The opener must outlive the launcher.
//
// Made and used on one thread, which runs an event loop.
class LinkLauncher : public QObject {
    Q_OBJECT
public:
    explicit LinkLauncher(LinkOpener& opener, QObject* parent = nullptr);

    void launch(const QString& address);

signals:
    // `address` was handed to the opener (opened), or its console line written.
    void handled(const QString& address, bool opened);

private:
    void _next();

    LinkOpener& _opener;
    QStringList _waiting;
    BackgroundTask _worker; // stopped and joined when the launcher goes
};

} // namespace tilvex
