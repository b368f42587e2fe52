#include "fakes.h"
#include "theme_notifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

const QString Key = u"isDarkMode"_s;

// Remembers, for every write, what the notifier showed at that moment.
class RecordingStore final : public PreferenceStore {
public:
    std::optional<bool> readBool(const QString&) const override { return std::nullopt; }
    void writeBool(const QString& key, bool value) override
    {
        events.append(u"write %1=%2 (flag %3)"_s.arg(key).arg(int(value)).arg(notifier ? notifier->isDarkMode() : -1));
    }
    const ThemeNotifier* notifier = nullptr;
    QStringList events;
};

// The start-up steps of the program: a notifier that starts light, then the saved flag.
bool startUp(ThemeNotifier& notifier, const PreferenceStore& store)
{
    notifier.setDarkMode(ThemeNotifier::savedDarkMode(store));
    return notifier.isDarkMode();
}

} // namespace

class TestThemeNotifier : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startUpRead_data();
    void startUpRead();
    void setDarkModeNotifiesWithoutSaving();
    void toggleInvertsThenSavesThenNotifies();
    void twoTogglesEndWhereTheyBegan_data();
    void twoTogglesEndWhereTheyBegan();

    void settingsStoreRead_data();
    void settingsStoreRead();
    void settingsStoreKeepsTheToggledValue();

private:
    QTemporaryDir _settingsHome;
    int _case = 0;
};

void TestThemeNotifier::initTestCase()
{
    // Keep every QSettings file of this test out of the user's configuration.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(_settingsHome.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsHome.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsHome.path());
    QCoreApplication::setOrganizationName(u"TilvexTest"_s);
}

void TestThemeNotifier::init()
{
    // A file of its own for each case, so no case sees what another wrote.
    QCoreApplication::setApplicationName(u"theme-%1"_s.arg(++_case));
}

void TestThemeNotifier::startUpRead_data()
{
    QTest::addColumn<QVariant>("saved"); // invalid: nothing saved
    QTest::addColumn<bool>("dark");
    QTest::newRow("nothing saved") << QVariant() << true;
    QTest::newRow("saved true") << QVariant(true) << true;
    QTest::newRow("saved false") << QVariant(false) << false;
    QTest::newRow("a text") << QVariant(u"false"_s) << true;
    QTest::newRow("a number") << QVariant(0) << true;
}

void TestThemeNotifier::startUpRead()
{
    QFETCH(QVariant, saved);
    QFETCH(bool, dark);

    MemoryPreferenceStore store;
    if (saved.isValid())
        store.values[Key] = saved;
    ThemeNotifier notifier(store);
    QCOMPARE(notifier.isDarkMode(), false); // the value on construction
    QCOMPARE(startUp(notifier, store), dark);
    // Reading never writes: the store is as it was until the first toggle.
    QCOMPARE(store.writes, 0);
    QCOMPARE(store.values.count(Key), std::size_t(saved.isValid() ? 1 : 0));
}

void TestThemeNotifier::setDarkModeNotifiesWithoutSaving()
{
    MemoryPreferenceStore store;
    ThemeNotifier notifier(store);
    QList<bool> seen;
    connect(&notifier, &ThemeNotifier::changed, this, [&] { seen.append(notifier.isDarkMode()); });
    notifier.setDarkMode(true);
    notifier.setDarkMode(true); // notifies even when nothing changes
    notifier.setDarkMode(false);
    QCOMPARE(seen, (QList<bool>{true, true, false}));
    QCOMPARE(store.writes, 0);
}

void TestThemeNotifier::toggleInvertsThenSavesThenNotifies()
{
    RecordingStore store;
    ThemeNotifier notifier(store);
    store.notifier = &notifier;
    notifier.setDarkMode(true);
    connect(&notifier, &ThemeNotifier::changed, this,
            [&] { store.events.append(u"changed (flag %1)"_s.arg(notifier.isDarkMode())); });

    notifier.toggleTheme();
    // The flag is inverted before the write, and the write carries the new value.
    QCOMPARE(store.events, (QStringList{u"write isDarkMode=0 (flag 0)"_s, u"changed (flag 0)"_s}));
    QCOMPARE(notifier.isDarkMode(), false);
}

void TestThemeNotifier::twoTogglesEndWhereTheyBegan_data()
{
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<bool>("start");
    QTest::newRow("from the first start") << QVariant() << true;
    QTest::newRow("from dark") << QVariant(true) << true;
    QTest::newRow("from light") << QVariant(false) << false;
}

void TestThemeNotifier::twoTogglesEndWhereTheyBegan()
{
    QFETCH(QVariant, saved);
    QFETCH(bool, start);

    MemoryPreferenceStore store;
    if (saved.isValid())
        store.values[Key] = saved;
    ThemeNotifier notifier(store);
    QCOMPARE(startUp(notifier, store), start);
    QList<bool> seen;
    connect(&notifier, &ThemeNotifier::changed, this, [&] { seen.append(notifier.isDarkMode()); });

    notifier.toggleTheme();
    QCOMPARE(notifier.isDarkMode(), !start);
    QCOMPARE(store.readBool(Key), std::optional<bool>(!start)); // the next start opens the same way
    notifier.toggleTheme();
    QCOMPARE(notifier.isDarkMode(), start);
    QCOMPARE(seen, (QList<bool>{!start, start}));
    QCOMPARE(store.writes, 2);
    QCOMPARE(store.readBool(Key), std::optional<bool>(start));
    QCOMPARE(ThemeNotifier::savedDarkMode(store), start);
}

void TestThemeNotifier::settingsStoreRead_data()
{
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
    QTest::newRow("not a settings file") << QByteArray("\x00\x01\xff\xfe garbage [[[ ===\n", 20) << true;
}

void TestThemeNotifier::settingsStoreRead()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, dark);

    const QString path = QSettings().fileName();
    QVERIFY2(path.startsWith(_settingsHome.path()), qPrintable(path));
    if (!file.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }

    SettingsPreferenceStore store;
    ThemeNotifier notifier(store);
    QCOMPARE(startUp(notifier, store), dark);
}

void TestThemeNotifier::settingsStoreKeepsTheToggledValue()
{
    const QString path = QSettings().fileName();
    {
        SettingsPreferenceStore store;
        ThemeNotifier notifier(store);
        QCOMPARE(startUp(notifier, store), true);
        QVERIFY(!QFile::exists(path)); // nothing is written before the first toggle
        notifier.toggleTheme();
        QCOMPARE(notifier.isDarkMode(), false);
    }
    // The value is on disk as a boolean under the key.
    QSettings fromDisk(path, QSettings::IniFormat);
    QCOMPARE(fromDisk.value(Key).toString(), u"false"_s);

    SettingsPreferenceStore store;
    ThemeNotifier nextStart(store);
    QCOMPARE(startUp(nextStart, store), false);
    nextStart.toggleTheme();
    nextStart.toggleTheme();
    nextStart.toggleTheme();
    QCOMPARE(nextStart.isDarkMode(), true);
    QCOMPARE(store.readBool(Key), std::optional<bool>(true));
}

QTEST_GUILESS_MAIN(TestThemeNotifier)
#include "test_theme_notifier.moc"
