// The import of bank CSV files, each figure against a reference measured in the same run:
// - a 1,000,000-line CSV through the dialog's own reading, mapping and writing code
//   (ImportSource, FormatDetector, ImportRun) with the preview skipped, into an empty
//   profile, against the sqlite3 shell's `.import` of the same file into a bare table;
// - the peak memory of that import, in a fresh process of this program (VmHWM, MiB);
// - the window's longest stall while the same import runs from the "Import Entries"
//   dialog of a CashBookApp (ms);
// - 10,000 lines, half of them in a profile of 1,000,000 entries already, previewed
//   and imported with those found and skipped, against a bare scan of that profile.

#include "bench_support.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "fakes.h"
#include "import_dialog.h"
#include "import_preview.h"
#include "import_run.h"
#include "ledger_history.h"
#include "modal_dialog.h"
#include "stall_meter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <optional>

using namespace tilvex;
using namespace tilvex::bench;
using tilvex::testing::FakeEnvironment;

namespace {

constexpr char SqliteShell[] = "/usr/bin/sqlite3";

// A bank's export: semicolons, day-first dates, decimal commas with thousands
// points, a signed amount and a running balance.
void writeBankCsv(const QString& path, int lines)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        qFatal("cannot write %s", qPrintable(path));
    std::fputs("Buchungstag;Verwendungszweck;Betrag;Saldo\n", file);
    for (int i = 0; i < lines; ++i) {
        const int day = 1 + i % 28, month = 1 + i / 28 % 12, year = 2020 + i / 336 % 6;
        const qint64 cents = qint64(i) * 7919 % 500000 + 1;
        const char* sign = i % 3 ? "-" : "";
        if (cents >= 100000)
            std::fprintf(file, "%02d.%02d.%d;Payment %d;%s%lld.%03lld,%02lld;%d,00\n", day, month, year, i, sign,
                         cents / 100000, cents / 100 % 1000, cents % 100, i);
        else
            std::fprintf(file, "%02d.%02d.%d;Payment %d;%s%lld,%02lld;%d,00\n", day, month, year, i, sign, cents / 100,
                         cents % 100, i);
    }
    std::fclose(file);
}

// The job an Import of `path` into profile `profileId` gives, without a preview.
ImportPreview::Job jobFor(const QString& path, qint64 profileId)
{
    Expected<std::unique_ptr<import::ImportSource>> opened = import::ImportSource::open(path);
    if (!opened)
        qFatal("cannot open %s: %s", qPrintable(path), qPrintable(opened.error()));
    std::shared_ptr<const import::ImportSource> source = std::move(*opened);
    const import::SourceTable table = source->tables().constFirst();
    const import::ColumnMapping mapping = import::guessMapping(table.header);
    const Expected<import::ValueFormats> formats = import_pipeline::detectFormats(*source, 0, mapping, {});
    if (!formats)
        qFatal("cannot read %s: %s", qPrintable(path), qPrintable(formats.error()));
    import_pipeline::TablePlan plan;
    plan.settings = {mapping, *formats};
    plan.headerFields = int(table.header.size());
    plan.profileName = QStringLiteral("Default");
    plan.profileId = profileId;
    return {source, {plan}, {}};
}

// Imports `path` into the "Default" profile of `db` as the dialog's Import does; the entries stored.
qint64 importWithoutPreview(DatabaseHelper& db, const QString& path)
{
    LedgerHistory history;
    ImportRun run(db, history, jobFor(path, db.getDefaultProfile()["id"].toInteger()));
    std::optional<ActionResult> result;
    QObject::connect(&run, &ImportRun::finished, [&](const ActionResult& outcome) { result = outcome; });
    run.start();
    if (!waitUntil([&] { return result.has_value(); }, std::chrono::minutes(5)) || !*result)
        qFatal("the import failed: %s", result && !*result ? qPrintable(result->error().message) : "no end");
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db.database(), "SELECT count(*) FROM transactions", -1, &count, nullptr);
    sqlite3_step(count);
    const qint64 stored = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    return stored;
}

double sqliteImportSeconds(const QString& csv, const QString& folder)
{
    const QString database = folder + QStringLiteral("/reference.db");
    QFile::remove(database);
    return bestSeconds(1, [&] {
        QProcess shell;
        shell.start(QString::fromLatin1(SqliteShell),
                    {database, QStringLiteral(".mode csv"), QStringLiteral(".separator ;"),
                     QStringLiteral(".import '%1' bank").arg(csv)});
        if (!shell.waitForFinished(300000) || shell.exitCode() != 0)
            qFatal("sqlite3 failed: %s", shell.readAllStandardError().constData());
    });
}

// The child's part: one import of `csv` into a fresh ledger, then the process's peak resident set in MiB.
int measurePeak(const QString& csv)
{
    QTemporaryDir folder;
    DatabaseHelper db([path = folder.path()] { return path; });
    importWithoutPreview(db, csv);
    const long long kib = statusKiB("VmHWM:");
    if (kib < 0)
        return 1;
    std::printf("%lld\n", kib / 1024);
    return 0;
}

double peakMiB(const QString& csv)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), csv});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        qFatal("the measuring process failed: %s", child.readAllStandardError().constData());
    return child.readAllStandardOutput().trimmed().toDouble();
}

// From Import in the dialog of a window on an empty ledger until the dialog has
// closed and the home page shows the entries.
double windowStallMs(const QString& csv)
{
    FakeEnvironment environment;
    CashBookApp window(environment.context);
    window.resize(1100, 760);
    window.show();
    const auto homeIdle = [&] {
        return !window.home()->state().isLoading() && !window.home()->state().shown().isReadingEntries();
    };
    waitUntil(homeIdle);
    window.previewImport(csv);
    auto* dialog = qobject_cast<ImportDialog*>(ModalDialog::openDialogs(&window).value(0));
    if (!dialog
        || !waitUntil([&] { return dialog->state().phase() == ImportPreview::Phase::Ready; }, std::chrono::minutes(5)))
        qFatal("the preview did not end");
    QPushButton* import = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Import"))
            import = button;
    StallMeter meter;
    return meter.measure([import] { import->click(); },
                         [&] { return ModalDialog::openDialogs(&window).isEmpty() && homeIdle(); });
}

// 10,000 lines of the ledger's own forms (type, amount, notes, timestamp text): the
// first half copies of entries of `profileId`, the second half new ones.
void writeHalfKnown(const QString& path, DatabaseHelper& db, qint64 profileId)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray text = "Type;Amount;Notes;Date\n";
    sqlite3_stmt* some = nullptr;
    sqlite3_prepare_v2(db.database(),
                       "SELECT type, amount, notes, date FROM transactions WHERE profileId = ? AND id % 200 = 7 "
                       "LIMIT 5000",
                       -1, &some, nullptr);
    sqlite3_bind_int64(some, 1, profileId);
    int lines = 0;
    while (sqlite3_step(some) == SQLITE_ROW) {
        char amount[64];
        std::snprintf(amount, sizeof amount, "%.2f", sqlite3_column_double(some, 1));
        text += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(some, 0))) + ';' + amount + ";\""
                + reinterpret_cast<const char*>(sqlite3_column_text(some, 2)) + "\";\""
                + reinterpret_cast<const char*>(sqlite3_column_text(some, 3)) + "\"\n";
        ++lines;
    }
    sqlite3_finalize(some);
    for (int i = lines; i < 10000; ++i)
        text += "Cash Out;" + QByteArray::number(1 + i % 900) + ".25;\"New payment " + QByteArray::number(i)
                + "\";\"Sat, 5 Apr 2025 12:00 PM\"\n";
    file.write(text);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        QCoreApplication app(argc, argv);
        return measurePeak(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure shows as it is measured
    QTemporaryDir files;
    const QString csv = files.filePath(QStringLiteral("bank.csv"));
    writeBankCsv(csv, MillionRows);

    // Side by side, alternating, the best of two each.
    double reference = 1e300, ours = 1e300;
    for (int round = 0; round < 2; ++round) {
        reference = std::min(reference, sqliteImportSeconds(csv, files.path()));
        QTemporaryDir folder;
        DatabaseHelper db([path = folder.path()] { return path; });
        qint64 stored = 0;
        ours = std::min(ours, bestSeconds(1, [&] { stored = importWithoutPreview(db, csv); }));
        if (stored != MillionRows)
            qFatal("stored %lld of %d entries", static_cast<long long>(stored), MillionRows);
    }
    std::printf("1M-line CSV: import %.2f s, sqlite3 .import %.2f s\n", ours, reference);
    report("import_1m_csv_vs_sqlite_import", ours / reference, 3);
    report("import_1m_peak_mib", peakMiB(csv), 300);
    report("import_ui_max_stall_ms", windowStallMs(csv), 50);

    const QDateTime now = QDateTime::currentDateTime();
    SeededLedger ledger(MillionRows, now);
    const qint64 profile = ledger.mainProfileId();
    const QString halfKnown = files.filePath(QStringLiteral("half-known.csv"));
    writeHalfKnown(halfKnown, ledger.db(), profile);
    double scan = 1e300;
    for (int i = 0; i < 3; ++i)
        scan = std::min(scan, bareScanSeconds(ledger.db(), profile));
    // Each round imports into a profile that holds the other half already: the import is taken back after it.
    double merged = 1e300;
    for (int round = 0; round < 2; ++round) {
        LedgerHistory history;
        QElapsedTimer clock;
        clock.start();
        ImportPreview preview(ledger.db(), profile);
        preview.open(halfKnown);
        waitUntil([&] { return preview.phase() == ImportPreview::Phase::Ready; });
        if (preview.freshCount() != 5000)
            qFatal("%lld new of 10,000 lines, not 5,000", static_cast<long long>(preview.freshCount()));
        ImportRun run(ledger.db(), history, *preview.job());
        bool ended = false;
        QObject::connect(&run, &ImportRun::finished, [&] { ended = true; });
        run.start();
        waitUntil([&] { return ended; });
        merged = std::min(merged, double(clock.nsecsElapsed()) / 1e9);
        history.undo();
    }
    std::printf("10k lines into 1M: %.3f s, bare scan %.3f s\n", merged, scan);
    report("import_10k_into_1m_vs_cold_scan", merged / scan, 1.5);
    return 0;
}
