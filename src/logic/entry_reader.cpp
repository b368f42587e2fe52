/*
 * Reads one profile's entries on a background task, in two steps when a count of newest entries is
 * set (that many first, then all of them) and otherwise in one. `_request` stamps each read asked
 * for. When a step ends, `_stillWanted` compares its stamp with the current one. A stale step
 * hands nothing over and starts the wanted read again from its first step. `read()`, `cancel()`
 * and the before-write listener only bump the stamp and ask the running task to stop, so a new
 * read begins from the stopped step's hand-over. `_wanted` stays set until `entriesRead` is
 * emitted.
 */
#include "entry_reader.h"

#include "database_helper.h"

namespace tilvex {

EntryReader::EntryReader(DatabaseHelper& ledger, Handover handover, int newestFirst, QObject* parent)
    : QObject(parent)
    , _ledger(ledger)
    , _handover(handover)
    , _newestFirst(newestFirst)
{
    // The listener acts only while a step runs. Bumping `_request` makes that step's hand-over
    // fail `_stillWanted`, which starts the wanted read again.
    _beforeWriteListener = _ledger.addBeforeWriteListener([this] {
        if (!_task.isRunning())
            return;
        ++_request;
        _task.requestStop();
    });
}

EntryReader::~EntryReader() = default;

void EntryReader::read(qint64 profileId)
{
    _wanted = profileId;
    ++_request;
    if (_task.isRunning())
        _task.requestStop(); // the next read starts when this one has stopped
    else
        _startAfresh();
}

void EntryReader::cancel()
{
    _wanted.reset();
    // Clearing `_wanted` first makes `_stillWanted` drop the stopped step without starting
    // another.
    ++_request;
    _task.requestStop();
}

void EntryReader::wait()
{
    // A step's hand-over may start the next step, such as the full read after the newest, or a
    // restart, so the loop waits until no step is running.
    while (_task.isRunning())
        _task.wait();
}

bool EntryReader::_stillWanted(quint64 request)
{
    // For example, `read(5)` sets `_request` to 1 and a write bumps it to 2. The step stamped 1
    // then ends, and since 1 != 2, profile 5 is read afresh under stamp 2.
    if (request == _request)
        return true;
    if (_wanted)
        _startAfresh();
    return false;
}

void EntryReader::_startAfresh()
{
    // A `_newestFirst` of 0 or below skips the newest step.
    _start(_newestFirst > 0 ? Phase::Newest : Phase::All);
}

void EntryReader::_start(Phase phase)
{
    // Callers reach this only with `_wanted` set. Those are `read()`, and `_stillWanted` after a
    // match, which `cancel()` would have prevented by bumping `_request`.
    const quint64 request = _request;
    const qint64 profileId = *_wanted;
    const QString folder = _ledger.folder();
    if (phase == Phase::Newest) {
        _task.start(
            [folder, profileId, count = _newestFirst] {
                return DatabaseHelper::readerOn(folder).getNewestTransactions(profileId, count);
            },
            [this, request, profileId](const RowList& rows) {
                if (!_stillWanted(request))
                    return;
                emit newestRead(profileId, rows);
                // The full step keeps the same stamp, so a write during either step restarts the
                // read from the newest step.
                _start(Phase::All);
            });
        return;
    }
    // Before the worker's read begins: another program's write after this shows as a change later.
    const std::optional<qint64> version = _ledger.dataVersion();
    struct Read {
        std::optional<RowList> rows;
        EntryTotals totals;
        RunningBalances balances;
    };
    _task.start(
        [folder, profileId, handover = _handover](const std::stop_token& stop) {
            // The worker opens its own connection from the folder; only the folder and ids cross
            // to it. A read that yields no rows value is returned as is.
            Read read{DatabaseHelper::readerOn(folder).getTransactions(profileId, stop), {}, {}};
            if (!read.rows || handover == Handover::Ascending)
                return read;
            read.rows = std::move(*read.rows).reversed(); // turned where it lies: no second order
            if (handover == Handover::NewestFirstWithTotals) {
                read.totals = EntryTotals::of(*read.rows);
                return read;
            }
            // The totals are counted in the balances' first pass.
            std::optional<RunningBalances> balances = RunningBalances::of(*read.rows, &read.totals, stop);
            if (!balances)
                read.rows.reset(); // stopped: nothing is handed over
            else
                read.balances = std::move(*balances);
            return read;
        },
        [this, request, profileId, version](const Read& read) {
            // A result with no rows value hands nothing over.
            if (!_stillWanted(request) || !read.rows)
                return;
            // `_wanted` is cleared before the signal, so slots that check `isReading()` see the
            // read as over.
            _wanted.reset();
            emit entriesRead(profileId, *read.rows, read.totals, version, read.balances);
        });
}

} // namespace tilvex
