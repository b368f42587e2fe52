// The whole export of a million-entry profile (plus a few small profiles),
// with the folder dialog answering at once, against a bare libxlsxwriter
// program that writes the same cells in constant_memory mode; the export's
// peak heap against the heap that the largest profile's loaded rows hold; and
// the longest the window's event loop waits for a turn during the export (ms).
//
// Peak heap: this program replaces malloc, calloc, realloc, free and the
// aligned allocators with thin wrappers around glibc's own (__libc_malloc,
// ...) that add and subtract malloc_usable_size of every block and keep the
// highest total seen. Every allocation of the process is counted (Qt, SQLite,
// libxlsxwriter, operator new), so the figure is the true high-water mark of
// live heap blocks, not a sample that could miss a short spike. The wrappers
// run for the whole program, so the bare program pays the same small cost.

#include "bench_support.h"
#include "spreadsheet_export.h"
#include "stall_meter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace tilvex;
using namespace tilvex::bench;

// ---- heap accounting -------------------------------------------------------

namespace {

// Plain loads and stores, no locked read-modify-write: the allocations that
// matter happen on the main thread, and a lost update from another thread
// could only blur the figure by one block.
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

inline void account(long long delta)
{
    const long long now = liveBytes.load(std::memory_order_relaxed) + delta;
    liveBytes.store(now, std::memory_order_relaxed);
    if (now > peakBytes.load(std::memory_order_relaxed))
        peakBytes.store(now, std::memory_order_relaxed);
}

inline void* counted(void* block)
{
    if (block)
        account(static_cast<long long>(malloc_usable_size(block)));
    return block;
}

long long live()
{
    return liveBytes.load(std::memory_order_relaxed);
}

// Starts a new high-water mark at the present level.
void resetPeak()
{
    peakBytes.store(live(), std::memory_order_relaxed);
}

long long peak()
{
    return peakBytes.load(std::memory_order_relaxed);
}

} // namespace

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) noexcept
{
    return counted(__libc_malloc(size));
}

void* calloc(size_t count, size_t size) noexcept
{
    return counted(__libc_calloc(count, size));
}

void* realloc(void* block, size_t size) noexcept
{
    const long long before = block ? static_cast<long long>(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    if (moved)
        account(static_cast<long long>(malloc_usable_size(moved)) - before);
    else if (block && size == 0)
        account(-before); // realloc(p, 0) freed p
    return moved;
}

void free(void* block) noexcept
{
    if (block)
        account(-static_cast<long long>(malloc_usable_size(block)));
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size) noexcept
{
    return counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    void* block = counted(__libc_memalign(alignment, size));
    if (!block)
        return 12; // ENOMEM
    *out = block;
    return 0;
}

void* valloc(size_t size) noexcept
{
    return counted(__libc_memalign(4096, size));
}

void* pvalloc(size_t size) noexcept
{
    return counted(__libc_memalign(4096, (size + 4095) & ~size_t(4095)));
}
} // extern "C"

// ---- the bare program ------------------------------------------------------

namespace {

struct BareEntry {
    double id = 0;
    std::string type;
    double amount = 0;
    bool hasNotes = false;
    std::string notes;
    std::string date;
};

struct BareProfile {
    std::string name;
    std::vector<BareEntry> entries;
};

std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

// The cells, read once before any timing, as plain C strings and numbers:
// the bare program's time is libxlsxwriter's work alone.
std::vector<BareProfile> readCells(sqlite3* db)
{
    std::vector<BareProfile> profiles;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, name FROM profiles", -1, &list, nullptr);
    std::vector<qint64> ids;
    while (sqlite3_step(list) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(list, 0));
        profiles.push_back({columnText(list, 1), {}});
    }
    sqlite3_finalize(list);
    for (std::size_t p = 0; p < ids.size(); ++p) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT id, type, amount, notes, date FROM transactions WHERE profileId = ?", -1,
                           &select, nullptr);
        sqlite3_bind_int64(select, 1, ids[p]);
        while (sqlite3_step(select) == SQLITE_ROW) {
            BareEntry entry;
            entry.id = double(sqlite3_column_int64(select, 0));
            entry.type = columnText(select, 1);
            entry.amount = sqlite3_column_double(select, 2);
            entry.hasNotes = sqlite3_column_type(select, 3) != SQLITE_NULL;
            entry.notes = columnText(select, 3);
            entry.date = columnText(select, 4);
            profiles[p].entries.push_back(std::move(entry));
        }
        sqlite3_finalize(select);
    }
    return profiles;
}

// The same workbook as the export: the empty "Sheet1", then per profile a
// header row and its entries, numbers as number cells and texts as text cells.
bool writeBare(const std::vector<BareProfile>& profiles, const QByteArray& path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook || !workbook_add_worksheet(workbook, nullptr))
        return false;
    static const char* const Header[] = {"ID", "Type", "Amount", "Notes", "Date"};
    for (const BareProfile& profile : profiles) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, profile.name.c_str());
        if (!sheet)
            return false;
        lxw_row_t row = 0;
        for (lxw_col_t c = 0; c < 5; ++c)
            worksheet_write_string(sheet, row, c, Header[c], nullptr);
        for (const BareEntry& entry : profile.entries) {
            ++row;
            worksheet_write_number(sheet, row, 0, entry.id, nullptr);
            worksheet_write_string(sheet, row, 1, entry.type.c_str(), nullptr);
            worksheet_write_number(sheet, row, 2, entry.amount, nullptr);
            if (entry.hasNotes)
                worksheet_write_string(sheet, row, 3, entry.notes.c_str(), nullptr);
            worksheet_write_string(sheet, row, 4, entry.date.c_str(), nullptr);
        }
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// The folder dialog, answering at once with a fixed folder.
class FixedFolderPicker final : public FolderPicker {
public:
    explicit FixedFolderPicker(QString folder)
        : _folder(std::move(folder))
    {
    }
    void pickFolder(const QString&, const std::function<void(std::optional<QString>)>& done) override { done(_folder); }

private:
    QString _folder;
};

double megabytes(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    const QDateTime now(QDate(2025, 4, 5), QTime(21, 7), Qt::LocalTime);
    constexpr int SmallProfiles = 5;
    std::printf("Seeding %d entries and %d small profiles...\n", MillionRows, SmallProfiles);
    std::fflush(stdout);
    SeededLedger ledger(MillionRows, now, SmallProfiles);
    DatabaseHelper& db = ledger.db();
    QTemporaryDir out;

    DesktopStoragePermission permission;
    FixedFolderPicker picker(out.path());
    ExportOutcome outcome{ExportOutcome::Kind::Failed, {}, {}};
    // One run with the event loop turning, as in the program.
    const auto runExport = [&] {
        ExportRun run(db, permission, picker);
        QEventLoop loop;
        QObject::connect(&run, &ExportRun::finished, &loop, [&](const ExportOutcome& o) {
            outcome = o;
            loop.quit();
        });
        run.start();
        if (run.isRunning())
            loop.exec();
    };
    // The same, watched: the longest gap between turns of the loop, ms.
    StallMeter meter;
    const auto measuredExport = [&] {
        ExportRun run(db, permission, picker);
        bool ended = false;
        QObject::connect(&run, &ExportRun::finished, [&](const ExportOutcome& o) {
            outcome = o;
            ended = true;
        });
        return meter.measure([&] { run.start(); }, [&] { return ended; });
    };

    // Memory first, before any load or export has left storage to reuse: the heap that the
    // largest profile's rows hold once loaded, and the export's high-water mark above what
    // the process held before it started. The rows stay loaded during the export, as the
    // home screen's do, so the export cannot borrow their storage.
    long long rowsBytes = 0;
    long long exportPeak = 0;
    {
        const long long before = live();
        const RowList rows = db.getTransactions(ledger.mainProfileId());
        rowsBytes = live() - before;
        std::printf("largest profile: %lld rows hold %.1f MB\n", static_cast<long long>(rows.size()),
                    megabytes(double(rowsBytes)));
        const long long baseline = live();
        resetPeak();
        runExport();
        exportPeak = peak() - baseline;
        std::printf("export peak heap: %.1f MB above the %.1f MB held before (%.1f MB left after)\n",
                    megabytes(double(exportPeak)), megabytes(double(baseline)), megabytes(double(live() - baseline)));
        if (outcome.kind != ExportOutcome::Kind::Exported) {
            std::printf("export failed: %s\n", qPrintable(outcome.message));
            return 1;
        }
    }

    // Warm the database and file caches with one untimed run of each.
    std::vector<BareProfile> cells = readCells(db.database());
    const QByteArray barePath = QFile::encodeName(out.filePath(QStringLiteral("bare.xlsx")));
    if (!writeBare(cells, barePath)) {
        std::printf("the bare program failed\n");
        return 1;
    }
    runExport();
    if (outcome.kind != ExportOutcome::Kind::Exported) {
        std::printf("export failed: %s\n", qPrintable(outcome.message));
        return 1;
    }

    // Alternate the two so that neither is favoured by what the other left in the caches.
    constexpr int Runs = 5;
    double exportSeconds = 1e300, bareSeconds = 1e300;
    for (int run = 0; run < Runs; ++run) {
        const double bare = bestSeconds(1, [&] { writeBare(cells, barePath); });
        const double exported = bestSeconds(1, runExport);
        std::printf("run %d: bare %.3f s, export %.3f s\n", run + 1, bare, exported);
        std::fflush(stdout);
        bareSeconds = std::min(bareSeconds, bare);
        exportSeconds = std::min(exportSeconds, exported);
    }
    std::printf("export:      %.3f s (%s)\n", exportSeconds, qPrintable(outcome.message));
    std::printf("bare writer: %.3f s, %.1f MB file; export file %.1f MB\n", bareSeconds,
                megabytes(double(QFileInfo(QFile::decodeName(barePath)).size())),
                megabytes(double(QFileInfo(outcome.path).size())));
    cells = {};

    double stallMs = 0;
    for (int run = 0; run < 3; ++run)
        stallMs = std::max(stallMs, measuredExport());
    std::printf("longest wait of the event loop during an export: %.1f ms\n", stallMs);

    report("export_vs_bare", exportSeconds / bareSeconds, 1.3);
    report("export_memory_ratio", double(exportPeak) / double(rowsBytes), 1.2);
    report("export_ui_max_stall_ms", stallMs, 100);
    return 0;
}
