#pragma once

#include <QLocalServer>
#include <QObject>

namespace tilvex {

// One running Tilvex per user and home folder, so that two windows never work on the
// same ledger. The first start listens on a local socket in the user's runtime folder;
// a later start connects, asks it to raise its window, and leaves.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);

    // True when a running instance took the request to raise its window: the caller
    // should exit. Otherwise this instance now listens (a socket left behind by a
    // killed process is replaced) and returns false.
    bool handOverToRunning();

    // The socket's path: XDG_RUNTIME_DIR (else the temporary folder), named after the
    // user id and a hash of the home folder.
    static QString serverName();

signals:
    // Another start asked for the window.
    void raiseRequested();

private:
    bool _askRunning() const;
    void _onConnection();

    QLocalServer _server;
};

} // namespace tilvex
