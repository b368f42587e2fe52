/*
 * Drives the settings page as it sits on a PageStack in a window: the theme, contrast and money
 * switches, the rows below them, and the dialogs those rows open to delete a profile, export data
 * or restore a backup. Each test builds a Screen whose fakes (preferences, theme, clock, folder
 * picker, storage permission, history, money format) reach the page through pageContext, so each
 * effect is read back from those fakes and from the ledger. Work that runs off the window's thread
 * (the export, the listing of backup copies, a restore) is awaited with qWaitFor or QTRY_ before
 * dialogs or messages are read. Dialogs are found with ModalDialog::openDialogs on the window, and
 * messages through the window's message bar.
 */
#include "aboutus.h"
#include "fakes.h"
#include "ledger_backups.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "page_stack.h"
#include "privacy.h"
#include "setting.h"
#include "window_commands.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>

#include <atomic>

#include <sqlite3.h>

using namespace tilvex;
using namespace Qt::StringLiterals;
using namespace tilvex::testing;

namespace {

// A fixed entry time in the ledger's text form, for tests that only need entries to exist.
const QString Date = QStringLiteral("Sat, 5 Apr 2025 09:07 PM");

// The settings page as the home screen opens it: pushed on a page stack in a window.
struct Screen : FakeEnvironment {
    // dark sets the theme before the page is built, so the page starts in that state. When db is
    // given it takes the place of the ledger's own helper and has to outlive the Screen.
    explicit Screen(bool dark = true, DatabaseHelper* db = nullptr)
        : dbHelper(db ? *db : ledger.db())
    {
        // The backup service is attached after the context is built; the page reaches it through
        // the context.
        pageContext.backups = &backups;
        theme.setDarkMode(dark);
        window.resize(480, 760);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new PageStack(&window);
        layout->addWidget(stack);
        // A plain widget stands as the home page beneath Settings, as the home screen would have
        // it; pop() from a page that a row opens comes back to Settings.
        stack->setHomePage(new QWidget);
        page = new SettingPage(pageContext);
        stack->push(page, QStringLiteral("Settings"));
        window.show();
        // Activated so that the keyboard tests can wait for the window to become active before
        // they send keys.
        window.activateWindow();
    }

    QAbstractButton* themeSwitch() const
    {
        return page->findChild<QAbstractButton*>(QStringLiteral("darkThemeSwitch"));
    }
    QAbstractButton* contrastSwitch() const
    {
        return page->findChild<QAbstractButton*>(QStringLiteral("highContrastSwitch"));
    }
    QAbstractButton* moneySwitch() const
    {
        return page->findChild<QAbstractButton*>(QStringLiteral("moneyFormatSwitch"));
    }
    // The rows under the switches.
    QList<QAbstractButton*> rows() const
    {
        // Every button under the page except the three switches, in the order findChildren gives;
        // showsItsRowsInOrder checks that this order matches the rows' order on screen.
        QList<QAbstractButton*> rows = page->findChildren<QAbstractButton*>();
        rows.removeAll(themeSwitch());
        rows.removeAll(moneySwitch());
        rows.removeAll(contrastSwitch());
        return rows;
    }
    QAbstractButton* row(const QString& text) const
    {
        // The first row whose text matches exactly, or nullptr.
        for (QAbstractButton* row : rows())
            if (row->text() == text)
                return row;
        return nullptr;
    }
    QList<ModalDialog*> dialogs() { return ModalDialog::openDialogs(&window); }
    MessageBar* bar() { return MessageBar::of(&window); }
    QStringList messages() { return testing::messages(&window); }

    // Declared before backups and pageContext, which bind to it while the members are initialised;
    // members are initialised in declaration order, so this one has to stay above them.
    DatabaseHelper& dbHelper; // the ledger's own, or one that fails
    // Removed along with the Screen. Its path is captured by value in the backup service's folder
    // callback.
    QTemporaryDir backupsFolder;
    // How long finding the backups folder takes off the window's thread: a listing takes at least that long.
    std::atomic<int> listingMs = 0;
    std::atomic<int> listings = 0; // the times the folder was found off the window's thread
    // Calls made on any thread other than the application's are counted and sleep for listingMs,
    // which lets a test slow a listing down and count how many ran. Calls made on the window's
    // thread return at once and are not counted.
    LedgerBackups backups{dbHelper, preferences, clock, [this, path = backupsFolder.path()] {
                              if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
                                  ++listings;
                                  QThread::msleep(listingMs);
                              }
                              return path;
                          }};
    // Every member except dbHelper comes from the FakeEnvironment base, so each test reads the
    // page's effects from these same fakes.
    AppContext pageContext{dbHelper,          theme,   preferences, clock, folderPicker, linkOpener,
                           storagePermission, history, moneyFormat};
    // Declared last of the owning members, so it is destroyed first: the stack and the page (its
    // children) are gone before pageContext, backups and dbHelper, which they use.
    QWidget window;
    PageStack* stack;
    SettingPage* page;
};

QStringList textsOf(const QList<QAbstractButton*>& buttons)
{
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts.append(button->text());
    return texts;
}

QStringList profileNames(DatabaseHelper& db)
{
    QStringList names;
    for (RowView profile : db.getProfiles())
        names.append(profile["name"].toString());
    return names;
}

QAbstractButton* buttonIn(QWidget* dialog, const QString& text, int occurrence = 0)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->text() == text && occurrence-- == 0)
            return button;
    return nullptr;
}

QString focusedName()
{
    QWidget* focus = QApplication::focusWidget();
    // Gives an empty name when nothing has focus, so a comparison fails rather than dereferencing
    // null.
    return focus ? focus->accessibleName() : QString();
}

} // namespace

class TestSettingPage : public QObject {
    Q_OBJECT

private slots:
    void showsItsRowsInOrder();
    void switchFollowsTheThemeFlag_data();
    void switchFollowsTheThemeFlag();
    void contrastSwitchFollowsItsFlag();
    void keyboardReachesAndActivatesEveryRow();
    void opensItsPagesOnTheStack_data();
    void opensItsPagesOnTheStack();
    void deletesTheChosenProfile_data();
    void deletesTheChosenProfile();
    void closingADialogWithoutAnAnswerChangesNothing_data();
    void closingADialogWithoutAnAnswerChangesNothing();
    void aFailedDeletionSaysSo();
    void unreadableProfilesGiveAnEmptyChoice();
    void downloadDataShowsTheOutcome_data();
    void downloadDataShowsTheOutcome();
    void aLongExportShowsProgressAndCanBeCancelled();
    void restoresAChosenCopy();
    void restoreWithoutCopiesOrFromABadOne_data();
    void restoreWithoutCopiesOrFromABadOne();
    void restoreOpensOneListAtATime();
    void aCopyThatCannotBeRestoredIsOfferedDisabled();
    void moneySwitchFollowsTheFlag();
};

void TestSettingPage::showsItsRowsInOrder()
{
    Screen screen;
    QAbstractButton* themeSwitch = screen.themeSwitch();
    QVERIFY(themeSwitch);
    QCOMPARE(themeSwitch->accessibleName(), QStringLiteral("Dark Theme"));
    QCOMPARE(textsOf(screen.rows()), (QStringList{u"Download Data"_s, u"Import Data"_s, u"Delete Specific Profile"_s,
                                                  u"Restore from Backup"_s, u"Privacy Policy"_s, u"About Us"_s}));

    // Top to bottom: the theme row, four rows, the divider, two rows; each row starts with an icon.
    const auto top = [&](QWidget* widget) { return widget->mapTo(screen.page, QPoint(0, 0)).y(); };
    auto* divider = screen.page->findChild<QFrame*>(QStringLiteral("divider"));
    QVERIFY(divider);
    QAbstractButton* contrastSwitch = screen.contrastSwitch();
    QVERIFY(contrastSwitch);
    QCOMPARE(contrastSwitch->accessibleName(), QStringLiteral("High Contrast"));
    QVERIFY(top(themeSwitch) < top(contrastSwitch));
    QVERIFY(top(contrastSwitch) < top(screen.moneySwitch()));
    const QList<QAbstractButton*> rows = screen.rows();
    QVERIFY(top(screen.moneySwitch()) < top(rows[0]));
    // Rows 0 to 3 come above the divider and rows 4 and 5 below it.
    for (int i = 1; i < 4; ++i)
        QVERIFY(top(rows[i - 1]) < top(rows[i]));
    QVERIFY(top(rows[3]) < top(divider));
    QVERIFY(top(divider) < top(rows[4]));
    QVERIFY(top(rows[4]) < top(rows[5]));
    // For the switches the row is the switch's parent container; for the other rows it is the
    // button itself. Each must hold exactly two labels, the icon left of the text.
    QList<QWidget*> all{themeSwitch->parentWidget(), contrastSwitch->parentWidget(),
                        screen.moneySwitch()->parentWidget()};
    for (QAbstractButton* row : rows)
        all.append(row);
    for (QWidget* row : all) {
        const QList<QLabel*> labels = row->findChildren<QLabel*>();
        QVERIFY(labels.size() == 2);
        QVERIFY(!labels[0]->pixmap().isNull());
        QVERIFY(labels[0]->x() < labels[1]->x());
        QVERIFY(row->isEnabled());
    }
    // Index 1 of the row's labels is the text label, index 0 the icon.
    QCOMPARE(themeSwitch->parentWidget()->findChildren<QLabel*>()[1]->text(), QStringLiteral("Dark Theme"));
    QCOMPARE(contrastSwitch->parentWidget()->findChildren<QLabel*>()[1]->text(), QStringLiteral("High Contrast"));
}

void TestSettingPage::switchFollowsTheThemeFlag_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

void TestSettingPage::switchFollowsTheThemeFlag()
{
    QFETCH(bool, dark);
    Screen screen(dark);
    QAbstractButton* themeSwitch = screen.themeSwitch();
    QCOMPARE(themeSwitch->isChecked(), dark);

    // One press flips the theme, the switch and the saved preference together.
    QTest::mouseClick(themeSwitch, Qt::LeftButton);
    QCOMPARE(screen.theme.isDarkMode(), !dark);
    QCOMPARE(themeSwitch->isChecked(), !dark);
    QCOMPARE(screen.preferences.readBool(QStringLiteral("isDarkMode")), std::optional<bool>(!dark));

    QTest::mouseClick(themeSwitch, Qt::LeftButton);
    QCOMPARE(screen.theme.isDarkMode(), dark);
    QCOMPARE(themeSwitch->isChecked(), dark);
    // writes counts every save: two presses give two writes, so each press saves exactly once.
    QCOMPARE(screen.preferences.writes, 2);

    // A change made elsewhere shows at once.
    screen.theme.setDarkMode(!dark);
    QCOMPARE(themeSwitch->isChecked(), !dark);

    // The rest of the theme row does not react.
    QWidget* label = themeSwitch->parentWidget()->findChildren<QLabel*>()[1];
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(themeSwitch->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(screen.theme.isDarkMode(), !dark);
    QCOMPARE(screen.preferences.writes, 2);
}

// Off at first; each press flips and saves it beside the theme, which it leaves alone.
void TestSettingPage::contrastSwitchFollowsItsFlag()
{
    Screen screen(true);
    QAbstractButton* contrastSwitch = screen.contrastSwitch();
    QVERIFY(!contrastSwitch->isChecked());

    QTest::mouseClick(contrastSwitch, Qt::LeftButton);
    QVERIFY(screen.theme.isHighContrast());
    QVERIFY(contrastSwitch->isChecked());
    QCOMPARE(screen.preferences.readBool(QStringLiteral("highContrast")), std::optional<bool>(true));
    QVERIFY(screen.theme.isDarkMode());
    // A press on the contrast switch must not save the dark-theme key: nothing was written under
    // it, so readBool gives nullopt.
    QCOMPARE(screen.preferences.readBool(QStringLiteral("isDarkMode")), std::nullopt);

    QTest::mouseClick(contrastSwitch, Qt::LeftButton);
    QVERIFY(!screen.theme.isHighContrast());
    QCOMPARE(screen.preferences.readBool(QStringLiteral("highContrast")), std::optional<bool>(false));

    // A change made elsewhere (the View menu) shows at once.
    screen.theme.setHighContrast(true);
    QVERIFY(contrastSwitch->isChecked());
}

void TestSettingPage::keyboardReachesAndActivatesEveryRow()
{
    Screen screen(true);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    // The expected focus order, which is also the rows' order from the top down.
    const QStringList order = {u"Dark Theme"_s,          u"High Contrast"_s,  u"Show Amounts as Money"_s,
                               u"Download Data"_s,       u"Import Data"_s,    u"Delete Specific Profile"_s,
                               u"Restore from Backup"_s, u"Privacy Policy"_s, u"About Us"_s};

    screen.themeSwitch()->setFocus(Qt::TabFocusReason);
    QStringList byTab{focusedName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        byTab.append(focusedName());
    }
    QCOMPARE(byTab, order);

    QStringList byArrows{focusedName()};
    // Starting from the last row, Up moves focus back one row at a time; putting each name in
    // front rebuilds the same order as the Tab walk.
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        byArrows.prepend(focusedName());
    }
    QCOMPARE(byArrows, order);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // stays on the first row
    QCOMPARE(focusedName(), order[0]);

    // The switch turns with Space and with Enter.
    QTest::keyClick(screen.themeSwitch(), Qt::Key_Space);
    QCOMPARE(screen.theme.isDarkMode(), false);
    QTest::keyClick(screen.themeSwitch(), Qt::Key_Return);
    QCOMPARE(screen.theme.isDarkMode(), true);

    // Return on About Us and Space on Privacy Policy each push their page; pop() comes back to
    // Settings between them.
    QTest::keyClick(screen.row(u"About Us"_s), Qt::Key_Return);
    QVERIFY(qobject_cast<AboutUsPage*>(screen.stack->topPage()));
    screen.stack->pop();
    QTest::keyClick(screen.row(u"Privacy Policy"_s), Qt::Key_Space);
    QVERIFY(qobject_cast<PrivacyPage*>(screen.stack->topPage()));
    screen.stack->pop();

    // The profile picker's rows too: focus starts on the first, arrows move, Enter picks.
    screen.ledger.db().createProfile(QStringLiteral("Default"));
    screen.ledger.db().createProfile(QStringLiteral("Business"));
    // The keypad's Enter key also opens the picker, whose focus starts on its first profile.
    QTest::keyClick(screen.row(u"Delete Specific Profile"_s), Qt::Key_Enter);
    QCOMPARE(screen.dialogs().size(), 1);
    QCOMPARE(focusedName(), QStringLiteral("Default"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(focusedName(), QStringLiteral("Business"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Choosing a profile replaces the picker with the confirmation, so exactly one dialog is still
    // open.
    QCOMPARE(screen.dialogs().size(), 1);
    QCOMPARE(screen.dialogs()[0]->title(), QStringLiteral("Delete Profile"));
}

void TestSettingPage::opensItsPagesOnTheStack_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("pageClass");
    QTest::newRow("privacy") << u"Privacy Policy"_s << u"tilvex::PrivacyPage"_s;
    QTest::newRow("about") << u"About Us"_s << u"tilvex::AboutUsPage"_s;
}

void TestSettingPage::opensItsPagesOnTheStack()
{
    QFETCH(QString, row);
    QFETCH(QString, pageClass);
    Screen screen;
    // The row's text becomes the title of the pushed page, shown in one of the stack's visible
    // "pageTitle" labels.
    QTest::mouseClick(screen.row(row), Qt::LeftButton);
    QCOMPARE(screen.stack->depth(), 2);
    // Checked by the meta-object class name, including its namespace.
    QCOMPARE(QString::fromLatin1(screen.stack->topPage()->metaObject()->className()), pageClass);
    const QList<QLabel*> titles = screen.stack->findChildren<QLabel*>(QStringLiteral("pageTitle"));
    QVERIFY(std::any_of(titles.begin(), titles.end(),
                        [&](QLabel* title) { return title->text() == row && title->isVisible(); }));
    // Back returns to the settings page.
    screen.stack->pop();
    QCOMPARE(screen.stack->topPage(), screen.page);
}

void TestSettingPage::deletesTheChosenProfile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("occurrence"); // which of the rows of that name
    QTest::newRow("Default") << u"Default"_s << 0;
    QTest::newRow("the second of two of a name") << u"Shop"_s << 1;
}

void TestSettingPage::deletesTheChosenProfile()
{
    QFETCH(QString, name);
    QFETCH(int, occurrence);
    Screen screen;
    DatabaseHelper& db = screen.ledger.db();
    QList<qint64> ids;
    // Five profiles, two of them named Shop; each gets one entry whose notes repeat its name.
    for (const QString& profile : {u"Default"_s, u"Business"_s, u"Shop"_s, u"Personal"_s, u"Shop"_s}) {
        ids.append(db.createProfile(profile).value_or(0));
        screen.ledger.addEntry(ids.back(), QStringLiteral("Cash In"), 10, profile, Date);
    }
    // Default is ids[0]. The Shop row uses occurrence 1, the second Shop, which is ids[4].
    const qint64 chosen = ids[name == u"Default" ? 0 : 4];
    // Counts how many times ledgerChanged is emitted; one deletion has to emit it exactly once.
    QSignalSpy deleted(&screen.history, &LedgerHistory::ledgerChanged);

    QTest::mouseClick(screen.row(u"Delete Specific Profile"_s), Qt::LeftButton);
    QCOMPARE(screen.dialogs().size(), 1);
    ModalDialog* picker = screen.dialogs()[0];
    QCOMPARE(picker->title(), QStringLiteral("Select Profile to Delete"));
    QCOMPARE(textsOf(picker->findChildren<QAbstractButton*>()),
             (QStringList{u"Default"_s, u"Business"_s, u"Shop"_s, u"Personal"_s, u"Shop"_s}));
    // The picker holds no push buttons, only the profile rows: no OK or Cancel.
    QVERIFY(picker->findChildren<QPushButton*>().isEmpty());

    QTest::mouseClick(buttonIn(picker, name, occurrence), Qt::LeftButton);
    QCOMPARE(screen.dialogs().size(), 1);
    ModalDialog* confirm = screen.dialogs()[0];
    QCOMPARE(confirm->title(), QStringLiteral("Delete Profile"));
    const QList<QLabel*> labels = confirm->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text() == u"Are you sure you want to delete this profile?";
    }));
    const QList<QPushButton*> buttons = confirm->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[0]->text(), QStringLiteral("Cancel"));
    QCOMPARE(buttons[1]->text(), QStringLiteral("Delete"));
    QVERIFY(buttons[0]->isFlat() && buttons[1]->isFlat());
    QCOMPARE(db.getProfiles().size(), 5); // nothing happens before the answer

    QTest::mouseClick(buttons[1], Qt::LeftButton);
    QVERIFY(screen.dialogs().isEmpty());
    QList<qint64> left;
    for (RowView profile : db.getProfiles())
        left.append(profile["id"].toInteger());
    QList<qint64> expected = ids;
    expected.removeAll(chosen);
    // The remaining ids keep their order minus the chosen one; in the Shop row the other Shop,
    // ids[2], stays.
    QCOMPARE(left, expected);
    QCOMPARE(db.getTransactions(chosen).size(), 0);
    // Five entries, one for each profile, less the one that belonged to the deleted profile.
    QCOMPARE(db.getTransactions().size(), 4);
    QCOMPARE(screen.messages(), QStringList{u"Profile deleted successfully!"_s});
    QCOMPARE(deleted.size(), 1);

    // The message's "Undo", pressed as a screen reader does, puts the profile back with its id and entries.
    QPushButton* undo = screen.bar()->actionButton();
    QVERIFY(undo->isVisible());
    QCOMPARE(undo->text(), u"Undo"_s);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(undo);
    QCOMPARE(reader->text(QAccessible::Name), u"Undo"_s);
    // The press goes through the accessibility action interface, not through a mouse event.
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    left.clear();
    for (RowView profile : db.getProfiles())
        left.append(profile["id"].toInteger());
    // Undo brings back the same ids in their original order, together with the profile's entry.
    QCOMPARE(left, ids);
    QCOMPARE(db.getTransactions(chosen).size(), 1);
}

namespace {
// The three ways a dialog can be closed without an answer.
enum class Dismissal { Backdrop, Escape, CancelButton };
}

void TestSettingPage::closingADialogWithoutAnAnswerChangesNothing_data()
{
    QTest::addColumn<bool>("atConfirmation");
    // The way is stored in the data column as an int and cast back to Dismissal in the switch
    // below.
    QTest::addColumn<int>("way");
    QTest::newRow("picker: click outside") << false << int(Dismissal::Backdrop);
    QTest::newRow("picker: Escape") << false << int(Dismissal::Escape);
    QTest::newRow("confirmation: click outside") << true << int(Dismissal::Backdrop);
    QTest::newRow("confirmation: Escape") << true << int(Dismissal::Escape);
    QTest::newRow("confirmation: Cancel") << true << int(Dismissal::CancelButton);
}

void TestSettingPage::closingADialogWithoutAnAnswerChangesNothing()
{
    QFETCH(bool, atConfirmation);
    QFETCH(int, way);
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    DatabaseHelper& db = screen.ledger.db();
    // Default gets one entry and Business none; the checks at the end expect exactly these.
    screen.ledger.addEntry(db.createProfile(QStringLiteral("Default")).value_or(0), QStringLiteral("Cash In"), 1, {},
                           Date);
    db.createProfile(QStringLiteral("Business"));
    QSignalSpy deleted(&screen.history, &LedgerHistory::ledgerChanged);

    QTest::mouseClick(screen.row(u"Delete Specific Profile"_s), Qt::LeftButton);
    // At the confirmation step, Default is chosen first, so the confirmation takes the picker's
    // place.
    if (atConfirmation)
        QTest::mouseClick(buttonIn(screen.dialogs()[0], QStringLiteral("Default")), Qt::LeftButton);
    QCOMPARE(screen.dialogs().size(), 1);
    ModalDialog* dialog = screen.dialogs()[0];
    switch (Dismissal(way)) {
    case Dismissal::Backdrop:
        // A click at (3, 3) on the dialog widget is the "click outside" of the data rows.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        break;
    case Dismissal::Escape:
        // Sent to the focused control, from which it reaches the dialog.
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    case Dismissal::CancelButton:
        QTest::mouseClick(buttonIn(dialog, QStringLiteral("Cancel")), Qt::LeftButton);
        break;
    }

    // Each way closes the dialog without deleting anything, showing a message or emitting the
    // signal.
    QVERIFY(screen.dialogs().isEmpty());
    QCOMPARE(profileNames(db), (QStringList{u"Default"_s, u"Business"_s}));
    QCOMPARE(db.getTransactions().size(), 1);
    QCOMPARE(screen.messages(), QStringList());
    QCOMPARE(deleted.size(), 0);
}

void TestSettingPage::aFailedDeletionSaysSo()
{
    Screen screen;
    DatabaseHelper& db = screen.ledger.db();
    const qint64 id = db.createProfile(QStringLiteral("Default")).value_or(0);
    // The ledger refuses to remove the profile.
    QCOMPARE(sqlite3_exec(db.database(),
                          "CREATE TRIGGER keep BEFORE DELETE ON profiles BEGIN SELECT RAISE(ABORT, 'kept'); END",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QSignalSpy deleted(&screen.history, &LedgerHistory::ledgerChanged);
    ConsoleCapture console;

    QTest::mouseClick(screen.row(u"Delete Specific Profile"_s), Qt::LeftButton);
    QTest::mouseClick(buttonIn(screen.dialogs()[0], QStringLiteral("Default")), Qt::LeftButton);
    QTest::mouseClick(buttonIn(screen.dialogs()[0], QStringLiteral("Delete")), Qt::LeftButton);

    // The user sees a fixed text, while the console gets the database's own error, here the
    // trigger's "kept".
    QCOMPARE(screen.messages(), QStringList{u"Error deleting profile: the ledger could not be changed."_s});
    QCOMPARE(console.startingWith(QStringLiteral("Error deleting profile: ")),
             QStringList{u"Error deleting profile: kept"_s});
    QCOMPARE(deleted.size(), 0);
    QCOMPARE(db.getProfiles().size(), 1);
    const RowList profiles = db.getProfiles();
    // The profile that could not be removed keeps its id.
    QCOMPARE(profiles[0]["id"].toInteger(), id);
}

void TestSettingPage::unreadableProfilesGiveAnEmptyChoice()
{
    QTemporaryDir dir;
    QFile regular(dir.filePath(QStringLiteral("file")));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    // The documents folder would lie under a regular file: the ledger cannot be opened.
    DatabaseHelper broken([path = regular.fileName() + QStringLiteral("/documents")] { return path; });
    // The broken helper is passed in, so the page and the backup service both use it.
    Screen screen(true, &broken);
    ConsoleCapture console;

    QTest::mouseClick(screen.row(u"Delete Specific Profile"_s), Qt::LeftButton);
    QCOMPARE(screen.dialogs().size(), 1);
    QCOMPARE(screen.dialogs()[0]->title(), QStringLiteral("Select Profile to Delete"));
    QVERIFY(screen.dialogs()[0]->findChildren<QAbstractButton*>().isEmpty());
    // A single console line for the failed fetch; the picker still opens with no rows, and closing
    // it by its backdrop tells the user nothing.
    QCOMPARE(console.startingWith(QStringLiteral("Error fetching profiles: ")).size(), 1);
    QTest::mouseClick(screen.dialogs()[0], Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(screen.dialogs().isEmpty());
    QCOMPARE(screen.messages(), QStringList());
}

void TestSettingPage::downloadDataShowsTheOutcome_data()
{
    QTest::addColumn<bool>("granted");
    QTest::addColumn<bool>("folderChosen");
    // A message containing %1 is completed with the temporary output folder; the others are
    // compared as they are.
    QTest::addColumn<QString>("message"); // %1: the chosen folder
    QTest::newRow("exported") << true << true << u"Data exported successfully to %1/TilvexData.xlsx"_s;
    QTest::newRow("dialog cancelled") << true << false << u"No directory selected."_s;
    QTest::newRow("permission refused") << false << true << u"Storage permission is required to export data."_s;
}

void TestSettingPage::downloadDataShowsTheOutcome()
{
    QFETCH(bool, granted);
    QFETCH(bool, folderChosen);
    QFETCH(QString, message);
    Screen screen;
    screen.ledger.db().createProfile(QStringLiteral("Default"));
    QTemporaryDir out;
    screen.storagePermission.granted = granted;
    // When no folder is chosen, the fake picker's answer is left as it was.
    if (folderChosen)
        screen.folderPicker.answer = out.path();

    QTest::mouseClick(screen.row(u"Download Data"_s), Qt::LeftButton);
    // The workbook is built on a worker thread: the outcome comes later.
    QVERIFY(QTest::qWaitFor([&] { return !screen.messages().isEmpty(); }));
    // arg() runs only on the message that has %1, so the other messages are compared unchanged.
    QCOMPARE(screen.messages(), QStringList{message.contains(u"%1") ? message.arg(out.path()) : message});
    QVERIFY(screen.dialogs().isEmpty()); // too quick for a progress bar
    // The workbook is written only when permission is granted and a folder is chosen.
    QCOMPARE(QFileInfo::exists(out.filePath(QStringLiteral("TilvexData.xlsx"))), granted && folderChosen);
}

void TestSettingPage::aLongExportShowsProgressAndCanBeCancelled()
{
    Screen screen;
    screen.ledger.db().createProfile(QStringLiteral("Default"));
    QTemporaryDir out;
    screen.folderPicker.answer = out.path();
    // Another program holds the ledger: the export's reader waits for it, long enough to show progress.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(screen.ledger.filePath().toUtf8().constData(), &other), SQLITE_OK);
    // A second connection holds an EXCLUSIVE transaction, so the export's reads wait until it is
    // rolled back.
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    QTest::mouseClick(screen.row(u"Download Data"_s), Qt::LeftButton);
    QVERIFY(screen.dialogs().isEmpty()); // nothing in the first half second
    // The progress dialog has to appear within 1.5 s of the click.
    QVERIFY(QTest::qWaitFor([&] { return !screen.dialogs().isEmpty(); }, 1500));
    ModalDialog* progress = screen.dialogs()[0];
    QVERIFY(progress->findChild<QProgressBar*>());
    QTest::mouseClick(buttonIn(progress, QStringLiteral("Cancel")), Qt::LeftButton);
    QVERIFY(screen.dialogs().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !screen.messages().isEmpty(); }, 5000));
    QCOMPARE(screen.messages(), QStringList{u"Export cancelled."_s});
    // The folder picker has recorded no titles, and the output folder stays empty after the
    // cancel.
    QCOMPARE(screen.folderPicker.titles.size(), 0);
    QVERIFY(QDir(out.path()).isEmpty());
    // The lock is released only after the checks, then the second connection is closed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

void TestSettingPage::restoresAChosenCopy()
{
    Screen screen;
    DatabaseHelper& db = screen.ledger.db();
    const qint64 id = db.createProfile(QStringLiteral("Default")).value_or(0);
    screen.ledger.addEntry(id, QStringLiteral("Cash In"), 10, u"kept"_s, Date);
    // Waits for the copy to be written before the profile is deleted, so the copy still holds the
    // one entry.
    screen.backups.backUpToday();
    screen.backups.waitForCopy();
    // After the deletion the ledger has no profile and no entry, so the listed count of 1 can only
    // come from the copy.
    QVERIFY(deleteProfile(db, id));
    QSignalSpy changed(&screen.history, &LedgerHistory::ledgerChanged);

    QTest::mouseClick(screen.row(u"Restore from Backup"_s), Qt::LeftButton);
    // The copies are counted on a worker thread; the list comes after.
    QVERIFY(QTest::qWaitFor([&] { return !screen.dialogs().isEmpty(); }));
    ModalDialog* list = screen.dialogs()[0];
    QCOMPARE(list->title(), QStringLiteral("Restore from Backup"));
    // Each copy is listed by its day and the number of entries it holds.
    QCOMPARE(textsOf(list->findChildren<QAbstractButton*>()), QStringList{u"5 Apr 2025 — 1 entry"_s});
    QTest::mouseClick(list->findChildren<QAbstractButton*>()[0], Qt::LeftButton);

    QCOMPARE(screen.dialogs().size(), 1);
    ModalDialog* confirm = screen.dialogs()[0];
    const QList<QLabel*> labels = confirm->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text()
               == u"Restore the ledger as it was on 5 Apr 2025? The current ledger is kept as a backup first.";
    }));
    const QList<QPushButton*> buttons = confirm->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[0]->text(), QStringLiteral("Cancel"));
    QCOMPARE(buttons[1]->text(), QStringLiteral("Restore"));
    QCOMPARE(db.getProfiles().size(), 0); // nothing happens before the answer

    QTest::mouseClick(buttons[1], Qt::LeftButton);
    // The restore runs on a worker; its result comes after.
    QTRY_COMPARE(screen.messages(), QStringList{u"Ledger restored from 5 Apr 2025."_s});
    QCOMPARE(db.getTransactions(id).size(), 1);
    QCOMPARE(changed.size(), 1);
    // The restore first keeps the ledger as it stood, which adds a second copy.
    QCOMPARE(screen.backups.copies().size(), 2); // the ledger before the restore is kept
}

void TestSettingPage::restoreWithoutCopiesOrFromABadOne_data()
{
    QTest::addColumn<bool>("badCopy");
    QTest::newRow("no copies") << false;
    QTest::newRow("a damaged copy") << true;
}

void TestSettingPage::restoreWithoutCopiesOrFromABadOne()
{
    QFETCH(bool, badCopy);
    Screen screen;
    DatabaseHelper& db = screen.ledger.db();
    screen.ledger.addEntry(db.createProfile(QStringLiteral("Default")).value_or(0), QStringLiteral("Cash In"), 10,
                           u"n"_s, Date);
    if (badCopy) {
        // A file named like a copy of some earlier day but filled with text: 12 bytes repeated 400
        // times, 4800 bytes in all.
        QFile file(screen.backupsFolder.filePath(u"cashbook-2025-04-01.db"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("not a ledger").repeated(400));
    }
    QSignalSpy changed(&screen.history, &LedgerHistory::ledgerChanged);

    QTest::mouseClick(screen.row(u"Restore from Backup"_s), Qt::LeftButton);
    // Either outcome ends the wait: the list for the damaged copy, or a message when there is no
    // copy.
    QVERIFY(QTest::qWaitFor([&] { return !screen.dialogs().isEmpty() || !screen.messages().isEmpty(); }));
    if (badCopy) {
        QCOMPARE(textsOf(screen.dialogs()[0]->findChildren<QAbstractButton*>()),
                 QStringList{u"1 Apr 2025 — cannot be read"_s});
        QTest::mouseClick(screen.dialogs()[0]->findChildren<QAbstractButton*>()[0], Qt::LeftButton);
        QTest::mouseClick(buttonIn(screen.dialogs()[0], QStringLiteral("Restore")), Qt::LeftButton);
    }
    // With no copies no dialog opens; with a damaged copy, confirming closes the confirmation.
    QVERIFY(screen.dialogs().isEmpty());
    QTRY_COMPARE(screen.messages(),
                 QStringList{badCopy ? u"Error restoring backup: file is not a database"_s : u"No backups yet."_s});
    QCOMPARE(db.getTransactions().size(), 1);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(screen.backups.copies().size(), badCopy ? 1 : 0); // no copy of the ledger for nothing
}

void TestSettingPage::restoreOpensOneListAtATime()
{
    Screen screen;
    screen.ledger.db().createProfile(QStringLiteral("Default"));
    screen.backups.backUpToday();
    screen.backups.waitForCopy();
    screen.listings = 0; // the day's copy finds the folder on its worker too
    // From here each listing off the window's thread takes at least 300 ms, long enough for the
    // presses below to fall inside it.
    screen.listingMs = 300;
    QAbstractButton* restore = screen.row(u"Restore from Backup"_s);

    // A second press while the copies are counted, and a third once the list is open.
    QTest::mouseClick(restore, Qt::LeftButton);
    QTest::mouseClick(restore, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !screen.dialogs().isEmpty(); }));
    QTest::mouseClick(restore, Qt::LeftButton);
    QTest::qWait(500); // another listing would have ended by now
    QCOMPARE(screen.dialogs().size(), 1);
    // Three presses ran a single listing.
    QCOMPARE(screen.listings.load(), 1);

    // Closed, the list opens again on the next press.
    QTest::mouseClick(screen.dialogs()[0], Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(screen.dialogs().isEmpty());
    // The next listing runs without a delay.
    screen.listingMs = 0;
    QTest::mouseClick(restore, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !screen.dialogs().isEmpty(); }));
    QCOMPARE(screen.dialogs().size(), 1);
    // The second press after closing counts as a new listing.
    QCOMPARE(screen.listings.load(), 2);
}

void TestSettingPage::aCopyThatCannotBeRestoredIsOfferedDisabled()
{
    Screen screen;
    screen.ledger.db().createProfile(QStringLiteral("Default"));
    screen.backups.backUpToday();
    screen.backups.waitForCopy();
    // A database whose transactions table has other columns, as the tooltip checked below reports.
    QVERIFY(writeForeignLedger(screen.backupsFolder.filePath(u"cashbook-2025-04-04.db"_s)));

    QTest::mouseClick(screen.row(u"Restore from Backup"_s), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !screen.dialogs().isEmpty(); }));
    const QList<QAbstractButton*> rows = screen.dialogs()[0]->findChildren<QAbstractButton*>();
    // The newer copy comes first; the foreign one is listed with the reason it cannot be restored.
    QCOMPARE(textsOf(rows), (QStringList{u"5 Apr 2025 — 0 entries"_s, u"4 Apr 2025 — cannot be restored"_s}));
    QVERIFY(rows[0]->isEnabled());
    // Focus starts on the first enabled row.
    QVERIFY(rows[0]->hasFocus());
    QVERIFY(!rows[1]->isEnabled());
    const QString why = u"This backup cannot be restored: its table transactions has other columns"_s;
    QCOMPARE(rows[1]->toolTip(), why);
    QAccessibleInterface* refused = QAccessible::queryAccessibleInterface(rows[1]);
    QCOMPARE(refused->text(QAccessible::Description), why);
    QVERIFY(refused->state().disabled);

    // Neither a click nor the arrows reach it: no question follows.
    QTest::mouseClick(rows[1], Qt::LeftButton);
    // Down from the first row passes over the disabled row, so focus stays where it was.
    QTest::keyClick(rows[0], Qt::Key_Down);
    QVERIFY(rows[0]->hasFocus());
    QCOMPARE(screen.dialogs().size(), 1);
    // Still the same single list: no confirmation has replaced it.
    QCOMPARE(textsOf(screen.dialogs()[0]->findChildren<QAbstractButton*>()), textsOf(rows));
}

void TestSettingPage::moneySwitchFollowsTheFlag()
{
    Screen screen;
    QAbstractButton* money = screen.moneySwitch();
    QVERIFY(money);
    QCOMPARE(money->accessibleName(), u"Show Amounts as Money"_s);
    QVERIFY(!money->isChecked()); // off by default

    QTest::mouseClick(money, Qt::LeftButton);
    QVERIFY(screen.moneyFormat.isOn());
    QVERIFY(money->isChecked());
    QCOMPARE(screen.preferences.readBool(u"moneyFormat"_s), std::optional<bool>(true));
    // Space toggles the switch as a click does, and the change is saved.
    QTest::keyClick(money, Qt::Key_Space);
    QVERIFY(!screen.moneyFormat.isOn());
    QCOMPARE(screen.preferences.readBool(u"moneyFormat"_s), std::optional<bool>(false));

    // A change made elsewhere (the View menu) shows at once.
    screen.moneyFormat.setOn(true);
    QVERIFY(money->isChecked());
}

QTEST_MAIN(TestSettingPage)
#include "test_setting_page.moc"
