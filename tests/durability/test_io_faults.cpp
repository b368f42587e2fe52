// Every writing operation with its n-th write, sync, rename, open or close
// failing (ENOSPC, EIO), each n in turn: the user is told, nothing is told done
// that is not, the files kept before stay as they were, nothing is left behind
// that the next start does not remove, and the next try goes through.

#include "cash_book_home_state.h"
#include "durability_scene.h"
#include "entry.h"
#include "fault_injection.h"
#include "single_instance.h"
#include "sweep.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

using namespace tilvex;
using namespace tilvex::durability;
using namespace Qt::StringLiterals;
namespace faults = tilvex::durability::fault_injection;

namespace {

// The short pass tries the n of this list (the whole sweep every n) up to the
// first one the operation does not reach; no operation here reaches MaxCalls.
constexpr int ShortSteps[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144};
constexpr int MaxCalls = 2000;

// Two states of a file agree: any two complete workbooks do, and any two complete
// statements (each encodes the time it was made).
bool agree(const QString& a, const QString& b)
{
    const auto both = [&](QStringView kind) { return a.startsWith(kind) && b.startsWith(kind); };
    return a == b || both(u"workbook ") || both(u"statement ");
}

struct Tally {
    int injected = 0;
    int refused = 0;   // the user was told it failed
    int succeeded = 0; // the fault did not keep it from being done, and it was told done
    int broken = 0;
    int falseSuccesses = 0;
};

// The line of the whole sweep's report for what was tried on `name`.
void report(const QString& name, const Tally& tally)
{
    sweep::report(u"faults %1: injected %2 refused %3 succeeded %4 broken %5 false_successes %6"_s.arg(name)
                      .arg(tally.injected)
                      .arg(tally.refused)
                      .arg(tally.succeeded)
                      .arg(tally.broken)
                      .arg(tally.falseSuccesses));
}

} // namespace

class TestIoFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void operation_data();
    void operation();
    void savedWhenOnlyTheFolderSyncFails_data();
    void savedWhenOnlyTheFolderSyncFails();
    void aFileWhoseSyncFailsIsNotPlaced_data();
    void aFileWhoseSyncFailsIsNotPlaced();
    void aFailedOpeningIsTriedAgainForWriting_data();
    void aFailedOpeningIsTriedAgainForWriting();
    void aStartGoesOnWhenItsInstanceFilesFail();
    void theUserIsToldWhatFailed_data();
    void theUserIsToldWhatFailed();

private:
    // A scene of its own, made from the template.
    QString _newRoot();
    // The files before and after a run of `op` without faults, into _before and _after.
    void _cleanRun(const Operation& op);
    // One try with `fault`: what went wrong, or nothing.
    QStringList _try(const Operation& op, const faults::Kind& kind, int n, int error, bool& fired, Tally& tally);
    // After a clean run of `op` (into _before and _after), a new scene, prepared for `op`.
    std::unique_ptr<Scene> _preparedScene(const Operation& op);
    // Runs `op` on `scene` with the `n`-th sync failing with EIO (counted from the
    // first call of `after`, when given); nothing when that sync never came.
    static std::optional<Told> _runWithFailedSync(const Operation& op, Scene& scene, int n,
                                                  const char* after = nullptr);

    QTemporaryDir _dir;
    QString _template;
    View _before;
    View _after; // of the operation's clean run
    int _scenes = 0;
};

void TestIoFaults::initTestCase()
{
    if (!faults::available())
        QSKIP("libfiu's fiu_posix_preload.so is not preloaded (CTest preloads it for this test alone)");
    QVERIFY(_dir.isValid());
    _template = _dir.filePath(u"template"_s);
    Scene::makeTemplate(_template);
}

void TestIoFaults::operation_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < operations().size(); ++i)
        QTest::newRow(operations()[i].name.toUtf8().constData()) << int(i);
}

QStringList TestIoFaults::_try(const Operation& op, const faults::Kind& kind, int n, int error, bool& fired,
                               Tally& tally)
{
    const QString root = _newRoot();
    QStringList wrong;
    const QString where = u"%1, %2 %3 failing with %4: "_s.arg(op.name, kind.name)
                              .arg(n)
                              .arg(QString::fromLatin1(error == ENOSPC ? "ENOSPC" : "EIO"));
    {
        Scene scene(root);
        op.prepare(scene);
        Told told;
        {
            const faults::Fault fault(kind, n, error);
            told = op.run(scene);
            fired = fault.fired();
        }
        const View now = viewOf(root);
        QStringList keys = op.exact;
        keys.prepend(LedgerKey);
        const auto as = [&keys](const View& seen, const View& wanted) {
            return std::all_of(keys.cbegin(), keys.cend(),
                               [&](const QString& key) { return agree(seen.value(key), wanted.value(key)); });
        };
        for (auto i = now.cbegin(); i != now.cend(); ++i)
            if (i.value().startsWith(u"damaged"))
                wrong.append(where + i.key() + u" is "_s + i.value());
        for (const QString& stray : strayFiles(root))
            wrong.append(where + u"left behind: "_s + stray);
        if (!fired) {
            // The operation made fewer calls than n: a clean run, which must go through.
            if (!told.success || !as(now, _after))
                wrong.append(where + u"a run without a fault did not go through: "_s + told.message);
        } else if (told.success) {
            ++tally.injected;
            ++tally.succeeded;
            if (!as(now, _after)) {
                ++tally.falseSuccesses;
                wrong.append(where + u"told done, but the files are not as after it"_s);
            }
        } else {
            ++tally.injected;
            ++tally.refused;
            if (told.message.isEmpty())
                wrong.append(where + u"the user was told nothing"_s);
            for (auto i = _before.cbegin(); i != _before.cend(); ++i)
                if (!agree(now.value(i.key()), i.value()))
                    wrong.append(where + u"told it failed, but %1 changed"_s.arg(i.key()));
            // The fault has cleared: the user tries again.
            const Told again = op.run(scene);
            if (!again.success || !as(viewOf(root), _after))
                wrong.append(where + u"the next try did not go through: "_s + again.message);
        }
    }
    if (!wrong.isEmpty())
        ++tally.broken;
    QDir(root).removeRecursively();
    return wrong;
}

QString TestIoFaults::_newRoot()
{
    const QString root = _dir.filePath(u"scene-%1"_s.arg(++_scenes));
    sweep::copyTree(_template, root);
    return root;
}

void TestIoFaults::_cleanRun(const Operation& op)
{
    const QString root = _newRoot();
    {
        Scene scene(root);
        op.prepare(scene);
        _before = viewOf(root);
        const Told told = op.run(scene);
        QVERIFY2(told.success, qPrintable(told.message));
        _after = viewOf(root);
    }
    QDir(root).removeRecursively();
}

void TestIoFaults::operation()
{
    QFETCH(int, index);
    const Operation& op = operations()[std::size_t(index)];
    _cleanRun(op);
    if (QTest::currentTestFailed())
        return;

    Tally tally;
    QStringList wrong;
    for (const faults::Kind& kind : faults::kinds()) {
        for (int step = 0;; ++step) {
            const int n = sweep::full() ? step + 1 : step < int(std::size(ShortSteps)) ? ShortSteps[step] : MaxCalls;
            // The short pass alternates the errors; the whole sweep tries both at each n.
            std::vector<int> errors = {step % 2 ? EIO : ENOSPC};
            if (sweep::full())
                errors = {ENOSPC, EIO};
            bool reached = false;
            for (const int error : errors) {
                bool fired = false;
                wrong += _try(op, kind, n, error, fired, tally);
                reached = reached || fired;
            }
            if (!reached || n >= MaxCalls)
                break;
        }
    }
    report(op.name, tally);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 8).join(u'\n')));
    QVERIFY(tally.injected > 0);
}

std::unique_ptr<Scene> TestIoFaults::_preparedScene(const Operation& op)
{
    _cleanRun(op);
    auto scene = std::make_unique<Scene>(_newRoot());
    op.prepare(*scene);
    return scene;
}

std::optional<Told> TestIoFaults::_runWithFailedSync(const Operation& op, Scene& scene, int n, const char* after)
{
    const faults::Fault fault(faults::kind(u"sync"_s), n, EIO, after);
    Told told = op.run(scene);
    if (!fault.fired())
        return std::nullopt;
    return told;
}

void TestIoFaults::savedWhenOnlyTheFolderSyncFails_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("line");
    // An entry's own statement commits, as do a step's transaction and an import's, by deleting the journal;
    // a copy by its rename.
    QTest::newRow("entry") << u"add entry"_s << u"posix/io/dir/unlink"_s << u"Error syncing the ledger's folder: "_s;
    QTest::newRow("step") << u"delete profile"_s << u"posix/io/dir/unlink"_s
                          << u"Error syncing the ledger's folder: "_s;
    QTest::newRow("import") << u"import 10,000 rows"_s << u"posix/io/dir/unlink"_s
                            << u"Error syncing the ledger's folder: "_s;
    QTest::newRow("copy") << u"daily copy and rotation"_s << u"posix/io/dir/rename"_s
                          << u"Error syncing the folder of "_s;
    QTest::newRow("statement") << u"statement PDF"_s << u"posix/io/dir/rename"_s << u"Error syncing the folder of "_s;
}

void TestIoFaults::savedWhenOnlyTheFolderSyncFails()
{
    QFETCH(QString, operation);
    QFETCH(QString, after);
    QFETCH(QString, line);
    const Operation& op = durability::operation(operation);
    const std::unique_ptr<Scene> scene = _preparedScene(op);
    scene->db().getProfiles(); // the ledger is open, as it is once the window shows
    const testing::ConsoleCapture console;
    const std::optional<Told> told = _runWithFailedSync(op, *scene, 1, after.toLatin1().constData());
    QVERIFY(told);
    // Told done, and done once: a failure told would have the user make it again.
    QVERIFY2(told->success, qPrintable(told->message));
    const View now = viewOf(scene->root());
    QCOMPARE(now.value(LedgerKey), _after.value(LedgerKey));
    for (const QString& key : op.exact)
        QVERIFY2(agree(now.value(key), _after.value(key)), qPrintable(key + u" is "_s + now.value(key)));
    QCOMPARE(console.startingWith(line).size(), 1);
}

void TestIoFaults::aFileWhoseSyncFailsIsNotPlaced_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("acrossFileSystems");
    // The statement's first sync is that of its PDF. The export's first is its
    // workbook's own, before a rename across file systems is refused; its second,
    // that of the copy written beside the target instead.
    QTest::newRow("statement") << u"statement PDF"_s << 1 << false;
    QTest::newRow("export's copy") << u"export"_s << 2 << true;
}

void TestIoFaults::aFileWhoseSyncFailsIsNotPlaced()
{
    // A file renamed into place after its sync failed might never reach the disk:
    // a power cut would take the earlier file and leave a torn one, told written.
    QFETCH(QString, operation);
    QFETCH(int, n);
    QFETCH(bool, acrossFileSystems);
    const Operation& op = durability::operation(operation);
    const std::unique_ptr<Scene> scene = _preparedScene(op);
    if (acrossFileSystems)
        scene->rename = [](const QString&, const QString&) {
            errno = EXDEV;
            return false;
        };
    const std::optional<Told> told = _runWithFailedSync(op, *scene, n);
    QVERIFY(told);
    QVERIFY(!told->success);
    QVERIFY2(told->message.contains(QString::fromLocal8Bit(std::strerror(EIO))), qPrintable(told->message));
    QCOMPARE(viewOf(scene->root()), _before);
    QCOMPARE(strayFiles(scene->root()), QStringList());
    const Told again = op.run(*scene);
    QVERIFY2(again.success, qPrintable(again.message));
}

void TestIoFaults::aFailedOpeningIsTriedAgainForWriting_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("error");
    for (int n = 1; n <= 4; ++n) {
        QTest::addRow("open %d, ENOSPC", n) << n << ENOSPC;
        QTest::addRow("open %d, EIO", n) << n << EIO;
    }
}

void TestIoFaults::aFailedOpeningIsTriedAgainForWriting()
{
    // The ledger is opened at the first write of the run; SQLite takes a failed
    // opening for writing as a file to open read-only.
    QFETCH(int, n);
    QFETCH(int, error);
    const Operation& op = durability::operation(u"add entry"_s);
    _cleanRun(op);
    const QString root = _newRoot();
    Scene scene(root);
    Told first;
    {
        const faults::Fault fault(faults::kind(u"open"_s), n, error);
        first = op.run(scene);
    }
    QVERIFY(first.success || !first.message.isEmpty());
    const Told again = op.run(scene);
    QVERIFY2(again.success, qPrintable(again.message));
    const QString ledger = viewOf(root).value(LedgerKey);
    QCOMPARE(ledger.count(u"'tip'"_s), first.success ? 2 : 1);
}

void TestIoFaults::aStartGoesOnWhenItsInstanceFilesFail()
{
    // The socket, its lock and its secret lie in a private runtime folder of this test.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    Tally tally;
    QStringList wrong;
    for (const faults::Kind& kind : faults::kinds())
        for (int n = 1;; ++n) {
            bool fired = false;
            for (const int error : {ENOSPC, EIO}) {
                const QString where =
                    u"single-instance files, %1 %2 failing with errno %3: "_s.arg(kind.name).arg(n).arg(error);
                SingleInstance first;
                QSignalSpy raised(&first, &SingleInstance::raiseRequested);
                bool handedOver = false;
                {
                    const faults::Fault fault(kind, n, error);
                    handedOver = first.handOverToRunning();
                    fired = fired || fault.fired();
                    tally.injected += fault.fired() ? 1 : 0;
                }
                // Nothing runs: a start that handed over would leave without a window.
                if (handedOver) {
                    ++tally.falseSuccesses;
                    wrong.append(where + u"handed over to nothing"_s);
                }
                // The next start finds the first listening, or listens itself and is found by the one after.
                SingleInstance second;
                QSignalSpy raisedSecond(&second, &SingleInstance::raiseRequested);
                if (second.handOverToRunning()) {
                    if (raised.isEmpty() && !raised.wait(5000))
                        wrong.append(where + u"the next start handed over, but the first was not asked"_s);
                } else {
                    SingleInstance third;
                    if (!third.handOverToRunning() || (raisedSecond.isEmpty() && !raisedSecond.wait(5000)))
                        wrong.append(where + u"no later start found a running one"_s);
                }
            }
            if (!fired)
                break;
        }
    if (previous.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", previous);
    tally.broken = int(wrong.size());
    tally.succeeded = tally.injected;
    report(u"single-instance files"_s, tally);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 8).join(u'\n')));
    QVERIFY(tally.injected > 0);
}

void TestIoFaults::theUserIsToldWhatFailed_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("save") << u"save"_s << u"Could not save the entry."_s;
    QTest::newRow("update") << u"update"_s << u"Could not update the entry."_s;
    QTest::newRow("delete") << u"delete"_s << u"Could not delete the entry."_s;
    QTest::newRow("profile") << u"profile"_s << u"Could not create the profile."_s;
    QTest::newRow("undo") << u"undo"_s << u"Could not undo \"Add Entry\": the ledger could not be written."_s;
    QTest::newRow("redo") << u"redo"_s << u"Could not redo \"Add Entry\": the ledger could not be written."_s;
}

void TestIoFaults::theUserIsToldWhatFailed()
{
    // The home screen's actions and the history over a disk that refuses the first write:
    // the words the user reads, then the same action going through once the disk is back.
    QFETCH(QString, action);
    QFETCH(QString, message);
    const QString root = _newRoot();
    Scene scene(root);
    LedgerHistory history;
    CashBookHomeState home(scene.db(), scene.clock, history, CashBookHomeState::Reads::Waited);
    home.loadProfiles();
    QStringList refusals;
    connect(&history, &LedgerHistory::refused, this, [&](const QString& text) { refusals.append(text); });
    if (action == u"undo" || action == u"redo")
        QVERIFY(home.addEntry(u"Cash In"_s, u"7"_s, u"tip"_s, scene.clock.now()));
    if (action == u"redo")
        history.undo();
    const View before = viewOf(root);
    const auto act = [&]() -> QString {
        const RowList entries = scene.db().getTransactions(1);
        const Entry lunch(entries[1]);
        ActionResult result = done();
        if (action == u"save")
            result = home.addEntry(u"Cash In"_s, u"7"_s, u"tip"_s, scene.clock.now());
        else if (action == u"update")
            result = home.updateEntry(lunch, u"Cash Out"_s, u"42.50"_s, u"edited"_s, lunch.date());
        else if (action == u"delete")
            result = home.deleteTransaction(lunch.id());
        else if (action == u"profile")
            result = home.createProfile(u"Savings"_s);
        else if (action == u"undo")
            history.undo();
        else
            history.redo();
        return result ? refusals.value(0) : result.error().message;
    };
    {
        const faults::Fault fault(faults::kind(u"write"_s), 1, EIO);
        QCOMPARE(act(), message);
        QVERIFY(fault.fired());
    }
    QCOMPARE(viewOf(root), before);
    // A change the history could not take back drops out of it; every other action is tried again.
    if (action == u"undo" || action == u"redo")
        return;
    QCOMPARE(act(), QString());
    QVERIFY(viewOf(root).value(LedgerKey) != before.value(LedgerKey));
}

QTEST_MAIN(TestIoFaults)
#include "test_io_faults.moc"
