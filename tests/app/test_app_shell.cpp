/*
 * Tests the program's start-up shell (AppShell) on a fresh ledger. It covers how the dark and
 * high-contrast flags are read from an in-memory or a QSettings-backed store before the first
 * frame, and how toggles write them back. It also covers how window geometry is saved and pulled
 * back onto the screen, the window icon and raising, the single-instance hand-over between two
 * starts, and the --import option. initTestCase points QSettings and XDG_RUNTIME_DIR at temporary
 * folders once. init then gives each case, and each data row, an application name of its own, so
 * every row starts with no settings file.
 */
#include "app_shell.h"
#include "colors.h"
#include "command_line.h"
#include "fakes.h"
#include "single_instance.h"
#include "theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// The theme flag's key. The memory-store cases write saved values under it directly, as the shell
// would have.
const QString Key = u"isDarkMode"_s;
// Taken from AppShell itself, so the test and the shell agree on where the window's geometry bytes
// sit beside the theme flag.
const QString GeometryKey = QString::fromLatin1(AppShell::GeometryKey);

// The bytes QWidget::saveGeometry() gives for a window placed at `frame`.
QByteArray savedGeometry(const QRect& frame)
{
    // A throwaway widget that is never shown: only the rectangle given to setGeometry is wanted,
    // as bytes for the geometry data rows.
    QWidget window;
    window.setGeometry(frame);
    return window.saveGeometry();
}

} // namespace

// The program's real start-up (AppShell, as runTilvex() builds it) on a fresh ledger.
class TestAppShell : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startUpRead_data();
    void startUpRead();
    void startsInTheSavedContrast_data();
    void startsInTheSavedContrast();
    void twoTogglesEndWhereTheyBegan_data();
    void twoTogglesEndWhereTheyBegan();

    void settingsStoreRead_data();
    void settingsStoreRead();
    void settingsStoreKeepsTheToggledValue();

    void geometryKeptForNextStart();
    void geometryRestoredOnScreen_data();
    void geometryRestoredOnScreen();
    void windowShowsTheProgramIcon();
    void raiseWindowRestoresAMinimisedWindow();
    void secondStartAsksTheFirstToRaise();
    void secondStartHandsItsFileOver_data();
    void secondStartHandsItsFileOver();
    void importOptionNamesAnAbsoluteFile_data();
    void importOptionNamesAnAbsoluteFile();

private:
    // Home of every QSettings file this test makes, for both the native and the INI format.
    QTemporaryDir _settingsHome;
    // Becomes XDG_RUNTIME_DIR, so the single-instance server name lies inside it.
    QTemporaryDir _runtime;
    // Counts init() calls, numbering the application name and with it the settings file.
    int _case = 0;
};

void TestAppShell::initTestCase()
{
    // Keep every QSettings file and socket of this test out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Without both folders every path below would point nowhere, so the whole run stops here.
    QVERIFY(_settingsHome.isValid());
    QVERIFY(_runtime.isValid());
    // Both formats are redirected because the file is written by SettingsPreferenceStore and read
    // back here as IniFormat.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsHome.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsHome.path());
    QCoreApplication::setOrganizationName(u"TilvexTest"_s);
    // Set before any SingleInstance exists; secondStartAsksTheFirstToRaise checks that the server
    // name lies in this folder.
    qputenv("XDG_RUNTIME_DIR", _runtime.path().toLocal8Bit());
}

// QtTest calls init before every data row as well, and QSettings() derives its file from the
// organisation and application names. So theme-1, theme-2 and so on each get a distinct, initially
// absent file.
void TestAppShell::init()
{
    // A file of its own for each case, so no case sees what another wrote.
    QCoreApplication::setApplicationName(u"theme-%1"_s.arg(++_case));
}

// Only a stored false, or the text "false", opens light. Nothing saved, or a value of another kind
// such as the text "no" or the number 0, falls back to dark.
void TestAppShell::startUpRead_data()
{
    QTest::addColumn<QVariant>("saved"); // invalid: nothing saved
    QTest::addColumn<bool>("dark");
    QTest::newRow("nothing saved") << QVariant() << true;
    QTest::newRow("saved true") << QVariant(true) << true;
    QTest::newRow("saved false") << QVariant(false) << false;
    QTest::newRow("a text") << QVariant(u"false"_s) << false;
    QTest::newRow("another text") << QVariant(u"no"_s) << true;
    QTest::newRow("a number") << QVariant(0) << true;
}

void TestAppShell::startUpRead()
{
    QFETCH(QVariant, saved);
    QFETCH(bool, dark);

    MemoryPreferenceStore store;
    if (saved.isValid())
        store.values[Key] = saved;
    // The saved value reaches the notifier only through AppShell's start-up: a bare ThemeNotifier
    // reads false whatever the store holds.
    QCOMPARE(ThemeNotifier(store).isDarkMode(), false); // the value on construction
    TempLedger ledger;
    AppShell shell(store, ledger.db());
    QCOMPARE(shell.theme().isDarkMode(), dark);
    // The window was built in the saved theme: its first frame shows no other one.
    QCOMPARE(isDarkThemeActive(), dark);
    // Reading never writes: the store is as it was until the first toggle.
    QCOMPARE(store.writes, 0);
    // A first start does not write its default: the key is present afterwards only if the row put
    // it there.
    QCOMPARE(store.values.count(Key), std::size_t(saved.isValid() ? 1 : 0));
}

void TestAppShell::startsInTheSavedContrast_data()
{
    QTest::addColumn<QVariant>("saved"); // invalid: nothing saved
    QTest::addColumn<bool>("on");
    // No saved choice means high contrast stays off.
    QTest::newRow("nothing saved") << QVariant() << false;
    QTest::newRow("saved true") << QVariant(true) << true;
    QTest::newRow("saved false") << QVariant(false) << false;
}

void TestAppShell::startsInTheSavedContrast()
{
    QFETCH(QVariant, saved);
    QFETCH(bool, on);
    MemoryPreferenceStore store;
    // Dark is pinned off, so shadesFor(false, on) and themePalette(false, on) name the expected
    // light variant in every row.
    store.values[u"isDarkMode"_s] = false;
    if (saved.isValid())
        store.values[u"highContrast"_s] = saved;
    TempLedger ledger;
    AppShell shell(store, ledger.db());
    QCOMPARE(shell.theme().isHighContrast(), on);
    // The first frame already has the shades of the saved choice.
    QCOMPARE(colors::shades().green, colors::shadesFor(false, on).green);
    QCOMPARE(QApplication::palette().color(QPalette::Mid), themePalette(false, on).color(QPalette::Mid));
    QCOMPARE(store.writes, 0);
}

void TestAppShell::twoTogglesEndWhereTheyBegan_data()
{
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<bool>("start");
    // As in startUpRead, a first start with nothing saved begins dark.
    QTest::newRow("from the first start") << QVariant() << true;
    QTest::newRow("from dark") << QVariant(true) << true;
    QTest::newRow("from light") << QVariant(false) << false;
}

void TestAppShell::twoTogglesEndWhereTheyBegan()
{
    QFETCH(QVariant, saved);
    QFETCH(bool, start);

    MemoryPreferenceStore store;
    if (saved.isValid())
        store.values[Key] = saved;
    TempLedger ledger;
    AppShell shell(store, ledger.db());
    ThemeNotifier& notifier = shell.theme();
    QCOMPARE(notifier.isDarkMode(), start);
    QList<bool> seen;
    // Records isDarkMode at each changed() signal. The comparison with `seen` below then shows
    // exactly one signal per toggle, in order.
    connect(&notifier, &ThemeNotifier::changed, this, [&] { seen.append(notifier.isDarkMode()); });

    notifier.toggleTheme();
    QCOMPARE(notifier.isDarkMode(), !start);
    // Each toggle writes at once, so a crash right after it would still open the new way.
    QCOMPARE(store.readBool(Key), std::optional<bool>(!start)); // the next start opens the same way
    notifier.toggleTheme();
    QCOMPARE(notifier.isDarkMode(), start);
    QCOMPARE(seen, (QList<bool>{!start, start}));
    // One write per toggle, none at start-up.
    QCOMPARE(store.writes, 2);
    QCOMPARE(store.readBool(Key), std::optional<bool>(start));
    // The static read agrees with what the next AppShell on this store would start in.
    QCOMPARE(ThemeNotifier::savedDarkMode(store), start);
}

void TestAppShell::settingsStoreRead_data()
{
    // Only the exact boolean text "false" gives light; any unreadable or differently typed value
    // falls back to dark instead of failing start-up.
    QTest::addColumn<QByteArray>("file"); // the settings file's bytes; empty: no file
    QTest::addColumn<bool>("dark");
    QTest::newRow("no file") << QByteArray() << true;
    QTest::newRow("no key") << QByteArray("[General]\nother=false\n") << true;
    QTest::newRow("saved true") << QByteArray("[General]\nisDarkMode=true\n") << true;
    QTest::newRow("saved false") << QByteArray("[General]\nisDarkMode=false\n") << false;
    QTest::newRow("a word") << QByteArray("[General]\nisDarkMode=maybe\n") << true;
    QTest::newRow("empty value") << QByteArray("[General]\nisDarkMode=\n") << true;
    QTest::newRow("a number") << QByteArray("[General]\nisDarkMode=42\n") << true;
    QTest::newRow("a list") << QByteArray("[General]\nisDarkMode=false, true\n") << true;
    QTest::newRow("a rectangle") << QByteArray("[General]\nisDarkMode=@Rect(0 0 1 1)\n") << true;
    // The explicit length keeps the whole literal, zero bytes included; QByteArray from a bare
    // char pointer would stop at the first zero byte.
    QTest::newRow("not a settings file") << QByteArray("\x00\x01\xff\xfe garbage [[[ ===\n", 20) << true;
}

void TestAppShell::settingsStoreRead()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, dark);

    // A default QSettings resolves the same file the store uses. The prefix check keeps a case
    // from ever writing into the user's real configuration, and prints the path when it fails.
    const QString path = QSettings().fileName();
    QVERIFY2(path.startsWith(_settingsHome.path()), qPrintable(path));
    if (!file.isEmpty()) {
        // The organisation subfolder does not exist yet in a fresh temporary home.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // `out` is destroyed at the end of this block, which closes and flushes the file before
        // the store opens it.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }

    SettingsPreferenceStore store;
    TempLedger ledger;
    AppShell shell(store, ledger.db());
    QCOMPARE(shell.theme().isDarkMode(), dark);
}

void TestAppShell::settingsStoreKeepsTheToggledValue()
{
    // The path is taken before the run, so the later check for absence looks at the very file the
    // store would create.
    const QString path = QSettings().fileName();
    TempLedger ledger;
    {
        // The inner scope ends the first run's store and shell before the file is read back, as a
        // program exit would.
        SettingsPreferenceStore store;
        AppShell shell(store, ledger.db());
        QCOMPARE(shell.theme().isDarkMode(), true);
        QVERIFY(!QFile::exists(path)); // nothing is written before the first toggle
        shell.theme().toggleTheme();
        QCOMPARE(shell.theme().isDarkMode(), false);
    }
    // The value is on disk as a boolean under the key.
    QSettings fromDisk(path, QSettings::IniFormat);
    // Read through a separate QSettings on the path, so this checks what is on disk and not the
    // store's own view.
    QCOMPARE(fromDisk.value(Key).toString(), u"false"_s);

    SettingsPreferenceStore store;
    AppShell nextStart(store, ledger.db());
    QCOMPARE(nextStart.theme().isDarkMode(), false);
    // Three toggles from light end dark; the store must hold the last value, not the first.
    nextStart.theme().toggleTheme();
    nextStart.theme().toggleTheme();
    nextStart.theme().toggleTheme();
    QCOMPARE(nextStart.theme().isDarkMode(), true);
    QCOMPARE(store.readBool(Key), std::optional<bool>(true));
}

void TestAppShell::geometryKeptForNextStart()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Offset from the available area's corner, so the rectangle lands on the screen wherever that
    // area begins.
    const QRect placed(available.topLeft() + QPoint(30, 40), QSize(640, 500));
    TempLedger ledger;
    SettingsPreferenceStore store;
    {
        AppShell shell(store, ledger.db());
        shell.window().setGeometry(placed);
        shell.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.window()));
        // Saved explicitly while the window is shown; the next AppShell then reads it at
        // construction, with no show needed.
        shell.saveWindowGeometry();
    }
    // Beside the theme flag, in the same settings file.
    QSettings fromDisk(QSettings().fileName(), QSettings::IniFormat);
    QVERIFY(fromDisk.contains(GeometryKey));

    // Same store and ledger: this stands for the program's next start.
    AppShell nextStart(store, ledger.db());
    QCOMPARE(nextStart.window().geometry(), placed);
}

void TestAppShell::geometryRestoredOnScreen_data()
{
    QTest::addColumn<QByteArray>("saved"); // empty: nothing saved
    // True rows must give exactly the default geometry. False rows only need to end wholly on the
    // screen and are not compared with the default.
    QTest::addColumn<bool>("defaultSize");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("nothing saved") << QByteArray() << true;
    QTest::newRow("not a geometry") << QByteArray("garbage") << true;
    QTest::newRow("beyond the bottom right")
        << savedGeometry({screen.bottomRight() + QPoint(500, 500), QSize(300, 300)}) << false;
    QTest::newRow("beyond the top left") << savedGeometry({screen.topLeft() - QPoint(2000, 2000), QSize(300, 300)})
                                         << false;
    // Three times the screen in each direction, so it must be shrunk, not only moved.
    QTest::newRow("larger than the screen") << savedGeometry({screen.topLeft(), screen.size() * 3}) << false;
}

void TestAppShell::geometryRestoredOnScreen()
{
    QFETCH(QByteArray, saved);
    QFETCH(bool, defaultSize);

    MemoryPreferenceStore store;
    TempLedger ledger;
    // A shell on an empty memory store gives the default geometry the default rows are compared
    // with.
    AppShell first(store, ledger.db());
    const QRect initial = first.window().geometry();

    SettingsPreferenceStore settings;
    if (!saved.isEmpty())
        settings.writeBytes(GeometryKey, saved);
    AppShell shell(settings, ledger.db());
    CashBookApp& window = shell.window();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (defaultSize) { // the default size where the screen has room, centred
        QCOMPARE(window.geometry(), initial);
        QVERIFY(window.width() <= CashBookApp::DefaultSize.width());
        QVERIFY(window.height() <= CashBookApp::DefaultSize.height());
        // Up to 4 px off centre is accepted, for rounding when the window is centred.
        QVERIFY(std::abs(window.geometry().center().x() - screen.center().x()) <= 4);
        // Strictly below the area's top edge, leaving room for the window manager's title bar.
        QVERIFY(window.geometry().top() > screen.top()); // room for the title bar
    }
    // All of it on the screen, with room for what the layout needs and for the frame
    // that the window manager puts around it.
    const QRect placed = window.geometry();
    // QRect::contains on a rectangle means wholly inside. On failure the placed rectangle is
    // printed as x,y wxh.
    QVERIFY2(screen.contains(placed),
             qPrintable(u"%1,%2 %3x%4"_s.arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    QVERIFY(placed.width() >= window.minimumSizeHint().width());
    QVERIFY(placed.height() >= window.minimumSizeHint().height());
}

void TestAppShell::windowShowsTheProgramIcon()
{
    MemoryPreferenceStore store;
    TempLedger ledger;
    AppShell shell(store, ledger.db());
    const QIcon icon = shell.window().windowIcon();
    QVERIFY(!icon.isNull());
    // Drawn from the SVG: opaque in the middle, transparent in the rounded corner.
    const QImage image = icon.pixmap(64, 64).toImage();
    QCOMPARE(image.size(), QSize(64, 64));
    QCOMPARE(qAlpha(image.pixel(32, 20)), 255);
    QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
}

void TestAppShell::raiseWindowRestoresAMinimisedWindow()
{
    MemoryPreferenceStore store;
    TempLedger ledger;
    AppShell shell(store, ledger.db());
    shell.window().showMinimized();
    // Both checks must hold: it is visible and no longer minimised.
    shell.raiseWindow();
    QVERIFY(shell.window().isVisible());
    QVERIFY(!shell.window().isMinimized());
}

void TestAppShell::secondStartAsksTheFirstToRaise()
{
    SingleInstance running;
    QSignalSpy raised(&running, &SingleInstance::raiseRequested);
    // False means no instance was running; this one then becomes the server the next start
    // reaches.
    QVERIFY(!running.handOverToRunning()); // nobody there yet: it listens
    QVERIFY(QFileInfo(SingleInstance::serverName()).path() == _runtime.path());

    SingleInstance second;
    // True means a running instance took the request, so the second start would exit.
    QVERIFY(second.handOverToRunning());
    // QTRY_COMPARE runs the event loop until the signal arrives or the timeout passes, since
    // delivery is asynchronous.
    QTRY_COMPARE(raised.count(), 1);
}

void TestAppShell::secondStartHandsItsFileOver_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << u"/home/someone/bank.csv"_s;
    // Beyond one request line of the raise: the path goes whole, whatever it holds.
    QTest::newRow("long, with spaces and a line break")
        << u"/tmp/"_s + QString(3000, u'd') + u"/Kontoauszug März\n2025 (€).csv"_s;
}

void TestAppShell::secondStartHandsItsFileOver()
{
    QFETCH(QString, file);
    SingleInstance running;
    QSignalSpy raised(&running, &SingleInstance::raiseRequested);
    QSignalSpy imported(&running, &SingleInstance::importRequested);
    QVERIFY(!running.handOverToRunning());

    SingleInstance second;
    QVERIFY(second.handOverToRunning(file));
    QTRY_COMPARE(raised.count(), 1);
    // Not waited for: the import signal comes before the raise, so once the raise is counted the
    // import is already there.
    QCOMPARE(imported.count(), 1); // it comes first
    // The first emission's first argument: the path as the second start gave it.
    QCOMPARE(imported.constFirst().constFirst().toString(), file);
}

void TestAppShell::importOptionNamesAnAbsoluteFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("none") << QStringList{u"tilvex"_s} << QString();
    QTest::newRow("absolute") << QStringList{u"tilvex"_s, u"--import"_s, u"/data/bank.csv"_s} << u"/data/bank.csv"_s;
    // A relative name is resolved against the current working directory of the start that reads
    // it.
    QTest::newRow("relative") << QStringList{u"tilvex"_s, u"--import=bank.csv"_s}
                              << QDir::current().absoluteFilePath(u"bank.csv"_s);
    // A desktop that starts the entry without a file leaves the option empty.
    QTest::newRow("empty, from a desktop") << QStringList{u"tilvex"_s, u"--import="_s} << QString();
}

void TestAppShell::importOptionNamesAnAbsoluteFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    // The argument list begins with the program name, as argv does.
    const CommandLine line = readCommandLine(arguments);
    QCOMPARE(line.action, CommandLine::Action::Run);
    QCOMPARE(line.importFile, file);
}

QTEST_MAIN(TestAppShell)
#include "test_app_shell.moc"
