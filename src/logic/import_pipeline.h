#pragma once

#include "entry_rules.h"
#include "expected.h"
#include "import_source.h"
#include "record_reading.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>
#include <stop_token>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace tilvex {

// The import's work on a worker thread: from a file opened for import to the
// preview's rows and counts, and to the entries written in one transaction.
// Plain values and the caller's own connection only; nothing here touches a
// window-thread object. Every function answers a stop within a few records.
namespace import_pipeline {

// One table of the file as it goes into the ledger.
struct TablePlan {
    int table = 0; // index into ImportSource::tables()
    import::ReadSettings settings;
    int headerFields = 0;
    QString profileName;
    std::optional<qint64> profileId; // none: the write creates the profile
};

// An entry's key for finding duplicates: its type, amount, notes and date.
// Two entries alike in all four have the same key; that two others share one is
// as likely as a 64-bit hash colliding.
quint64 entryKey(const entry_rules::Fields& fields);

// How many entries of each key a side holds: a multiset of entries.
using KeyCounts = std::unordered_map<quint64, qint64>;

// The formats table `table` is read in, decided from every record under
// `mapping` (the first `limit` ones when it is not negative); the text of why the
// file could not be read otherwise.
Expected<import::ValueFormats> detectFormats(const import::ImportSource& source, int table,
                                             const import::ColumnMapping& mapping, const std::stop_token& stop,
                                             qint64 limit = -1);

// How many entries of profile `profileId` the ledger on `db` holds of each key;
// only the keys of `wanted` are counted when it is given. Reads in one read transaction.
Expected<KeyCounts> ledgerCounts(sqlite3* db, qint64 profileId, const KeyCounts* wanted, const std::stop_token& stop);

// One row of the preview's table.
struct PreviewRow {
    enum class State { New, Duplicate, Unreadable };
    State state = State::New;
    entry_rules::Fields fields; // empty for Unreadable
    QString reason;             // for Unreadable: "Line 7: …"
    QString profile;            // the profile it goes into
};

struct Preview {
    QList<PreviewRow> rows; // the first `rowLimit` records of the file, in order
    qint64 fresh = 0;
    qint64 duplicates = 0;
    qint64 unreadable = 0;
    // Per plan: how many of the file's keys the ledger holds already, for the write.
    std::vector<KeyCounts> known;
};

// Reads every record of the planned tables, keeps the first `rowLimit` as rows
// and counts all of them: new, already in the ledger on `db` (per key as many
// times as the ledger holds it, the first ones in file order), or unreadable.
// With `headOnly` only the first `rowLimit` records are read, and the ledger is
// not: every readable one counts as new. A failure is the reader's or the ledger's text.
Expected<Preview> preview(const import::ImportSource& source, const QList<TablePlan>& plans, sqlite3* db, int rowLimit,
                          bool headOnly, const std::stop_token& stop);

// What one plan's write stored: a run of consecutive ids, all of one profile.
struct WrittenPart {
    qint64 profileId = 0;
    QString profileName;
    bool profileCreated = false;
    qint64 firstId = 0; // 0 with count 0 when nothing was stored
    qint64 lastId = 0;
    qint64 count = 0;
    quint64 fingerprint = 0; // Fingerprint of the stored rows
};

// The fingerprint of entries with their ids, in any order: changes with any id or field.
class Fingerprint {
public:
    // Entry `id` whose fields have the entryKey `key`.
    void add(qint64 id, quint64 key);
    quint64 value() const { return _value; }

private:
    quint64 _value = 0;
};

// Begins a write transaction on `db` and stores the readable records of every
// plan that are not already in the ledger, creating the profiles the plans name
// without an id. `known` is the preview's (Preview::known); without it the
// ledger is read for it here. The transaction stays open: the caller commits
// (commit()) or rolls it back (rollBack()); on a failure or a stop it is rolled
// back already. `perMille` tells how much of the file is read, 0 to 1000, for a
// progress bar (written here, read on any thread).
Expected<QList<WrittenPart>> insertAll(const import::ImportSource& source, const QList<TablePlan>& plans, sqlite3* db,
                                       std::vector<KeyCounts> known, const std::stop_token& stop,
                                       std::atomic<int>* perMille = nullptr);
Expected<void> commit(sqlite3* db);
void rollBack(sqlite3* db);

} // namespace import_pipeline

} // namespace tilvex
