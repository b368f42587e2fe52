#include "app_commands.h"
#include "busy_indicator.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "fakes.h"
#include "modal_dialog.h"
#include "page_stack.h"
#include "setting.h"
#include "window_commands.h"

#include <QAbstractButton>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

const QString Date = u"Sat, 5 Apr 2025 09:07 PM"_s;

// The window on a ledger with the day's copy of it and one entry more; the
// backups' workers find their folder only through the gate.
struct Window : FakeEnvironment {
    Window()
    {
        profile = ledger.db().getDefaultProfile()["id"].toInteger();
        ledger.addEntry(profile, u"Cash In"_s, 10, u"in the copy"_s, Date);
        backups.backUpToday();
        backups.waitForCopy();
        ledger.addEntry(profile, u"Cash Out"_s, 3, u"after the copy"_s, Date);
        context.backups = &backups;
        window = std::make_unique<CashBookApp>(context);
        window->show();
    }
    CashBookHomeState& home() { return window->home()->state(); }
    ModalDialog* topDialog()
    {
        const QList<ModalDialog*> open = ModalDialog::openDialogs(window.get());
        return open.isEmpty() ? nullptr : open.last();
    }
    QStringList messages() { return testing::messages(window.get()); }
    // Lists the copies from the settings page and confirms the restore of the day's
    // copy, which the gate, closed, then holds on its way.
    void startRestore(SettingPage* settings)
    {
        settings->selectBackupToRestore();
        QTRY_VERIFY(topDialog());
        choose(u"5 Apr 2025 — 1 entry"_s);
        gate.close();
        choose(u"Restore"_s);
        QTRY_COMPARE(gate.waiting(), 1);
    }
    // Chooses `text` in the top dialog.
    void choose(const QString& text)
    {
        for (QAbstractButton* button : topDialog()->findChildren<QAbstractButton*>())
            if (button->text() == text)
                return QTest::mouseClick(button, Qt::LeftButton);
        QFAIL(qPrintable(u"no button "_s + text));
    }

    QTemporaryDir folder;
    Gate gate;
    LedgerBackups backups{ledger.db(), preferences, clock, [this, path = folder.path()] {
                              if (QThread::currentThread() != QCoreApplication::instance()->thread())
                                  gate.pass();
                              return path;
                          }};
    qint64 profile = 0;
    std::unique_ptr<CashBookApp> window;
};

} // namespace

// A restore seen from the whole window: it goes on behind the pages.
class TestRestoreWindow : public QObject {
    Q_OBJECT

private slots:
    void theHomeGoesOnDuringARestoreAndShowsItsResult();
    void theSettingsShowABusyIndicatorAndStartNoSecondRestore();
};

void TestRestoreWindow::theHomeGoesOnDuringARestoreAndShowsItsResult()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QTRY_COMPARE(w.home().shown().transactions().size(), 2);
    QVERIFY(w.home().addEntry(u"Cash In"_s, u"5"_s, u"undoable"_s, w.clock.now()).has_value());
    QVERIFY(w.history.canUndo());

    SettingPage* settings = w.window->showSettings();
    QVERIFY(settings);
    w.startRestore(settings);

    // Back home while the restore runs: the entries stay in view and a new one is refused, not lost.
    w.window->showHome();
    QCOMPARE(w.home().shown().transactions().size(), 3);
    const ActionResult refused = w.home().addEntry(u"Cash In"_s, u"7"_s, u"during"_s, w.clock.now());
    QVERIFY(!refused.has_value());
    QCOMPARE(messagesOf(refused), QStringList{u"Could not save the entry."_s});
    QCOMPARE(w.ledger.storedRows().size(), 4);

    // The settings page is gone, and the home shows the restored ledger all the same.
    w.gate.open();
    QTRY_COMPARE(w.home().shown().transactions().size(), 1);
    QCOMPARE(w.home().shown().transactions()[0]["notes"].toString(), u"in the copy"_s);
    QCOMPARE(w.history.count(), 0);
    QVERIFY(w.home().addEntry(u"Cash In"_s, u"7"_s, u"after"_s, w.clock.now()).has_value());
    QCOMPARE(w.ledger.storedRows().size(), 3);
}

void TestRestoreWindow::theSettingsShowABusyIndicatorAndStartNoSecondRestore()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QPointer<SettingPage> settings = w.window->showSettings();
    QVERIFY(settings);
    w.startRestore(settings);

    // A restore that takes a while shows the indicator in place of the rows.
    auto* busy = settings->findChild<BusyIndicator*>();
    QVERIFY(busy);
    QCOMPARE(busy->accessibleName(), u"Restoring the backup"_s);
    QVERIFY(!busy->isVisible());
    QTRY_VERIFY(busy->isVisible());
    QVERIFY(!settings->findChildren<QAbstractButton*>().isEmpty());
    for (QAbstractButton* row : settings->findChildren<QAbstractButton*>())
        QVERIFY(!row->isVisible());
    QCOMPARE(w.messages(), QStringList());

    // The window's command opens the settings afresh: no second restore, no list, and the
    // new page shows the running one too.
    w.window->commands().restoreBackup->trigger();
    QCOMPARE(w.messages(), QStringList{u"A backup is being restored; try again once it is done."_s});
    QVERIFY(!w.topDialog());
    QTRY_VERIFY(!settings);
    settings = qobject_cast<SettingPage*>(w.window->pageStack()->topPage());
    QVERIFY(settings);
    busy = settings->findChild<BusyIndicator*>();
    QTRY_VERIFY(busy->isVisible());

    w.gate.open();
    QTRY_VERIFY(!busy->isVisible());
    QTRY_VERIFY(w.messages().contains(u"Ledger restored from 5 Apr 2025."_s));
    QCOMPARE(w.messages().count(u"Ledger restored from 5 Apr 2025."_s), 1);
    for (QAbstractButton* row : settings->findChildren<QAbstractButton*>())
        QVERIFY(row->isVisible());
    // Back home, the restored ledger shows.
    w.window->showHome();
    QTRY_COMPARE(w.home().shown().transactions().size(), 1);
}

QTEST_MAIN(TestRestoreWindow)
#include "test_restore_window.moc"
