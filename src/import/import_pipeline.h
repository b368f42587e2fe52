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

// The entries an import is to store, read and kept in the temporary storage of
// the connection that staged them (not in the file), in file order.
struct Staged {
    struct Part {
        qint64 firstRow = 0; // the staging table's rows of this plan, 1-based; none when count is 0
        qint64 count = 0;
        std::vector<quint64> keys; // entryKey of each, in order, for the fingerprint
    };
    std::vector<Part> parts; // one per plan
};

// Reads the readable records of every plan that are not in the ledger already and
// stages them on `db`, without taking the file's write lock: the program's own
// writes meanwhile go through. `known` is the preview's (Preview::known); without
// it the ledger is read for it here. `perMille` tells how much of the file is
// read, 0 to 1000, for a progress bar (written here, read on any thread). A stop
// gives the text "Stopped.".
Expected<Staged> stageAll(const import::ImportSource& source, const QList<TablePlan>& plans, sqlite3* db,
                          std::vector<KeyCounts> known, const std::stop_token& stop,
                          std::atomic<int>* perMille = nullptr);
// Stores what `staged` holds into the ledger on the same connection in one
// transaction, creating the profiles the plans name without an id: all or
// nothing. The staging goes with it either way.
Expected<QList<WrittenPart>> storeStaged(sqlite3* db, const QList<TablePlan>& plans, const Staged& staged,
                                         const std::stop_token& stop);
// Rolls back the transaction open on `db`, if one is.
void rollBack(sqlite3* db);

} // namespace import_pipeline

} // namespace tilvex
