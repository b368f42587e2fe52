// The statement of a 100,000-entry profile, every day from its first entry's
// to its last one's, written to PDF as "Save as PDF…" writes it:
//   statement_100k_pdf_vs_bare: the whole run (the read on its worker, the
//     sums, the counting pass and the drawing pass, the file renamed into
//     place) against a bare loop that reads the same rows and draws them with
//     the same font into a QPdfWriter, one line each, without wrapping or
//     counting pages; the best of three runs each, side by side;
//   statement_peak_ratio: in a fresh process of this program, the highest
//     resident memory while the statement is written against the resident
//     memory of the program at rest, its window showing the profile;
//   statement_ui_max_stall_ms: the longest the window's event loop waits for
//     a turn while the statement is written (the median of three rounds).

#include "bench_support.h"
#include "fakes.h"
#include "stall_meter.h"

#include "amount_display.h"
#include "amount_text.h"
#include "app_context.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "statement_layout.h"
#include "statement_run.h"
#include "system_platform.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace tilvex;
using namespace tilvex::bench;
using tilvex::testing::FakeFolderPicker;
using tilvex::testing::FakeLinkOpener;
using tilvex::testing::FakeStoragePermission;
using tilvex::testing::FixedClock;
using tilvex::testing::MemoryPreferenceStore;

namespace {

constexpr int Rows = 100'000;

// The window as the program shows it, on `db`, once its profile is loaded.
struct Program {
    explicit Program(DatabaseHelper& db, const QDateTime& now)
        : clock(now)
        , context{db, theme, preferences, clock, folderPicker, linkOpener, permission, history, moneyFormat}
    {
        window = std::make_unique<CashBookApp>(context);
        window->show();
        waitUntil([this] {
            return !window->home()->state().isLoading() && !window->home()->state().shown().isReadingEntries();
        });
    }
    MemoryPreferenceStore preferences;
    ThemeNotifier theme{preferences};
    FixedClock clock;
    FakeFolderPicker folderPicker;
    FakeLinkOpener linkOpener;
    FakeStoragePermission permission;
    LedgerHistory history;
    MoneyFormat moneyFormat{preferences};
    AppContext context;
    std::unique_ptr<CashBookApp> window;
};

StatementRequest requestFor(DatabaseHelper& db, qint64 profileId)
{
    const auto days = statement::entryDays(db.getTransactions(profileId));
    return {profileId, QStringLiteral("Default"), days->first, days->second};
}

// Writes the statement as the dialog does and turns the event loop until it is written.
bool writeStatement(DatabaseHelper& db, const StatementRequest& request, const QString& path)
{
    StatementRun run(db, request, StatementRun::pdfWriter(path, QPageSize::A4));
    bool done = false;
    bool written = false;
    QObject::connect(&run, &StatementRun::finished, [&](const StatementOutcome& outcome) {
        done = true;
        written = outcome.kind == StatementOutcome::Kind::Done;
    });
    run.start();
    waitUntil([&] { return done; });
    return written;
}

// The same rows read, then drawn one line each: date, notes, the amount in its
// column and the running balance, the amounts right-aligned, a new page when full.
void bareStatement(DatabaseHelper& db, qint64 profileId, const QString& path)
{
    const RowList rows = db.getTransactions(profileId);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter(&writer);
    const QFont font = StatementLayout::bodyFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font, &writer);
    const qreal width = writer.width();
    const qreal bottom = writer.height();
    const qreal line = metrics.lineSpacing();
    const int type = rows.column("type");
    const int amount = rows.column("amount");
    const int notes = rows.column("notes");
    const int date = rows.column("date");
    double balance = 0;
    qreal y = 0;
    for (RowView row : rows) {
        if (y + line > bottom) {
            writer.newPage();
            y = 0;
        }
        const double value = row.at(amount).toDouble();
        const bool in = row.at(type).equals(type_labels::CashIn);
        balance += in ? value : -value;
        const QString amountText = tilvex::amountText(value);
        const QString balanceText = tilvex::amountText(balance);
        const qreal baseline = y + metrics.ascent();
        painter.drawText(QPointF(0, baseline), row.at(date).toString());
        painter.drawText(QPointF(width * 0.25, baseline), row.at(notes).toString());
        const qreal column = in ? width * 0.72 : width * 0.86;
        painter.drawText(QPointF(column - metrics.horizontalAdvance(amountText), baseline), amountText);
        painter.drawText(QPointF(width - metrics.horizontalAdvance(balanceText), baseline), balanceText);
        y += line;
    }
}

// The fresh process: the program at rest on the ledger in `folder`, then the statement.
int peakRun(const QString& folder, qint64 profileId)
{
    DatabaseHelper db([folder] { return folder; });
    Program program(db, QDateTime::currentDateTime());
    const StatementRequest request = requestFor(db, profileId);
    const long long rest = statusKiB("VmRSS:");
    // The high-water mark starts again from here (Linux: "5" resets VmHWM to VmRSS).
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return 1;
    clear.close();
    QTemporaryDir out;
    if (!writeStatement(db, request, out.filePath(QStringLiteral("statement.pdf"))))
        return 1;
    std::printf("%lld %lld\n", rest, statusKiB("VmHWM:"));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--peak") == 0)
        return peakRun(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());

    const QDateTime now = QDateTime::currentDateTime();
    SeededLedger ledger(Rows, now);
    DatabaseHelper& db = ledger.db();
    const qint64 profile = ledger.mainProfileId();
    const StatementRequest request = requestFor(db, profile);
    QTemporaryDir out;
    const QString ours = out.filePath(QStringLiteral("statement.pdf"));
    const QString bare = out.filePath(QStringLiteral("bare.pdf"));

    double statementSeconds = 1e300;
    double bareSeconds = 1e300;
    bool written = true;
    for (int round = 0; round < 3; ++round) {
        bareSeconds = std::min(bareSeconds, bestSeconds(1, [&] { bareStatement(db, profile, bare); }));
        statementSeconds = std::min(statementSeconds,
                                    bestSeconds(1, [&] { written = writeStatement(db, request, ours) && written; }));
    }
    std::printf("statement of %d entries %.2f s (%lld bytes), bare loop %.2f s (%lld bytes)\n", Rows, statementSeconds,
                QFileInfo(ours).size(), bareSeconds, QFileInfo(bare).size());
    if (!written)
        return 1;
    report("statement_100k_pdf_vs_bare", statementSeconds / bareSeconds, 1.5);

    // A fresh process of this program, on the same ledger file.
    QProcess fresh;
    fresh.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), ledger.folder(), QString::number(profile)});
    if (!fresh.waitForFinished(10 * 60 * 1000) || fresh.exitCode() != 0)
        return 1;
    const QList<QByteArray> kib = fresh.readAllStandardOutput().trimmed().split(' ');
    const double rest = kib.value(0).toDouble();
    const double peak = kib.value(1).toDouble();
    std::printf("resident: %.0f KiB at rest, %.0f KiB at most while writing\n", rest, peak);
    report("statement_peak_ratio", peak / rest, 1.3);

    Program program(db, now);
    StallMeter meter;
    std::vector<double> stalls;
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<StatementRun> run;
        bool done = false;
        stalls.push_back(meter.measure(
            [&] {
                run = std::make_unique<StatementRun>(db, request, StatementRun::pdfWriter(ours, QPageSize::A4));
                QObject::connect(run.get(), &StatementRun::finished, [&] { done = true; });
                run->start();
            },
            [&] { return done; }));
    }
    std::printf("longest stalls: %.1f, %.1f, %.1f ms\n", stalls[0], stalls[1], stalls[2]);
    report("statement_ui_max_stall_ms", median(stalls), 50);
    return 0;
}
