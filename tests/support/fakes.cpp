#include "fakes.h"

#include <QMutex>

namespace tilvex::testing {

std::optional<bool> MemoryPreferenceStore::readBool(const QString& key) const
{
    const auto it = values.find(key);
    return it == values.end() ? std::nullopt : settingsBool(it->second);
}

void MemoryPreferenceStore::writeBool(const QString& key, bool value)
{
    values[key] = value;
    ++writes;
}

void FakeFolderPicker::pickFolder(const QString& title, std::function<void(std::optional<QString>)> done)
{
    titles.append(title);
    done(answer);
}

bool FakeLinkOpener::canOpen(const QUrl&) const
{
    return openable;
}

void FakeLinkOpener::open(const QUrl& url)
{
    opened.append(url);
}

TempLedger::TempLedger()
    : _db(std::make_unique<DatabaseHelper>([path = _dir.path()] { return path; }))
{
}

QString TempLedger::filePath() const
{
    return _dir.filePath(QStringLiteral("cashbook.db"));
}

qint64 TempLedger::addEntry(qint64 profileId, const QString& type, double amount, const QString& notes,
                            const QString& date)
{
    return _db->insertTransaction(Row::fromPairs({{"type", type},
                                                  {"amount", amount},
                                                  {"notes", notes},
                                                  {"date", date},
                                                  {"profileId", QVariant::fromValue(profileId)}}));
}

namespace {
QMutex captureMutex;
QStringList captured;
QtMessageHandler previousHandler = nullptr;
int captureDepth = 0;

void captureHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&captureMutex);
        captured.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

ConsoleCapture::ConsoleCapture()
{
    QMutexLocker lock(&captureMutex);
    if (captureDepth++ == 0) {
        captured.clear();
        previousHandler = qInstallMessageHandler(captureHandler);
    }
}

ConsoleCapture::~ConsoleCapture()
{
    QMutexLocker lock(&captureMutex);
    if (--captureDepth == 0)
        qInstallMessageHandler(previousHandler);
}

QStringList ConsoleCapture::lines() const
{
    QMutexLocker lock(&captureMutex);
    return captured;
}

void ConsoleCapture::clear()
{
    QMutexLocker lock(&captureMutex);
    captured.clear();
}

QStringList ConsoleCapture::startingWith(const QString& prefix) const
{
    QStringList out;
    for (const QString& line : lines())
        if (line.startsWith(prefix))
            out.append(line);
    return out;
}

} // namespace tilvex::testing
