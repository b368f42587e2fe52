#pragma once

#include "background_task.h"
#include "database_helper.h"
#include "entry_filter.h"
#include "record.h"
#include "running_balances.h"

#include <QObject>

#include <optional>

namespace tilvex {

// Reads the entries of one profile for a screen on a worker thread, with a
// read-only connection of its own, so that the window goes on meanwhile.
//
// One read at a time: a newer read() supersedes the running one, which is
// stopped and never handed over; the last profile asked for is the one read.
// A write through the program's own connection stops a running read, which
// would otherwise hold the file's lock and keep the write waiting, and the
// read starts again once the write is done: what it hands over includes it.
class EntryReader : public QObject {
    Q_OBJECT
public:
    // How the entries are handed over.
    enum class Handover {
        Ascending,                        // in ascending id, as the file gives them
        NewestFirstWithTotals,            // last inserted first, with their totals, both made on the worker
        NewestFirstWithTotalsAndBalances, // the same, and the balance after each entry, also made there
    };

    // `ledger` must outlive the reader. With `newestFirst` above 0 each read
    // first hands over that many of the profile's newest entries (newestRead),
    // enough for a first screen, then all of them.
    explicit EntryReader(DatabaseHelper& ledger, Handover handover = Handover::Ascending, int newestFirst = 0,
                         QObject* parent = nullptr);
    ~EntryReader() override;

    // Starts reading the entries of `profileId`, superseding any read still running.
    void read(qint64 profileId);
    // Stops the running read; nothing more is handed over.
    void cancel();
    // From read() until its entries are handed over (or cancel()).
    bool isReading() const { return _wanted.has_value(); }
    // Blocks until the read asked for is handed over; its signals come from here.
    void wait();

signals:
    // The newest entries of the profile being read, highest id first.
    void newestRead(qint64 profileId, const tilvex::RowList& rows);
    // Every entry of the profile, in the order of the Handover (the file's rows as
    // DatabaseHelper::getTransactions gives them), and with NewestFirstWithTotals
    // their totals (otherwise none), and with NewestFirstWithTotalsAndBalances
    // their balances (otherwise none). `dataVersion` is the ledger's
    // DatabaseHelper::dataVersion() read on the owner's connection before the read began.
    void entriesRead(qint64 profileId, const tilvex::RowList& rows, const tilvex::EntryTotals& totals,
                     std::optional<qint64> dataVersion, const tilvex::RunningBalances& balances);

private:
    enum class Phase { Newest, All };
    // Starts the wanted read from its first step, or its step `phase`.
    void _startAfresh();
    void _start(Phase phase);
    // Whether a step of request `request` that has just ended is still wanted;
    // when it is not, the read wanted now starts from the beginning.
    bool _stillWanted(quint64 request);

    DatabaseHelper& _ledger;
    const Handover _handover;
    const int _newestFirst;
    std::optional<qint64> _wanted;
    quint64 _request = 0; // counts the reads asked for, and the restarts after writes
    BackgroundTask _task;
    // Stops a read under way for a write; goes before the task it stops.
    DatabaseHelper::Listening _beforeWriteListener;
};

} // namespace tilvex
