#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

#include <unistd.h>

namespace tilvex {

namespace {

const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
// A running instance answers a connection from its event loop within milliseconds;
// a socket that nobody accepts within this time is treated as left behind.
constexpr int ConnectTimeoutMs = 1000;

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
{
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&_server, &QLocalServer::newConnection, this, &SingleInstance::_onConnection);
}

QString SingleInstance::serverName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = runtime.isEmpty() ? QDir::tempPath() : runtime;
    const QByteArray home = QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder + QStringLiteral("/tilvex-%1-%2").arg(getuid()).arg(QString::fromLatin1(home.left(12)));
}

bool SingleInstance::handOverToRunning()
{
    const QString name = serverName();
    // Two attempts: a start racing with this one may take the name between the
    // connection attempt and listen().
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (_askRunning())
            return true;
        if (_server.listen(name))
            return false;
        if (_server.serverError() != QAbstractSocket::AddressInUseError)
            break;
        // Nobody answered on an existing socket: a killed process left it behind.
        QLocalServer::removeServer(name);
    }
    qWarning("tilvex: cannot listen on %s (%s); a second start will open a second window.", qPrintable(name),
             qPrintable(_server.errorString()));
    return false;
}

bool SingleInstance::_askRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(RaiseRequest);
    const bool sent = socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::_onConnection()
{
    while (QLocalSocket* socket = _server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine())
                if (socket->readLine() == RaiseRequest)
                    emit raiseRequested();
        });
    }
}

} // namespace tilvex
