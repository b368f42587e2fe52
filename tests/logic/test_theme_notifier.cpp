#include "fakes.h"
#include "theme_notifier.h"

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

} // namespace

class TestThemeNotifier : public QObject {
    Q_OBJECT

private slots:
    void setDarkModeNotifiesWithoutSaving();
    void toggleInvertsThenSavesThenNotifies();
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

QTEST_GUILESS_MAIN(TestThemeNotifier)
#include "test_theme_notifier.moc"
