#include "entry_reader.h"

#include "database_helper.h"

#include <QFileInfo>

namespace tilvex {

namespace {

// The folder of the ledger file the owner's connection uses; empty while it is
// unknown, and then the worker's reads fail as the owner's would, with the same console lines.
QString ledgerFolder(const DatabaseHelper& ledger)
{
    const QString path = ledger.filePath();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// A read-only connection of the worker's own on `folder`'s ledger.
DatabaseHelper readerOn(const QString& folder)
{
    return DatabaseHelper([folder] { return folder; }, DatabaseHelper::Access::ReadOnly);
}

} // namespace

EntryReader::EntryReader(DatabaseHelper& ledger, int newestFirst, QObject* parent)
    : QObject(parent)
    , _ledger(ledger)
    , _newestFirst(newestFirst)
{
    _beforeWriteListener = _ledger.addBeforeWriteListener([this] {
        if (!_task.isRunning())
            return;
        ++_request;
        _task.requestStop();
    });
}

EntryReader::~EntryReader()
{
    _ledger.removeListener(_beforeWriteListener);
}

void EntryReader::read(qint64 profileId)
{
    _wanted = profileId;
    ++_request;
    if (_task.isRunning())
        _task.requestStop(); // the next read starts when this one has stopped
    else
        _start(_newestFirst > 0 ? Phase::Newest : Phase::All);
}

void EntryReader::cancel()
{
    _wanted.reset();
    ++_request;
    _task.requestStop();
}

void EntryReader::wait()
{
    while (_task.isRunning())
        _task.wait();
}

bool EntryReader::_stillWanted(quint64 request)
{
    if (request == _request)
        return true;
    if (_wanted)
        _start(_newestFirst > 0 ? Phase::Newest : Phase::All);
    return false;
}

void EntryReader::_start(Phase phase)
{
    const quint64 request = _request;
    const qint64 profileId = *_wanted;
    const QString folder = ledgerFolder(_ledger);
    if (phase == Phase::Newest) {
        _task.start([folder, profileId,
                     count = _newestFirst] { return readerOn(folder).getNewestTransactions(profileId, count); },
                    [this, request, profileId](const RowList& rows) {
                        if (!_stillWanted(request))
                            return;
                        emit newestRead(profileId, rows);
                        _start(Phase::All);
                    });
        return;
    }
    // Before the worker's read begins: another program's write after this shows as a change later.
    const std::optional<qint64> version = _ledger.dataVersion();
    _task.start([folder, profileId](
                    std::stop_token stop) { return readerOn(folder).getTransactions(profileId, std::move(stop)); },
                [this, request, profileId, version](const std::optional<RowList>& rows) {
                    if (!_stillWanted(request) || !rows)
                        return;
                    _wanted.reset();
                    emit entriesRead(profileId, *rows, version);
                });
}

} // namespace tilvex
