/*
 * Tests ThemeNotifier against an in-memory preference store whose `writes` counter records each
 * save. setDarkMode and setHighContrast only notify, while toggleTheme and toggleHighContrast save
 * the new value and then emit `changed`. The static savedDarkMode and savedHighContrast read the
 * choice back from the store, as the next start would.
 */
#include "fakes.h"
#include "theme_notifier.h"

#include <QTest>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

class TestThemeNotifier : public QObject {
    Q_OBJECT

private slots:
    void setDarkModeNotifiesWithoutSaving();
    void toggleSavesTheNewThemeBeforeTellingListeners_data();
    void toggleSavesTheNewThemeBeforeTellingListeners();
    void highContrastIsOffUntilToggledAndSavedBesideTheTheme();
};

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
    // Setting the mode directly is the start-up path, so three notifications produce no writes.
    QCOMPARE(store.writes, 0);
}

void TestThemeNotifier::toggleSavesTheNewThemeBeforeTellingListeners_data()
{
    QTest::addColumn<bool>("startDark");
    QTest::addColumn<int>("toggles");
    QTest::newRow("dark to light") << true << 1;
    QTest::newRow("light to dark") << false << 1;
    QTest::newRow("twice: back to dark") << true << 2;
    QTest::newRow("three times: dark") << false << 3;
}

void TestThemeNotifier::toggleSavesTheNewThemeBeforeTellingListeners()
{
    QFETCH(bool, startDark);
    QFETCH(int, toggles);

    MemoryPreferenceStore store;
    ThemeNotifier notifier(store);
    notifier.setDarkMode(startDark);
    // A listener (the settings screen, a new window) reads both the flag and the saved choice.
    QList<std::pair<bool, bool>> told; // shown, saved
    connect(&notifier, &ThemeNotifier::changed, this, [&] {
        told.append({notifier.isDarkMode(), ThemeNotifier::savedDarkMode(store)});
    });

    for (int i = 0; i < toggles; ++i)
        notifier.toggleTheme();

    // An odd count flips the start and an even count restores it. For example, a light start
    // toggled 3 times ends dark.
    const bool expected = toggles % 2 ? !startDark : startDark;
    QCOMPARE(notifier.isDarkMode(), expected);
    // The next start shows what the user chose last.
    QCOMPARE(ThemeNotifier::savedDarkMode(store), expected);
    QCOMPARE(told.size(), toggles);
    // Every listener sees the saved value already equal to the shown one, which proves the save
    // comes before the signal.
    for (const auto& [shown, saved] : told)
        QCOMPARE(saved, shown);
    // Each toggle saves exactly once.
    QCOMPARE(store.writes, toggles);
}

void TestThemeNotifier::highContrastIsOffUntilToggledAndSavedBesideTheTheme()
{
    MemoryPreferenceStore store;
    // An empty store reads as off.
    QVERIFY(!ThemeNotifier::savedHighContrast(store));
    ThemeNotifier notifier(store);
    notifier.setDarkMode(false);
    QList<std::pair<bool, bool>> told; // high contrast, saved
    connect(&notifier, &ThemeNotifier::changed, this, [&] {
        told.append({notifier.isHighContrast(), ThemeNotifier::savedHighContrast(store)});
    });
    notifier.toggleHighContrast();
    QCOMPARE(told, (QList<std::pair<bool, bool>>{{true, true}}));
    QCOMPARE(store.readBool(u"highContrast"_s), std::optional<bool>(true));
    // The theme stays as it was, and unsaved.
    QVERIFY(!notifier.isDarkMode());
    // Toggling contrast writes only its own key, so no theme value is stored yet.
    QCOMPARE(store.readBool(u"isDarkMode"_s), std::nullopt);

    notifier.toggleHighContrast();
    QVERIFY(!ThemeNotifier::savedHighContrast(store));
    notifier.setHighContrast(true); // start-up: notifies, saves nothing
    QVERIFY(notifier.isHighContrast());
    // The two toggles account for both writes; setHighContrast adds none.
    QCOMPARE(store.writes, 2);
    // A value that is not a boolean reads as off.
    store.writeText(u"highContrast"_s, u"yes"_s);
    QVERIFY(!ThemeNotifier::savedHighContrast(store));
}

QTEST_GUILESS_MAIN(TestThemeNotifier)
#include "test_theme_notifier.moc"
