#include "single_instance.h"

#include "private_file.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace tilvex {

namespace {

// The start-up's console lines.
Q_LOGGING_CATEGORY(appLog, "tilvex.app")

constexpr char RaiseRequest[] = "raise\n";
// Followed by the file's path in UTF-8 and Base64, then a line break; comes before "raise".
constexpr char ImportRequest[] = "import ";
// A start holds the lock only while it asks and listens, well under a second.
constexpr int LockTimeoutMs = 10000;
// More than any answer or request: a client that sends more is not ours.
constexpr qint64 MaxLine = 1024;
// An import request's line: a path of up to 4096 bytes (PATH_MAX) in Base64, and more.
constexpr qint64 MaxRequestLine = 8192;

// A folder of this user's that nobody else can write into, so nobody else can put
// or replace a socket there.
bool isOwnFolder(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
           && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The runtime folder when it is the user's own, else "instance" under the
// application data folder, made for the user alone when missing. Empty when
// neither can be had.
QString privateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isOwnFolder(runtime))
        return runtime;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        return {};
    const QString folder = QDir(data).filePath(QStringLiteral("instance"));
    if (!private_file::makeFolder(folder) || !isOwnFolder(folder))
        return {};
    return folder;
}

// A new secret in the file at `path`, private to the user; empty when it cannot be written.
QByteArray writeSecret(const QString& path)
{
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray secret = QByteArray(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof(words))).toHex();
    if (!private_file::createIfMissing(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(secret) != secret.size() || !file.flush())
        return {};
    return secret;
}

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance()
{
    if (_thread.isRunning()) {
        // The server goes on the thread's way out (deleteLater), and closes its socket.
        _thread.quit();
        _thread.wait();
    }
}

QString SingleInstance::serverName()
{
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return {};
    const QByteArray home = QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder + QStringLiteral("/tilvex-%1-%2").arg(::getuid()).arg(QString::fromLatin1(home.left(12)));
}

QString SingleInstance::lockPath(const QString& server)
{
    return server + QStringLiteral(".lock");
}

QString SingleInstance::secretPath(const QString& server)
{
    return server + QStringLiteral(".secret");
}

bool SingleInstance::handOverToRunning(const QString& importFile)
{
    const QString server = serverName();
    if (server.isEmpty()) {
        qCWarning(appLog, "tilvex: no private folder for the single-instance socket; a second start will open a second "
                          "window.");
        return false;
    }
    // Held while this start asks and listens: another start at the same moment
    // asks only once this one listens, and then hands over to it.
    QLockFile lock(lockPath(server));
    if (!lock.tryLock(LockTimeoutMs))
        qCWarning(appLog, "tilvex: another start keeps %s locked; going on without it.", qPrintable(lockPath(server)));
    if (_askRunning(server, importFile))
        return true;
    // Nothing there proved itself: a socket left by a killed process, or a
    // listener that is not Tilvex. This start takes the name over.
    QLocalServer::removeServer(server);
    if (!_listen(server))
        qCWarning(appLog, "tilvex: cannot listen on %s; a second start will open a second window.", qPrintable(server));
    return false;
}

bool SingleInstance::_askRunning(const QString& server, const QString& importFile) const
{
    QFile file(secretPath(server));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray secret = file.read(MaxLine).trimmed();
    if (secret.isEmpty())
        return false;

    const QDeadlineTimer deadline(AnswerTimeoutMs);
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (deadline.hasExpired() || answer.size() > MaxLine || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        answer += socket.readAll();
    }
    if (answer.left(answer.indexOf('\n')) != secret)
        return false;
    if (!importFile.isEmpty())
        socket.write(ImportRequest + importFile.toUtf8().toBase64() + '\n');
    socket.write(RaiseRequest);
    const bool sent = socket.waitForBytesWritten(AnswerTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

bool SingleInstance::_listen(const QString& server)
{
    // Written before the socket exists: whoever connects can check the answer.
    const QByteArray secret = writeSecret(secretPath(server));
    if (secret.isEmpty())
        return false;
    _server = new QLocalServer;
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    _server->moveToThread(&_thread);
    connect(&_thread, &QThread::finished, _server, &QObject::deleteLater);
    _thread.setObjectName(QStringLiteral("single instance"));
    _thread.start();

    bool listening = false;
    // Runs on the listener's thread; its connections run there too.
    QMetaObject::invokeMethod(
        _server,
        [this, &listening, &server, answer = secret + '\n'] {
            listening = _server->listen(server);
            connect(_server, &QLocalServer::newConnection, _server, [this, answer] {
                while (QLocalSocket* socket = _server->nextPendingConnection()) {
                    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                        while (socket->canReadLine()) {
                            const QByteArray line = socket->readLine(MaxRequestLine);
                            if (line == RaiseRequest)
                                emit raiseRequested();
                            else if (line.startsWith(ImportRequest) && line.endsWith('\n'))
                                emit importRequested(QString::fromUtf8(
                                    QByteArray::fromBase64(line.mid(qsizetype(sizeof ImportRequest) - 1).chopped(1))));
                        }
                        if (socket->bytesAvailable() > MaxRequestLine)
                            socket->abort();
                    });
                    socket->write(answer);
                }
            });
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

} // namespace tilvex
