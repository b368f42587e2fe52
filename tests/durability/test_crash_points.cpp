// Every writing operation, with the power lost after each of its disk events:
// the next start must find the ledger sound, exactly as it was before or after
// the operation (after, once the user was told it was done), and every other
// file either as it was or as the operation left it.

#include "crash_disk.h"
#include "crash_vfs.h"
#include "durability_scene.h"
#include "pdf_text.h"
#include "sweep.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace tilvex;
using namespace tilvex::durability;
using namespace Qt::StringLiterals;

namespace {

// Points tried per operation in the short pass, and at most in the whole sweep,
// and the seeds tried at each point in the whole sweep.
constexpr qsizetype ShortPoints = 12;
constexpr qsizetype FullPoints = 300;
constexpr quint64 FullSeeds = 32;

enum class Found { Before, After, Broken };

struct Verdict {
    Found found;
    QString why; // for Broken
};

QString absent()
{
    return u"absent"_s;
}

// How the files after a power cut compare with those before and after the operation.
Verdict judge(const View& crashed, const View& before, const View& after, bool told, const QStringList& exact)
{
    QSet<QString> keys;
    for (const View* view : {&crashed, &before, &after})
        for (auto i = view->cbegin(); i != view->cend(); ++i)
            keys.insert(i.key());
    for (const QString& key : keys) {
        const QString now = crashed.value(key, absent());
        if (now != before.value(key, absent()) && now != after.value(key, absent()))
            return {Found::Broken, u"%1 holds neither its state before nor after: %2"_s.arg(key, now.left(200))};
    }
    // What decides the outcome: the ledger, or the files the operation makes when it leaves the ledger alone.
    const bool ledgerChanges = before.value(LedgerKey) != after.value(LedgerKey);
    const QStringList subject = ledgerChanges ? QStringList{LedgerKey} : exact;
    const auto as = [&](const View& view, const QStringList& keys) {
        return std::all_of(keys.cbegin(), keys.cend(), [&](const QString& key) {
            return crashed.value(key, absent()) == view.value(key, absent());
        });
    };
    if (as(after, subject)) {
        // A changed ledger comes after the files it depends on (the copy kept before a restore).
        if (ledgerChanges && !as(after, exact))
            return {Found::Broken, u"the ledger is as after, but not %1"_s.arg(exact.join(u", "))};
        return {Found::After, {}};
    }
    if (told)
        return {Found::Broken, u"the user was told it was done, but %1 is not as after it"_s.arg(subject.join(u", "))};
    if (as(before, subject))
        return {Found::Before, {}};
    return {Found::Broken, u"%1 mix the states before and after"_s.arg(subject.join(u", "))};
}

} // namespace

class TestCrashPoints : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void operation_data();
    void operation();
    void aCommitWhoseJournalMayComeBackIsCaught();
    void aTornStatementIsCaught();

private:
    QTemporaryDir _dir;
    QString _template;
};

void TestCrashPoints::initTestCase()
{
    crash_vfs::install();
    QVERIFY(_dir.isValid());
    _dir.setAutoRemove(qEnvironmentVariableIsEmpty("TILVEX_CRASH_REPLAY"));
    _template = _dir.filePath(u"template"_s);
    Scene::makeTemplate(_template);
    QVERIFY(viewOf(_template).value(LedgerKey).contains(u"'train'"));
}

void TestCrashPoints::operation_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < operations().size(); ++i)
        QTest::newRow(operations()[i].name.toUtf8().constData()) << int(i);
}

void TestCrashPoints::operation()
{
    QFETCH(int, index);
    const Operation& op = operations()[std::size_t(index)];
    const QString root = _dir.filePath(u"scene-%1"_s.arg(index));
    sweep::copyTree(_template, root);
    Scene scene(root);
    op.prepare(scene);
    const View before = viewOf(root);

    DiskRecording recording(root);
    const Told told = op.run(scene);
    const qsizetype toldAt = recording.points();
    recording.stop();
    QVERIFY2(told.success, qPrintable(op.name + u" failed without a power cut: "_s + told.message));
    const View after = viewOf(root);

    const qsizetype last = recording.points();
    quint64 seed = sweep::seedOf(op.name);
    std::vector<qsizetype> points = sweep::sample(last, sweep::full() ? FullPoints : ShortPoints, seed,
                                                  {0, toldAt, last});
    quint64 seeds = sweep::full() ? FullSeeds : 1;
    // TILVEX_CRASH_REPLAY="<operation>:<point>:<seed>" tries that one state, and keeps its files.
    const QStringList replay = qEnvironmentVariable("TILVEX_CRASH_REPLAY").split(u':');
    const bool replaying = replay.size() == 3;
    if (replaying) {
        if (replay[0] != op.name)
            QSKIP("another operation is replayed");
        points = {replay[1].toLongLong()};
        seed = replay[2].toULongLong();
        seeds = 1;
    }
    int found[3] = {};
    QStringList broken;
    int tried = 0;
    for (const qsizetype point : points)
        for (quint64 s = 0; s < seeds; ++s) {
            const quint64 choice = seed + s;
            const QString into = _dir.filePath(u"crash"_s);
            recording.replay(point, choice, into);
            const Verdict verdict = judge(viewOf(into), before, after, point >= toldAt, op.exact);
            if (replaying)
                qInfo().noquote() << u"the files after the power cut: "_s + into;
            else
                QDir(into).removeRecursively();
            ++tried;
            ++found[int(verdict.found)];
            if (verdict.found == Found::Broken)
                broken.append(
                    u"%1: point %2 of %3, seed %4: %5 (TILVEX_CRASH_REPLAY=\"%1:%2:%4\" replays it)"_s.arg(op.name)
                        .arg(point)
                        .arg(last)
                        .arg(choice)
                        .arg(verdict.why));
        }
    sweep::report(u"crash %1: points %2 states %3 before %4 after %5 broken %6"_s.arg(op.name)
                      .arg(points.size())
                      .arg(tried)
                      .arg(found[0])
                      .arg(found[1])
                      .arg(found[2]));
    QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 5).join(u'\n')));
    // A power cut right after the operation began leaves it undone, and one after the whole of it, done.
    QVERIFY(replaying || found[int(Found::After)] > 0);
}

void TestCrashPoints::aCommitWhoseJournalMayComeBackIsCaught()
{
    // With synchronous=FULL the deletion of the journal, which commits, is never
    // made durable: after a power cut the journal may come back and take back a
    // save the user was told of. The replay must find that.
    const Operation& op = durability::operation(u"add entry"_s);
    const QString root = _dir.filePath(u"full-sync"_s);
    sweep::copyTree(_template, root);
    Scene scene(root);
    QVERIFY(sqlite3_exec(scene.db().database(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK);
    const View before = viewOf(root);
    DiskRecording recording(root);
    QVERIFY(op.run(scene).success);
    recording.stop();
    const View after = viewOf(root);
    int broken = 0;
    for (quint64 seed = 0; seed < 16; ++seed) {
        const QString into = _dir.filePath(u"crash"_s);
        recording.replay(recording.points(), seed, into);
        broken += judge(viewOf(into), before, after, true, op.exact).found == Found::Broken ? 1 : 0;
        QDir(into).removeRecursively();
    }
    QVERIFY(broken > 0);
}

void TestCrashPoints::aTornStatementIsCaught()
{
    // A statement that lost its last sectors, or holds zeros where they were, is
    // no statement: the judge must not take it for the one written.
    const QString root = _dir.filePath(u"torn"_s);
    sweep::copyTree(_template, root);
    {
        Scene scene(root);
        QVERIFY(durability::operation(u"statement PDF"_s).run(scene).success);
    }
    const QString key = u"exports/"_s + StatementName;
    QVERIFY(viewOf(root).value(key).startsWith(u"statement "));
    // What the judge takes for whole, a reader reads.
    QVERIFY(testing::pdfText(root + u'/' + key).contains(u"Default"_s));
    QFile file(root + u'/' + key);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    constexpr qsizetype Sector = 512;
    const qsizetype lastSector = (whole.size() - 1) / Sector * Sector;
    QByteArray zeroed = whole;
    zeroed.replace(lastSector, whole.size() - lastSector, QByteArray(whole.size() - lastSector, '\0'));
    for (const QByteArray& torn : {whole.left(Sector), whole.left(lastSector), zeroed}) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(torn);
        file.close();
        QVERIFY2(viewOf(root).value(key).startsWith(u"damaged"), qPrintable(QString::number(torn.size())));
    }
}

QTEST_MAIN(TestCrashPoints)
#include "test_crash_points.moc"
