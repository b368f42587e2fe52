/*
 * Tests statement composition and PDF writing: balances and ordering over a period, the first and
 * last entry days, paper size by locale, the suggested file name, and whole StatementRun writes.
 * The PDF tests read the file back through pdftotext: form feeds in its plain text count the
 * pages, and its -bbox output gives each word's horizontal box for checking margins and wrapping.
 * Tests that need data build their own TempLedger and QTemporaryDir, and _write drives a run until
 * its finished signal. Cancellation holds the writer mid-way with a Gate, and placement on disk is
 * checked with a durable_file::Recorder.
 */
#include "durable_file.h"
#include "fakes.h"
#include "pdf_text.h"
#include "statement.h"
#include "statement_run.h"
#include "timestamp_text.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// The two entry kinds given to addEntry throughout; composed statements sum them into periodIn and
// periodOut.
const QString CashIn = u"Cash In"_s;
const QString CashOut = u"Cash Out"_s;

// The timestamp text of a day and time, as the entry form writes it.
QString stamp(QDate day, int hour, int minute)
{
    return timestamp_text::write(QDateTime(day, QTime(hour, minute)));
}

// One word of the PDF's text as pdftotext places it, in the points of the page.
struct Word {
    int page; // 1-based
    // Only the horizontal edges are kept, since the checks concern margins and word order, not
    // lines.
    double xMin;
    double xMax;
    QString text;
};

// The words in the order they are drawn.
QList<Word> pdfWords(const QString& path)
{
    // With "-" as output, pdftotext writes its XHTML to stdout; if it cannot start or fails, the
    // output is empty and no words come back.
    QProcess process;
    process.start(u"pdftotext"_s, {u"-bbox"_s, path, u"-"_s});
    process.waitForFinished(60000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // One pattern matches either a page start or a word, so a single scan sees both in document
    // order; captures 1 and 2 are xMin and xMax, capture 3 the raw word text.
    static const QRegularExpression tag(
        uR"re(<page |<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re"_s);
    QList<Word> words;
    int page = 0;
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        // The counter is bumped before the page's words, so words on the first page get page 1.
        if (match.captured(0).startsWith(u"<page"_s)) {
            ++page;
            continue;
        }
        words.append({page, match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3)});
    }
    return words;
}

// pdftotext ends every page with a form feed, so three pages give three; the empty output of a
// failed run gives 0.
qsizetype pageCountOf(const QString& text)
{
    return text.count(QChar(u'\f'));
}

} // namespace

class TestStatement : public QObject {
    Q_OBJECT

private slots:
    void periodBalancesAndOrder();
    void entryDays();
    void paper_data();
    void paper();
    void suggestedFileName();
    void pdfReadsBack();
    void emptyPeriodIsOnePage();
    void cancelLeavesNoFile();
    void unwritableFileFails();
    void placedOnceSyncedThenItsFolderSynced();

private:
    // Writes the statement of `request` from `ledger` to `path`; the outcome.
    StatementOutcome _write(TempLedger& ledger, const StatementRequest& request, const QString& path,
                            const StatementRun::Writer& writer = {});
};

// Uses the given writer, or an A4 PDF writer to path when none is given. The spy is attached
// before start so a quick finished signal is not missed. A run that does not finish within 60 s is
// reported as Failed with reason "did not finish"; otherwise the outcome is the first argument of
// the first signal.
StatementOutcome TestStatement::_write(TempLedger& ledger, const StatementRequest& request, const QString& path,
                                       const StatementRun::Writer& writer)
{
    StatementRun run(ledger.db(), request, writer ? writer : StatementRun::pdfWriter(path, QPageSize::A4));
    QSignalSpy finished(&run, &StatementRun::finished);
    run.start();
    if (!finished.wait(60000))
        return {StatementOutcome::Kind::Failed, u"did not finish"_s, {}};
    return finished.at(0).at(0).value<StatementOutcome>();
}

// Opening 0.1 + 0.2 - 0.05 = 0.25 exactly, with no floating drift; in 100 + 2.2 = 102.2; out 20 +
// 1.1 = 21.1; closing 0.25 + 102.2 - 21.1 = 81.35.
void TestStatement::periodBalancesAndOrder()
{
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    const QDate from(2025, 3, 1);
    const QDate to(2025, 3, 31);
    // Before the period: the opening balance, exact to the cent.
    ledger.addEntry(profile, CashIn, 0.1, u"before in"_s, stamp(from.addDays(-1), 23, 59));
    ledger.addEntry(profile, CashIn, 0.2, u"before in 2"_s, stamp(QDate(2024, 1, 1), 9, 0));
    ledger.addEntry(profile, CashOut, 0.05, u"before out"_s, stamp(QDate(2024, 6, 1), 9, 0));
    // The period's, stored out of date order; two on the same minute keep their stored order.
    ledger.addEntry(profile, CashOut, 20, u"last day"_s, stamp(to, 23, 59));
    ledger.addEntry(profile, CashIn, 100, u"same minute first"_s, stamp(QDate(2025, 3, 10), 12, 0));
    ledger.addEntry(profile, CashOut, 1.1, u"same minute second"_s, stamp(QDate(2025, 3, 10), 12, 0));
    ledger.addEntry(profile, CashIn, 2.2, u"first day"_s, stamp(from, 0, 0));
    // After the period, of another profile, and without a readable date: in no balance.
    ledger.addEntry(profile, CashIn, 1000, u"after"_s, stamp(to.addDays(1), 0, 0));
    const qint64 other = *ledger.db().createProfile(u"Club"_s);
    ledger.addEntry(other, CashIn, 5000, u"other profile"_s, stamp(from, 9, 0));
    ledger.addEntry(profile, CashIn, 7, u"undated"_s, u"someday"_s);

    // The result converts to bool and is checked before use.
    const auto content = statement::compose(ledger.db().getTransactions(profile), {profile, u"Default"_s, from, to});
    QVERIFY(content);
    // Sorted by timestamp, with the two 12:00 entries left in the order they were stored.
    QCOMPARE(notesOf(content->entries),
             (QStringList{u"first day"_s, u"same minute first"_s, u"same minute second"_s, u"last day"_s}));
    QCOMPARE(content->openingBalance(), u"0.25"_s);
    QCOMPARE(content->periodIn.text(), u"102.2"_s);
    QCOMPARE(content->periodOut.text(), u"21.1"_s);
    QCOMPARE(content->closingBalance(), u"81.35"_s);
    QCOMPARE(content->undated, 1);
}

// An empty ledger gives no days; otherwise the earliest and latest dated entries, here a (31 Dec
// 2024) and b (3 Feb 2025), with "not a date" skipped.
void TestStatement::entryDays()
{
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    QVERIFY(!statement::entryDays(ledger.db().getTransactions(profile)));
    ledger.addEntry(profile, CashIn, 1, u"b"_s, stamp(QDate(2025, 2, 3), 8, 0));
    ledger.addEntry(profile, CashIn, 1, u"a"_s, stamp(QDate(2024, 12, 31), 23, 0));
    ledger.addEntry(profile, CashIn, 1, u"bad"_s, u"not a date"_s);
    ledger.addEntry(profile, CashIn, 1, u"c"_s, stamp(QDate(2025, 1, 15), 8, 0));
    const auto days = statement::entryDays(ledger.db().getTransactions(profile));
    QVERIFY(days);
    QCOMPARE(days->first, QDate(2024, 12, 31));
    QCOMPARE(days->second, QDate(2025, 2, 3));
}

// Letter follows the United States whatever the language, and A4 covers the others, the C locale
// included.
void TestStatement::paper_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("paper");
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << int(QPageSize::Letter);
    QTest::newRow("Spanish in the United States")
        << QLocale(QLocale::Spanish, QLocale::UnitedStates) << int(QPageSize::Letter);
    QTest::newRow("United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom) << int(QPageSize::A4);
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << int(QPageSize::A4);
    QTest::newRow("C") << QLocale::c() << int(QPageSize::A4);
}

void TestStatement::paper()
{
    QFETCH(QLocale, locale);
    QFETCH(int, paper);
    QCOMPARE(int(statement::paperFor(locale)), paper);
}

// The "/" and the newline in the profile name each become "-", giving "Club-Home-".
void TestStatement::suggestedFileName()
{
    QCOMPARE(statement::suggestedFileName(u"Club/Home\n"_s, QDate(2025, 3, 1), QDate(2025, 3, 31)),
             u"Statement Club-Home- 2025-03-01 to 2025-03-31.pdf"_s);
}

// 150 entries, five a day from 1 to 30 March at 08:00 to 12:00; i % 3 == 0 is Cash In. Ins total
// 50 × 10.25 + 3675 = 4187.5, outs 100 × 10.25 + 7500 = 8525, so closing is 1000.5 + 4187.5 - 8525
// = -3337.0.
void TestStatement::pdfReadsBack()
{
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    ledger.addEntry(profile, CashIn, 1000.5, u"carried over"_s, stamp(QDate(2025, 2, 28), 10, 0));
    QStringList words;
    for (int i = 1; i <= 60; ++i)
        words.append(u"alpha%1"_s.arg(i));
    // Entry 7 gets 60 separate words and entry 8 one 300-character word, to force both kinds of
    // wrapping.
    const QString unbroken(300, QChar(u'Z'));
    for (int i = 0; i < 150; ++i) {
        QString notes = u"entry %1"_s.arg(i);
        if (i == 7)
            notes = words.join(u' ');
        if (i == 8)
            notes = unbroken;
        ledger.addEntry(profile, i % 3 ? CashOut : CashIn, 10.25 + i, notes,
                        stamp(QDate(2025, 3, 1 + i / 5), 8 + i % 5, 0));
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(u"statement.pdf"_s);
    const StatementRequest request{profile, u"Household"_s, QDate(2025, 3, 1), QDate(2025, 3, 31)};
    const StatementOutcome outcome = _write(ledger, request, path);
    QCOMPARE(outcome.reason, QString());
    QCOMPARE(outcome.kind, StatementOutcome::Kind::Done);

    const QString text = pdfText(path);
    const qsizetype pages = pageCountOf(text);
    QVERIFY2(pages >= 3, qPrintable(u"%1 pages"_s.arg(pages)));
    QVERIFY(text.contains(u"Statement"_s));
    QVERIFY(text.contains(u"Household"_s));
    QVERIFY(text.contains(u"From 1 Mar 2025 to 31 Mar 2025"_s));
    QVERIFY(text.contains(u"Opening Balance: 1000.5"_s));
    QVERIFY(text.contains(u"Total Cash In"_s));
    static const QRegularExpression closing(uR"(Closing Balance\s+-3337\.0)"_s);
    QVERIFY(text.contains(closing));
    // Every page has its number and the column headers.
    static const QRegularExpression headers(uR"(Date\s+Notes\s+Cash In\s+Cash Out\s+Balance)"_s);
    // One header row per page, so the row repeats after every page break.
    QCOMPARE(text.count(headers), pages);
    for (qsizetype page = 1; page <= pages; ++page)
        QVERIFY2(text.contains(u"Page %1 of %2"_s.arg(page).arg(pages)), qPrintable(u"page %1"_s.arg(page)));
    // A few figures as they are stored and summed.
    for (const QString& figure : {u"10.25"_s, u"159.25"_s, u"1010.75"_s})
        QVERIFY2(text.contains(figure), qPrintable(figure));

    // The long notes wrap within the page: a word at a time, or anywhere in a word longer than the column.
    const QList<Word> drawn = pdfWords(path);
    QStringList alphas;
    QString zs;
    for (const Word& word : drawn) {
        // Every word lies at least 42 points in from either edge of an A4 page 595.3 points wide.
        QVERIFY2(word.xMin >= 42 && word.xMax <= 595.3 - 42, qPrintable(word.text));
        if (word.text.startsWith(u"alpha"_s))
            alphas.append(word.text);
        if (word.text.startsWith(u'Z'))
            zs += word.text;
    }
    // All alpha words return in order, so wrapping breaks only between words; the Z pieces joined
    // give back the unbroken word, so it was split within itself.
    QCOMPARE(alphas, words);
    QCOMPARE(zs, unbroken);
}

// Only "earlier" precedes March, so opening and closing are both 12.5; "later" in May counts
// nowhere.
void TestStatement::emptyPeriodIsOnePage()
{
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    ledger.addEntry(profile, CashIn, 12.5, u"earlier"_s, stamp(QDate(2025, 1, 2), 10, 0));
    ledger.addEntry(profile, CashOut, 2, u"later"_s, stamp(QDate(2025, 5, 2), 10, 0));
    QTemporaryDir folder;
    const QString path = folder.filePath(u"empty.pdf"_s);
    const StatementOutcome outcome = _write(ledger, {profile, u"Default"_s, QDate(2025, 3, 1), QDate(2025, 3, 31)},
                                            path);
    QCOMPARE(outcome.kind, StatementOutcome::Kind::Done);
    const QString text = pdfText(path);
    QCOMPARE(pageCountOf(text), 1);
    QVERIFY(text.contains(u"No entries in this period"_s));
    QVERIFY(text.contains(u"Opening Balance: 12.5"_s));
    static const QRegularExpression closing(uR"(Closing Balance\s+12\.5)"_s);
    QVERIFY(text.contains(closing));
    QVERIFY(text.contains(u"Page 1 of 1"_s));
}

void TestStatement::cancelLeavesNoFile()
{
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    // 400 entries, all in March (days 1 to 28), so writing is long enough to be stopped mid-way.
    for (int i = 0; i < 400; ++i)
        ledger.addEntry(profile, CashIn, i, u"entry"_s, stamp(QDate(2025, 3, 1 + i % 28), 9, 0));
    QTemporaryDir folder;
    const QString path = folder.filePath(u"statement.pdf"_s);
    // An earlier statement stays as it was.
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // The writer is held on its way, with pages begun, until the run is cancelled.
    Gate gate;
    gate.close();
    const StatementRun::Writer pdf = StatementRun::pdfWriter(path, QPageSize::A4);
    // Forwards progress and, after 200 per mille, calls the gate's pass(), where the writer is
    // held while the gate is closed.
    const StatementRun::Writer held = [&](const StatementContent& content, const std::stop_token& stop,
                                          const std::function<void(int)>& progress) {
        return pdf(content, stop, [&](int perMille) {
            progress(perMille);
            if (perMille > 200)
                gate.pass();
        });
    };
    StatementRun run(ledger.db(), {profile, u"Default"_s, QDate(2025, 3, 1), QDate(2025, 3, 31)}, held);
    QSignalSpy finished(&run, &StatementRun::finished);
    run.start();
    // One waiter at the gate means the writer is held with pages begun, so the cancel lands
    // mid-write.
    QVERIFY(QTest::qWaitFor([&] { return gate.waiting() == 1; }, 30000));
    run.cancel();
    // Opening after cancel lets the writer resume with its stop already requested.
    gate.open();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.at(0).at(0).value<StatementOutcome>().kind, StatementOutcome::Kind::Cancelled);
    // QDir::Hidden also lists dot-files, so any leftover partial file would break this compare.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"statement.pdf"_s});
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

// The folder "missing" does not exist, so the write fails, the reason starts with "cannot write
// <path>: ", and nothing is left at the path.
void TestStatement::unwritableFileFails()
{
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    QTemporaryDir folder;
    const QString path = folder.filePath(u"missing/statement.pdf"_s);
    const StatementOutcome outcome = _write(ledger, {profile, u"Default"_s, QDate(2025, 3, 1), QDate(2025, 3, 31)},
                                            path);
    QCOMPARE(outcome.kind, StatementOutcome::Kind::Failed);
    QVERIFY2(outcome.reason.startsWith(u"cannot write %1: "_s.arg(path)), qPrintable(outcome.reason));
    QVERIFY(!QFileInfo::exists(path));
}

void TestStatement::placedOnceSyncedThenItsFolderSynced()
{
    // The statement replaces the earlier file only with its data on the disk,
    // and the rename is made durable by a sync of its folder after it.
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    ledger.addEntry(profile, CashIn, 5, u"in"_s, stamp(QDate(2025, 3, 3), 9, 0));
    QTemporaryDir folder;
    const QString path = folder.filePath(u"statement.pdf"_s);
    // Created before the run so it is in scope through the write; expects exactly one replace of
    // the path, then one sync of the folder's absolute path.
    const durable_file::Recorder recorder;
    const StatementOutcome outcome = _write(ledger, {profile, u"Default"_s, QDate(2025, 3, 1), QDate(2025, 3, 31)},
                                            path);
    QCOMPARE(outcome.kind, StatementOutcome::Kind::Done);
    QCOMPARE(recorder.steps(), QStringList({u"replace "_s + path, u"sync "_s + QDir(folder.path()).absolutePath()}));
}

// Runs the slots in declared order, with paper_data feeding each row to paper.
QTEST_MAIN(TestStatement)
#include "test_statement.moc"
