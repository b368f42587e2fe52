#pragma once

#include <QObject>
#include <QString>
#include <QThread>

class QLocalServer;

namespace tilvex {

// One running Tilvex per user and home folder, so that two windows never work on the
// same ledger.
//
// The first start listens on a local socket in a folder only its user can enter: the
// runtime folder (XDG_RUNTIME_DIR) when it is the user's own and private, else
// "instance" under the application data folder, made 0700. Beside the socket lies a
// secret (0600) that the listener answers every connection with. A later start reads
// the secret, connects, and hands over (asks for the window and leaves) only when the
// answer is the secret within AnswerTimeoutMs: anything else on the socket, a listener
// that stays silent as much as one left by a killed process, is not a running Tilvex,
// and the start takes the socket over. A lock file beside the socket lets one start at
// a time ask and listen, so starts at the same moment give one window.
//
// The listener answers on a thread of its own: a running copy proves itself at once,
// even while its window's thread is busy.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int AnswerTimeoutMs = 500;

    explicit SingleInstance(QObject* parent = nullptr);
    // Stops listening; the socket goes with it.
    ~SingleInstance() override;

    // True when a running instance proved itself and took the request to raise its
    // window, and to preview the import of `importFile` when one is named (an absolute
    // path): the caller should exit. Otherwise this instance now listens and returns
    // false (also when no private folder can be had: then nothing guards the start).
    bool handOverToRunning(const QString& importFile = {});

    // The socket's path, named after the user id and a hash of the home folder, in the
    // folder above (created when missing); empty when there is no private folder.
    static QString serverName();
    // The lock that starts take while they ask and listen, beside `server`.
    static QString lockPath(const QString& server);
    // The secret a running copy answers with, beside `server`.
    static QString secretPath(const QString& server);

signals:
    // Another start asked for the window. Sent from the listener's thread.
    void raiseRequested();
    // Another start asked to preview the import of `file` (an absolute path); comes
    // before its raiseRequested. Sent from the listener's thread.
    void importRequested(const QString& file);

private:
    bool _askRunning(const QString& server, const QString& importFile) const;
    bool _listen(const QString& server);

    QThread _thread;                 // runs the listener's event loop
    QLocalServer* _server = nullptr; // lives in _thread
};

} // namespace tilvex
