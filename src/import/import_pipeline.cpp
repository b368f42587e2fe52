#include "import_pipeline.h"

#include "entry_key.h"
#include "record.h"
#include "sqlite_support.h"

#include <QByteArray>
#include <QCoreApplication>

#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tilvex::import_pipeline {

namespace {

using import::ImportSource;
using import::SourceRecord;

// The context lupdate files this namespace's free tr() calls under, so that they find their translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("tilvex::import_pipeline", text);
}

// Why `db` failed, as the user is told it.
QString ledgerFailure(sqlite3* db)
{
    return tr("The ledger could not be read or written: %1").arg(sqlite::errorOf(db));
}

// Reads each record of one plan's table as an entry and hands it on; gives false
// from `entry` to stop. Unreadable records come with their reason.
Expected<void> readPlan(const ImportSource& source, const TablePlan& plan, const std::stop_token& stop,
                        const std::function<bool(const Expected<entry_rules::Fields>&)>& entry,
                        const std::function<void(double)>& onProgress = {})
{
    return source.read(
        plan.table,
        [&](const SourceRecord& record) {
            return !stop.stop_requested() && entry(import::readEntry(record, plan.settings, plan.headerFields));
        },
        stop, onProgress);
}

// The stored bytes of an entry's type: readEntry gives one of the two labels,
// whose bytes are made once and shared by every entry.
QByteArray typeBytes(const QString& type)
{
    static const QByteArray CashIn(type_labels::CashIn.data(), qsizetype(type_labels::CashIn.size()));
    static const QByteArray CashOut(type_labels::CashOut.data(), qsizetype(type_labels::CashOut.size()));
    if (type == QLatin1StringView(CashIn))
        return CashIn;
    if (type == QLatin1StringView(CashOut))
        return CashOut;
    return type.toUtf8();
}

// An entry as the ledger stores it, read from a file, with its key.
struct StoredForm {
    QByteArray type;
    double amount = 0;
    QByteArray notes;
    QByteArray date;
    quint64 key = 0;
};

// Reads one plan's readable records as entries on a thread of its own, while the
// caller stores those read before: the file's reading and the ledger's writing
// take about as long each, and so overlap. The source is read on that thread
// alone; at most Depth batches wait between the two, so memory stays bounded.
class EntryRelay {
public:
    static constexpr std::size_t BatchSize = 2048;
    static constexpr std::size_t Depth = 4;

    EntryRelay(const ImportSource& source, const TablePlan& plan, const std::stop_token& stop,
               std::function<void(double)> onProgress)
        : _stopWith(stop, [this] { _requestStop(); })
    {
        _reader = std::jthread([this, &source, plan, onProgress = std::move(onProgress)] {
            std::vector<StoredForm> batch;
            const std::stop_token stop = _stop.get_token();
            Expected<void> read = readPlan(
                source, plan, stop,
                [&](const Expected<entry_rules::Fields>& entry) {
                    if (!entry)
                        return true;
                    StoredForm form{typeBytes(entry->type), entry->amount, entry->notes.toUtf8(), entry->date.toUtf8()};
                    form.key = entry_key::of(form.type, form.amount, form.notes, form.date);
                    batch.push_back(std::move(form));
                    return batch.size() < BatchSize || _hand(std::exchange(batch, {}));
                },
                onProgress);
            if (read && !batch.empty())
                _hand(std::move(batch));
            const std::scoped_lock lock(_mutex);
            _end = std::move(read);
            _ended = true;
            _changed.notify_all();
        });
    }
    // Stops the reading and waits for it.
    ~EntryRelay() { _requestStop(); }
    EntryRelay(const EntryRelay&) = delete;
    EntryRelay& operator=(const EntryRelay&) = delete;

    // The next batch, waiting for it; empty once the reading has ended (see end()).
    std::vector<StoredForm> next()
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return !_batches.empty() || _ended; });
        if (_batches.empty())
            return {};
        std::vector<StoredForm> batch = std::move(_batches.front());
        _batches.pop_front();
        _changed.notify_all();
        return batch;
    }
    // How the reading ended, once next() gave an empty batch.
    Expected<void> end() const
    {
        const std::scoped_lock lock(_mutex);
        return _end;
    }

private:
    void _requestStop()
    {
        const std::scoped_lock lock(_mutex); // a wait between its check and its sleep hears it too
        _stop.request_stop();
        _changed.notify_all();
    }
    // False when the reading is to stop.
    bool _hand(std::vector<StoredForm> batch)
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _batches.size() < Depth || _stop.stop_requested(); });
        if (_stop.stop_requested())
            return false;
        _batches.push_back(std::move(batch));
        _changed.notify_all();
        return true;
    }

    std::stop_source _stop;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::vector<StoredForm>> _batches;
    Expected<void> _end;
    bool _ended = false;
    // The caller's stop stops the reading too; made once the rest is, gone before it.
    std::stop_callback<std::function<void()>> _stopWith;
    std::jthread _reader; // goes first: joined before the rest
};

} // namespace

quint64 entryKey(const entry_rules::Fields& fields)
{
    return entry_key::ofTexts(fields.type, fields.amount, fields.notes, fields.date);
}

void Fingerprint::add(qint64 id, quint64 key)
{
    _value += entry_key::withId(id, key);
}

Expected<import::ValueFormats> detectFormats(const ImportSource& source, int table,
                                             const import::ColumnMapping& mapping, const std::stop_token& stop,
                                             qint64 limit)
{
    import::FormatDetector detector(mapping);
    qint64 seen = 0;
    const Expected<void> read = source.read(
        table,
        [&](const SourceRecord& record) {
            detector.add(record);
            return !stop.stop_requested() && (limit < 0 || ++seen < limit);
        },
        stop);
    if (!read)
        return Unexpected(read.error());
    return detector.formats();
}

Expected<KeyCounts> ledgerCounts(sqlite3* db, qint64 profileId, const KeyCounts* wanted, const std::stop_token& stop)
{
    KeyCounts counts;
    if (wanted && wanted->empty())
        return counts;
    if (!db)
        return Unexpected(tr("The ledger could not be opened."));
    const sqlite::StopWatch watch(db, stop);
    const sqlite::ReadTransaction transaction(db);
    sqlite::Statement query(db, "SELECT type, amount, notes, date FROM transactions WHERE profileId = ?");
    query.bind(1, profileId);
    sqlite3_stmt* statement = query.handle();
    if (!statement)
        return Unexpected(ledgerFailure(db));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const quint64 key = entry_key::ofColumns(statement, 0);
        if (!wanted || wanted->contains(key))
            ++counts[key];
    }
    if (step != SQLITE_DONE)
        return Unexpected(stop.stop_requested() ? tr("Stopped.") : ledgerFailure(db));
    return counts;
}

Expected<Preview> preview(const ImportSource& source, const QList<TablePlan>& plans, sqlite3* db, int rowLimit,
                          bool headOnly, const std::stop_token& stop)
{
    Preview result;
    // The kept rows' keys and plans, for their states once the ledger is counted.
    std::vector<std::pair<quint64, int>> kept;
    std::vector<KeyCounts> inFile(std::size_t(plans.size()));
    for (int p = 0; p < plans.size(); ++p) {
        const TablePlan& plan = plans[p];
        const Expected<void> read = readPlan(source, plan, stop, [&](const Expected<entry_rules::Fields>& entry) {
            const bool keep = result.rows.size() < rowLimit;
            if (!entry) {
                ++result.unreadable;
                if (keep)
                    result.rows.append({PreviewRow::State::Unreadable, {}, entry.error(), plan.profileName});
            } else {
                const quint64 key = entryKey(*entry);
                ++inFile[std::size_t(p)][key];
                if (keep) {
                    result.rows.append({PreviewRow::State::New, *entry, {}, plan.profileName});
                    kept.emplace_back(key, p);
                }
            }
            return !headOnly || result.rows.size() < rowLimit;
        });
        if (!read)
            return Unexpected(read.error());
        if (stop.stop_requested())
            return Unexpected(tr("Stopped."));
        if (headOnly && result.rows.size() >= rowLimit)
            break;
    }
    for (int p = 0; p < plans.size(); ++p) {
        const KeyCounts& file = inFile[std::size_t(p)];
        KeyCounts ledger;
        // The head is shown at once; the ledger is read once, for the whole file.
        if (const auto id = plans[p].profileId; id && !headOnly) {
            Expected<KeyCounts> counted = ledgerCounts(db, *id, &file, stop);
            if (!counted)
                return Unexpected(counted.error());
            ledger = std::move(*counted);
        }
        for (const auto& [key, count] : file) {
            const auto there = ledger.find(key);
            const qint64 duplicates = there == ledger.end() ? 0 : std::min(count, there->second);
            result.duplicates += duplicates;
            result.fresh += count - duplicates;
        }
        result.known.push_back(std::move(ledger));
    }
    // The first occurrences of a key in the file are the ones the ledger holds.
    std::vector<KeyCounts> seen(std::size_t(plans.size()));
    qsizetype next = 0;
    for (PreviewRow& row : result.rows) {
        if (row.state == PreviewRow::State::Unreadable)
            continue;
        const auto [key, p] = kept[std::size_t(next++)];
        const KeyCounts& ledger = result.known[std::size_t(p)];
        const auto there = ledger.find(key);
        if (there != ledger.end() && ++seen[std::size_t(p)][key] <= there->second)
            row.state = PreviewRow::State::Duplicate;
    }
    return result;
}

Expected<Staged> stageAll(const ImportSource& source, const QList<TablePlan>& plans, sqlite3* db,
                          std::vector<KeyCounts> known, const std::stop_token& stop, std::atomic<int>* perMille)
{
    const sqlite::StopWatch watch(db, stop);
    const auto fail = [db, &stop](const QString& reason) -> Expected<Staged> {
        rollBack(db);
        return Unexpected(stop.stop_requested() ? tr("Stopped.") : reason);
    };
    // In the connection's temporary storage: no lock on the ledger file while the file is read.
    if (sqlite3_exec(db,
                     "DROP TABLE IF EXISTS temp.import_staging; "
                     "CREATE TEMP TABLE import_staging (type TEXT NOT NULL, amount REAL NOT NULL, notes TEXT, "
                     "date TEXT NOT NULL)",
                     nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return Unexpected(ledgerFailure(db));
    Staged staged;
    qint64 rows = 0;
    for (int p = 0; p < plans.size(); ++p) {
        const TablePlan& plan = plans[p];
        // The preview gives one map per plan, empty when no key of the file is in
        // the ledger; only a plan without one has the ledger read here.
        if (std::size_t(p) >= known.size()) {
            KeyCounts& counts = known.emplace_back();
            if (plan.profileId) {
                Expected<KeyCounts> counted = ledgerCounts(db, *plan.profileId, nullptr, stop);
                if (!counted)
                    return fail(counted.error());
                counts = std::move(*counted);
            }
        }
        KeyCounts& ledger = known[std::size_t(p)];
        // One transaction of the temporary storage alone, for the speed of the inserts.
        if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(ledgerFailure(db));
        sqlite::Statement insert(db, "INSERT INTO temp.import_staging VALUES (?, ?, ?, ?)");
        sqlite3_stmt* statement = insert.handle();
        if (!statement)
            return fail(ledgerFailure(db));
        Staged::Part part{rows + 1, 0, {}};
        EntryRelay relay(source, plan, stop, [&perMille, p, tables = plans.size()](double read) {
            if (perMille)
                perMille->store(int((p + read) * 1000 / tables), std::memory_order_relaxed);
        });
        for (std::vector<StoredForm> batch = relay.next(); !batch.empty(); batch = relay.next()) {
            for (const StoredForm& form : batch) {
                if (const auto there = ledger.find(form.key); there != ledger.end() && there->second > 0) {
                    --there->second;
                    continue;
                }
                sqlite3_bind_text(statement, 1, form.type.constData(), int(form.type.size()), SQLITE_STATIC);
                sqlite3_bind_double(statement, 2, form.amount);
                sqlite3_bind_text(statement, 3, form.notes.constData(), int(form.notes.size()), SQLITE_STATIC);
                sqlite3_bind_text(statement, 4, form.date.constData(), int(form.date.size()), SQLITE_STATIC);
                const int step = sqlite3_step(statement);
                sqlite3_reset(statement);
                if (step != SQLITE_DONE)
                    return fail(ledgerFailure(db));
                part.keys.push_back(form.key);
                ++part.count;
            }
        }
        if (const Expected<void> read = relay.end(); !read)
            return fail(read.error());
        if (stop.stop_requested())
            return fail({});
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(ledgerFailure(db));
        rows += part.count;
        staged.parts.push_back(std::move(part));
    }
    return staged;
}

Expected<QList<WrittenPart>> storeStaged(sqlite3* db, const QList<TablePlan>& plans, const Staged& staged,
                                         const std::stop_token& stop)
{
    const sqlite::StopWatch watch(db, stop);
    const auto end = [db] { sqlite3_exec(db, "DROP TABLE IF EXISTS temp.import_staging", nullptr, nullptr, nullptr); };
    const auto fail = [&](const QString& reason) -> Expected<QList<WrittenPart>> {
        rollBack(db);
        end();
        return Unexpected(stop.stop_requested() ? tr("Stopped.") : reason);
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(ledgerFailure(db));
    QList<WrittenPart> parts;
    for (int p = 0; p < plans.size(); ++p) {
        const TablePlan& plan = plans[p];
        const Staged::Part& stagedPart = staged.parts[std::size_t(p)];
        WrittenPart part{plan.profileId.value_or(0), plan.profileName, !plan.profileId};
        if (part.profileCreated) {
            sqlite::Statement create(db, "INSERT INTO profiles (name) VALUES (?)");
            create.bind(1, plan.profileName);
            if (!create.run())
                return fail(ledgerFailure(db));
            part.profileId = sqlite3_last_insert_rowid(db);
        }
        if (stagedPart.count > 0) {
            // One statement in file order: the ids it gives follow one another.
            sqlite::Statement copy(db, "INSERT INTO transactions (type, amount, notes, date, profileId) "
                                       "SELECT type, amount, notes, date, ?1 FROM temp.import_staging "
                                       "WHERE rowid BETWEEN ?2 AND ?3 ORDER BY rowid");
            copy.bind(1, part.profileId);
            copy.bind(2, stagedPart.firstRow);
            copy.bind(3, stagedPart.firstRow + stagedPart.count - 1);
            if (!copy.run())
                return fail(ledgerFailure(db));
            part.count = stagedPart.count;
            part.lastId = sqlite3_last_insert_rowid(db);
            part.firstId = part.lastId - part.count + 1;
            Fingerprint fingerprint;
            for (qint64 i = 0; i < part.count; ++i)
                fingerprint.add(part.firstId + i, stagedPart.keys[std::size_t(i)]);
            part.fingerprint = fingerprint.value();
        }
        parts.append(part);
    }
    // Run as the ledger's own statements are: a commit whose journal is gone, with
    // only its folder's sync failed, is stored, and counts as stored.
    if (sqlite::Statement commit(db, "COMMIT"); !commit.run())
        return fail(ledgerFailure(db));
    end();
    return parts;
}

void rollBack(sqlite3* db)
{
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace tilvex::import_pipeline
