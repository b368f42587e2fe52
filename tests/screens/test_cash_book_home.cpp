/*
 * Qt Test suite that drives the cash-book home page through a real window. Each test builds an App
 * fixture over a FakeEnvironment and seeds its ledger before start(), so the first read sees those
 * rows. It then acts with the mouse, keys, shortcuts or the accessibility layer. It checks widget
 * state, model rows, painted pixels and stored rows. The helpers below find widgets by visible
 * text, accessible name or object name, so no test holds onto a widget between calls except where
 * it reads it again.
 */
#include "accessibility.h"
#include "app_commands.h"
#include "busy_indicator.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "colors.h"
#include "entry_list.h"
#include "fakes.h"
#include "fitted_label.h"
#include "icons.h"
#include "message_bar.h"
#include "modal_dialog.h"
#include "page_stack.h"
#include "report.h"
#include "setting.h"
#include "window_commands.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <ctime>
#include <limits>
#include <map>
#include <memory>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// Reference colours for money in and money out, compared by exact RGB equality against both
// palette roles and grabbed pixels, so any change of shade in the page fails these tests.
const QColor Green(0x4C, 0xAF, 0x50);
const QColor Red(0xF4, 0x43, 0x36);

// The program's window on a ledger in a temporary folder, with fakes for the platform.
struct App : FakeEnvironment {
    // Opens the window and lets the start sequence run; true once the page shows.
    bool start()
    {
        // Order matters: the window is built and shown first, and the wait only reports whether it
        // became visible, not whether loading finished.
        open();
        return waitUntilShown(*window);
    }
    void open()
    {
        // Assigning a new window destroys any previous one, and the window is built from the
        // context inherited from FakeEnvironment.
        window = std::make_unique<CashBookApp>(context);
        window->show();
    }

    // Reads the default profile's id straight from the database, so tests can seed entries for it
    // before any window exists.
    qint64 defaultId() { return ledger.db().getDefaultProfile()["id"].toInteger(); }
    CashBookHome& home() { return *window->home(); }
    PageStack& pages() { return *window->pageStack(); }
    // findChild searches recursively and returns the first match, so this helper and selector()
    // rely on the page holding one view of that type and finding the profile selector before any
    // other combo box.
    EntryListView* list() { return home().findChild<EntryListView*>(); }
    QAbstractItemModel* entries() { return list()->model(); }
    QComboBox* selector() { return home().findChild<QComboBox*>(); }
    ModalDialog* topDialog()
    {
        // The last open dialog is taken as the one in front; the null result with none open is how
        // tests check that a dialog closed.
        const QList<ModalDialog*> open = ModalDialog::openDialogs(window.get());
        return open.isEmpty() ? nullptr : open.last();
    }
    // Tests read an empty text as "no message shown", for example after Undo is pressed.
    QString message() { return MessageBar::of(window.get())->currentText(); }

    QStringList listedNotes()
    {
        QStringList notes;
        // Rows are walked in model order, so comparing the returned list checks the display order
        // as well as the contents; a null notes value converts to an empty string.
        for (int r = 0; r < entries()->rowCount(); ++r)
            notes.append(entries()->index(r, 0).data(EntryListModel::NotesRole).toString());
        return notes;
    }
    QStringList selectorItems()
    {
        QStringList items;
        // Item texts in the combo box's own order, which tests compare against the stored profile
        // order.
        for (int i = 0; i < selector()->count(); ++i)
            items.append(selector()->itemText(i));
        return items;
    }

    std::unique_ptr<CashBookApp> window; // destroyed first, before what it uses
};

// Exact text match, returning the first button found among all descendants or null; callers
// dereference the result directly.
QPushButton* buttonIn(QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// A navigation item or floating button, by its accessible name.
QToolButton* toolButton(App& app, const QString& name)
{
    // The search covers only the home page's descendants and matches the accessible name, not the
    // visible text, because these buttons show icons only.
    for (auto* item : app.home().findChildren<QToolButton*>())
        if (item->accessibleName() == name)
            return item;
    return nullptr;
}

// The totals table's cell at a row (0: headings, 1: amounts) and column.
FittedLabel* totalsCell(App& app, int row, int column)
{
    // The table is expected to be a grid with headings in row 0 and figures in row 1, in the
    // columns Cash In (0), Cash Out (1) and Net Balance (2); a cell is looked up again on each
    // call.
    auto* grid = qobject_cast<QGridLayout*>(app.home().findChild<QWidget*>(u"totalsTable"_s)->layout());
    return qobject_cast<FittedLabel*>(grid->itemAtPosition(row, column)->widget());
}

QColor textColour(const QWidget* widget)
{
    // Reads the colour the widget's palette gives its text, not a painted pixel, so it reflects a
    // palette change as soon as the palette is delivered.
    return widget->palette().color(QPalette::WindowText);
}

QLabel* datePeriodLabel(App& app)
{
    // The label is matched by its exact text, including the trailing colon and space; its buddy is
    // the date period button that tests cast and click.
    for (QLabel* label : app.home().findChildren<QLabel*>())
        if (label->text() == u"Date Period: "_s)
            return label;
    return nullptr;
}

} // namespace

// QTest runs the private slots in declaration order, and each slot ending in _data supplies the
// rows for the test of the same name.
class TestCashBookHome : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before every other slot.
    void initTestCase();

    void undoFromTheMessageBarAndTheKeys();
    void searchFieldNarrowsAndEscapeEnds();

    void loadingViewThenPage();
    void openingFailureShownInAMessageBar();
    void totalsRow_data();
    void totalsRow();
    void headingsFollowTheTheme();
    void aThemeChangeReachesTheTotalsAndTheIcons_data();
    void aThemeChangeReachesTheTotalsAndTheIcons();
    void iconsAfterASaveInADialog();
    void periodButtonsAndDatePeriodLine_data();
    void periodButtonsAndDatePeriodLine();
    void customDateRangeFromTheDatePeriodButton();

    void createProfile_data();
    void createProfile();
    void createProfileRefusesAnEmptyName();
    void createProfileDismissed_data();
    void createProfileDismissed();
    void chooseProfileInSelector();

    void listShowsLastInsertedFirst();
    void clickOnACard_data();
    void clickOnACard();
    void keyboardOnTheList();
    void accessibleTextOfARow();

    void tabRunsTopToBottom();
    void floatingButtonsOpenTheForms_data();
    void floatingButtonsOpenTheForms();
    void navigationAndBack_data();
    void navigationAndBack();
    void homeOnTheHomePageDoesNothing();
};

void TestCashBookHome::initTestCase()
{
    // Dates on screen come from the fixed clock in a fixed zone.
    qputenv("TZ", "UTC");
    // tzset makes the C library read TZ again; setting the variable alone would leave the process
    // in the zone it started with.
    tzset();
}

void TestCashBookHome::loadingViewThenPage()
{
    // open() rather than start(), so the first checks see the page before the event loop has run
    // the start sequence.
    App app;
    app.open();
    // Before the event loop turns: only a busy indicator.
    const auto indicatorsShown = [&] {
        // Counts only visible indicators, since hidden ones may stay in the widget tree after
        // loading.
        const QList<BusyIndicator*> indicators = app.home().findChildren<BusyIndicator*>();
        return std::count_if(indicators.begin(), indicators.end(), [](QWidget* shown) { return shown->isVisible(); });
    };
    QCOMPARE(indicatorsShown(), 1);
    QVERIFY(!app.selector()->isVisible());
    QVERIFY(!app.list()->isVisible());
    QVERIFY(!toolButton(app, u"Home"_s)->isVisible());
    QVERIFY(!toolButton(app, u"Add Cash In"_s)->isVisible());

    // Waits until the profile list is loaded and the entries are read, and gives up after QTest's
    // default timeout.
    QVERIFY(QTest::qWaitFor(
        [&] { return !app.home().state().isLoading() && !app.home().state().shown().isReadingEntries(); }));
    QCOMPARE(indicatorsShown(), 0);
    QVERIFY(app.selector()->isVisible());
    QCOMPARE(app.selector()->currentText(), u"Default"_s);
    QVERIFY(buttonIn(&app.home(), u"Create Profile"_s)->isVisible());
    QVERIFY(app.list()->isVisible());
    for (const QString& name : {u"Home"_s, u"Settings"_s, u"Reports"_s})
        QVERIFY(toolButton(app, name)->isVisible());
    for (const QString& name : {u"Add Cash In"_s, u"Add Cash Out"_s})
        QVERIFY(toolButton(app, name)->isVisible());
    // Home is the checked navigation item on the initial page.
    QVERIFY(toolButton(app, u"Home"_s)->isChecked());
}

void TestCashBookHome::openingFailureShownInAMessageBar()
{
    App app;
    {
        // The scope closes the file before the app opens it, so the junk text is on disk by the
        // time the ledger is read.
        QFile file(app.ledger.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // About 400 lines of plain text in place of a database make table creation fail at start.
        file.write(QByteArray("not a ledger\n").repeated(400));
    }
    QVERIFY(app.start());
    // On failure, QVERIFY2 prints the message actually shown.
    QVERIFY2(app.message().startsWith(u"Error creating tables: "_s), qPrintable(app.message()));
    // No profile: the selector shows its hint, and the ledger looks empty.
    QCOMPARE(app.selector()->currentIndex(), -1);
    QCOMPARE(app.selector()->placeholderText(), u"Select Profile"_s);
    QCOMPARE(app.entries()->rowCount(), 0);
}

void TestCashBookHome::totalsRow_data()
{
    // Columns: the cash-in and cash-out amounts to store, the expected figure texts in column
    // order (in, out, net), and whether the net figure is drawn red.
    QTest::addColumn<QList<double>>("cashIn");
    QTest::addColumn<QList<double>>("cashOut");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("netRed");

    QTest::newRow("no entries") << QList<double>{} << QList<double>{} << QStringList{u"0.0"_s, u"0.0"_s, u"0.0"_s}
                                << false;
    // Whole amounts keep one decimal place: 250 is shown as "250.0".
    QTest::newRow("250 shows 250.0") << QList<double>{250} << QList<double>{}
                                     << QStringList{u"250.0"_s, u"0.0"_s, u"250.0"_s} << false;
    QTest::newRow("0.5") << QList<double>{0.5} << QList<double>{} << QStringList{u"0.5"_s, u"0.0"_s, u"0.5"_s} << false;
    // 15 + 25 = 40 equals cash in, so the net is 0.0 and stays green; only a negative net turns
    // red.
    QTest::newRow("equal: 0.0 in green") << QList<double>{40} << QList<double>{15, 25}
                                         << QStringList{u"40.0"_s, u"40.0"_s, u"0.0"_s} << false;
    // 100 - 150.5 = -50.5, below zero, so the net figure is red.
    QTest::newRow("cash out exceeds cash in")
        << QList<double>{100} << QList<double>{150.5} << QStringList{u"100.0"_s, u"150.5"_s, u"-50.5"_s} << true;
    // Totals are exact decimal sums of the amounts as shown, without binary noise.
    QTest::newRow("exact sums") << QList<double>{0.1, 0.2} << QList<double>{0.3}
                                << QStringList{u"0.3"_s, u"0.3"_s, u"0.0"_s} << false;
    // Cash in 7469536.27 + 0.01 = 7469536.28; cash out 10189085.24 + 7469536.28 = 17658621.52; net
    // 7469536.28 - 17658621.52 = -10189085.24, each exact to the cent.
    QTest::newRow("exact sums of cents") << QList<double>{7469536.27, 0.01} << QList<double>{10189085.24, 7469536.28}
                                         << QStringList{u"7469536.28"_s, u"17658621.52"_s, u"-10189085.24"_s} << true;
    // 1e308 + 1e308 exceeds the largest double and would overflow to infinity in double
    // arithmetic; the expected "2e+308" shows the totals are summed in an exact decimal form.
    QTest::newRow("exact beyond the doubles")
        << QList<double>{1e308, 1e308} << QList<double>{} << QStringList{u"2e+308"_s, u"0.0"_s, u"2e+308"_s} << false;
    // Stored infinities keep the floating result: infinity minus infinity is
    // not a number, and not below zero.
    QTest::newRow("net balance not a number") << QList<double>{std::numeric_limits<double>::infinity(), 5}
                                              << QList<double>{std::numeric_limits<double>::infinity()}
                                              << QStringList{u"Infinity"_s, u"Infinity"_s, u"NaN"_s} << false;
}

void TestCashBookHome::totalsRow()
{
    QFETCH(QList<double>, cashIn);
    QFETCH(QList<double>, cashOut);
    QFETCH(QStringList, texts);
    QFETCH(bool, netRed);

    // Every entry is stored with the same date and time, so the page's initial period does not
    // decide which of them are counted.
    App app;
    const qint64 id = app.defaultId();
    for (double amount : cashIn)
        app.ledger.addEntry(id, u"Cash In"_s, amount, u"in"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    for (double amount : cashOut)
        app.ledger.addEntry(id, u"Cash Out"_s, amount, u"out"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    QVERIFY(app.start());

    QCOMPARE(totalsCell(app, 0, 0)->text(), u"Total Cash In"_s);
    QCOMPARE(totalsCell(app, 0, 1)->text(), u"Total Cash Out"_s);
    QCOMPARE(totalsCell(app, 0, 2)->text(), u"Net Balance"_s);
    // Row 1 holds the figures, compared column by column with the texts from the data row.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(totalsCell(app, 1, c)->text(), texts[c]);
    // Cash In is always green and Cash Out always red, whatever the amount, even 0.0; only the net
    // colour depends on the sign.
    QCOMPARE(textColour(totalsCell(app, 1, 0)), Green);
    QCOMPARE(textColour(totalsCell(app, 1, 1)), Red);
    QCOMPARE(textColour(totalsCell(app, 1, 2)), netRed ? Red : Green);
    for (int c = 0; c < 3; ++c) {
        FittedLabel* heading = totalsCell(app, 0, c);
        FittedLabel* figure = totalsCell(app, 1, c);
        QVERIFY(heading->font().bold());
        QVERIFY(figure->font().bold());
        // A short figure stands out above its heading; a long one shrinks, but is never cut off.
        if (texts[c].size() <= 6)
            QVERIFY(figure->font().pixelSize() > heading->font().pixelSize());
        // The rendered width of the whole text must fit inside the label's contents, which is how
        // "never cut off" is checked.
        QVERIFY(QFontMetrics(figure->font()).horizontalAdvance(figure->text()) <= figure->contentsRect().width());
        QVERIFY(figure->alignment() & Qt::AlignHCenter);
    }
    // The list holds one row per seeded entry, so the figures above come from the same rows the
    // list shows.
    QCOMPARE(app.entries()->rowCount(), cashIn.size() + cashOut.size());
}

void TestCashBookHome::headingsFollowTheTheme()
{
    App app;
    // Dark mode is set before start, so the page first builds with white headings.
    app.theme.setDarkMode(true);
    QVERIFY(app.start());
    QCOMPARE(textColour(totalsCell(app, 0, 0)), QColor(Qt::white));
    app.theme.toggleTheme();
    // Lets the posted palette change reach the labels before they are read.
    QCoreApplication::processEvents();
    for (int c = 0; c < 3; ++c)
        QCOMPARE(textColour(totalsCell(app, 0, c)), QColor(Qt::black));
    // The Cash Out figure keeps its red across a theme change, unlike the headings.
    QCOMPARE(textColour(totalsCell(app, 1, 1)), Red);
}

namespace {

// The colour a widget shows at its left edge, half way down: the background
// beside any text.
QColor backgroundShown(QWidget* widget)
{
    // grab() renders the widget offscreen; x = 3 keeps the sample off any centred text while
    // staying inside the widget.
    return widget->grab().toImage().pixelColor(3, widget->height() / 2);
}

// Whether the navigation items' and the search button's icons are drawn in
// the window's text colour (blue for the page in front), as when it is enabled.
bool iconsDrawnInTheTextColour(App& app)
{
    // The expected colour is read from the Active group, the colour of an enabled control in a
    // focused window.
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    const auto shows = [](const QAbstractButton* button, icons::Shape shape, const QColor& colour) {
        // Both icons are rendered at 24 pixels and compared image to image, so shape and colour
        // must match exactly.
        return button && button->icon().pixmap(24).toImage() == icons::make(shape, colour).pixmap(24).toImage();
    };
    QToolButton* search = nullptr;
    // The loop has no break, so the last button named "Search" is kept; null makes the check below
    // return false.
    for (QToolButton* button : app.home().findChildren<QToolButton*>())
        if (button->accessibleName() == u"Search"_s)
            search = button;
    // The navigation items are looked up under the window, not under the home page.
    const auto items = app.window->findChild<QWidget*>(u"navigationBar"_s)->findChildren<QToolButton*>();
    const icons::Shape shapes[] = {icons::Shape::House, icons::Shape::Gear, icons::Shape::Chart};
    // Exactly three items in the order house, gear, chart are expected; any other count, or a
    // missing or wrongly drawn search icon, answers false.
    if (items.size() != qsizetype(std::size(shapes)) || !shows(search, icons::Shape::Magnifier, text))
        return false;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!shows(items[i], shapes[i], items[i]->isChecked() ? colors::Blue : text))
            return false;
    return true;
}

} // namespace

void TestCashBookHome::aThemeChangeReachesTheTotalsAndTheIcons_data()
{
    QTest::addColumn<bool>("darkFirst");
    // Both directions are run, so a palette that is only right for the startup theme fails one of
    // the rows.
    QTest::newRow("dark to light") << true;
    QTest::newRow("light to dark") << false;
}

void TestCashBookHome::aThemeChangeReachesTheTotalsAndTheIcons()
{
    QFETCH(bool, darkFirst);
    App app;
    app.theme.setDarkMode(darkFirst);
    QVERIFY(app.start());
    // The window must be active for setFocus to give a widget real focus and for the highlight
    // frame to be painted.
    app.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    FittedLabel* focused = totalsCell(app, 1, 0);
    // Tab focus is the reason that makes the focused figure draw its frame.
    focused->setFocus(Qt::TabFocusReason);
    app.theme.toggleTheme();
    QCoreApplication::processEvents(); // the new palette reaches the widgets through posted events
    const QColor window = QApplication::palette().color(QPalette::Window);
    // All six cells, headings and figures, must show the new window background at their left edge.
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 3; ++c)
            QCOMPARE(backgroundShown(totalsCell(app, row, c)), window);
    // The figure with the focus is framed in the new highlight colour.
    QVERIFY(focused->hasFocus());
    // Pixel column 0 is the frame's edge, so it must match the new Highlight colour, not the old
    // one.
    QCOMPARE(focused->grab().toImage().pixelColor(0, focused->height() / 2),
             QApplication::palette().color(QPalette::Highlight));
    QVERIFY(iconsDrawnInTheTextColour(app));
}

void TestCashBookHome::iconsAfterASaveInADialog()
{
    // The save changes the page while the dialog still holds the window disabled.
    App app;
    QVERIFY(app.start());
    // run, from the fakes, triggers the New Cash In command on the window and returns the form it
    // opens.
    ModalDialog* form = run(*app.window, app.window->commands().newCashIn);
    form->findChild<QLineEdit*>(u"Amount"_s)->setText(u"8"_s);
    // Return in the Amount field submits the form; the checks below confirm it closed and saved
    // one entry before the icons are compared.
    QTest::keyClick(form->findChild<QLineEdit*>(u"Amount"_s), Qt::Key_Return);
    QVERIFY(!app.topDialog());
    QCOMPARE(app.entries()->rowCount(), 1);
    // The page reached its new state while disabled, yet the icons must now be drawn in their
    // enabled colours.
    QVERIFY(iconsDrawnInTheTextColour(app));
}

void TestCashBookHome::periodButtonsAndDatePeriodLine_data()
{
    // Columns: the preset button to press, whether the "Date Period: " line shows, and the period
    // text expected on its button.
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("lineShown");
    QTest::addColumn<QString>("period");

    // The clock stands at Sat, 5 Apr 2025 09:07:45 PM.
    QTest::newRow("All") << u"All"_s << false << QString();
    QTest::newRow("Daily") << u"Daily"_s << false << QString();
    // Weekly is the seven days back from the current day: 29 Mar to Sat 5 Apr.
    QTest::newRow("Weekly") << u"Weekly"_s << true << u"29 Mar 2025 - 5 Apr 2025"_s;
    // Monthly and Yearly run from the first day of the current month or year to the first day of
    // the next one.
    QTest::newRow("Monthly") << u"Monthly"_s << true << u"1 Apr 2025 - 1 May 2025"_s;
    QTest::newRow("Yearly") << u"Yearly"_s << true << u"1 Jan 2025 - 1 Jan 2026"_s;
}

void TestCashBookHome::periodButtonsAndDatePeriodLine()
{
    QFETCH(QString, label);
    QFETCH(bool, lineShown);
    QFETCH(QString, period);

    App app;
    const qint64 id = app.defaultId();
    // One entry on the current day and one in December 2024, so only All spans both.
    app.ledger.addEntry(id, u"Cash In"_s, 3, u"today"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    app.ledger.addEntry(id, u"Cash Out"_s, 1, u"last year"_s, u"Sun, 1 Dec 2024 09:00 AM"_s);
    QVERIFY(app.start());
    // With the initial period, the line is hidden.
    QVERIFY(!datePeriodLabel(app)->isVisible());

    // Start from another period, so that every row shows a change.
    QTest::mouseClick(buttonIn(&app.home(), u"Monthly"_s), Qt::LeftButton);
    QTest::mouseClick(buttonIn(&app.home(), label), Qt::LeftButton);
    QCOMPARE(app.home().state().shown().selectedFilter(), label);
    QCOMPARE(datePeriodLabel(app)->isVisible(), lineShown);
    if (lineShown)
        QCOMPARE(qobject_cast<QPushButton*>(datePeriodLabel(app)->buddy())->text(), period);
    // Every preset except All leaves out the December 2024 entry; Yearly covers 1 Jan 2025 to 1
    // Jan 2026, for example.
    QCOMPARE(app.listedNotes().size(), label == u"All"_s ? 2 : 1);

    // The chosen button green, the others red (sampled beside the text).
    for (const QString& other : {u"All"_s, u"Daily"_s, u"Weekly"_s, u"Monthly"_s, u"Yearly"_s}) {
        QPushButton* button = buttonIn(&app.home(), other);
        const QImage image = button->grab().toImage();
        // Sampled six pixels from the left edge at half height, beside the caption.
        QCOMPARE(image.pixelColor(6, image.height() / 2), other == label ? Green : Red);
    }
}

void TestCashBookHome::customDateRangeFromTheDatePeriodButton()
{
    App app;
    const qint64 id = app.defaultId();
    // The entries sit on either side of the 1 Apr and 3 Apr boundaries, one minute inside or
    // outside each day.
    app.ledger.addEntry(id, u"Cash In"_s, 1, u"31 Mar"_s, u"Mon, 31 Mar 2025 11:59 PM"_s);
    app.ledger.addEntry(id, u"Cash In"_s, 2, u"1 Apr"_s, u"Tue, 1 Apr 2025 12:00 AM"_s);
    app.ledger.addEntry(id, u"Cash In"_s, 4, u"3 Apr"_s, u"Thu, 3 Apr 2025 11:59 PM"_s);
    // Amounts 1, 2, 4 and 8 give each subset its own sum, so a total of 6.0 can only mean the 1
    // Apr and 3 Apr entries.
    app.ledger.addEntry(id, u"Cash In"_s, 8, u"4 Apr"_s, u"Fri, 4 Apr 2025 12:00 AM"_s);
    QVERIFY(app.start());
    QTest::mouseClick(buttonIn(&app.home(), u"Weekly"_s), Qt::LeftButton);
    // The date period button appears once Weekly is chosen and is reached through the label's
    // buddy.
    auto* periodButton = qobject_cast<QPushButton*>(datePeriodLabel(app)->buddy());
    // Snapshot of the weekly list, compared after the picker is cancelled.
    const QStringList weekly = app.listedNotes();

    // Dismissed: nothing changes.
    QTest::mouseClick(periodButton, Qt::LeftButton);
    ModalDialog* picker = app.topDialog();
    QVERIFY(picker);
    QTest::mouseClick(buttonIn(picker, u"Cancel"_s), Qt::LeftButton);
    QVERIFY(!app.topDialog());
    // Cancelling leaves the button text, the list, the preset button and the menu's Custom Range
    // action as they were.
    QCOMPARE(periodButton->text(), u"29 Mar 2025 - 5 Apr 2025"_s);
    QCOMPARE(app.listedNotes(), weekly);
    QVERIFY(buttonIn(&app.home(), u"Weekly"_s)->isChecked());
    QVERIFY(!app.window->commands().customRange->isChecked());

    QTest::mouseClick(periodButton, Qt::LeftButton);
    picker = app.topDialog();
    QVERIFY(picker);
    const QList<QCalendarWidget*> calendars = picker->findChildren<QCalendarWidget*>();
    // Two calendars, start then end, each preselected with the range currently shown.
    QCOMPARE(calendars.size(), 2);
    QCOMPARE(calendars[0]->selectedDate(), QDate(2025, 3, 29));
    QCOMPARE(calendars[1]->selectedDate(), QDate(2025, 4, 5));
    for (QCalendarWidget* calendar : calendars) {
        // Both calendars limit choices to 1 Jan 2000 through 1 Jan 2101.
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2101, 1, 1));
    }
    calendars[0]->setSelectedDate(QDate(2025, 4, 1));
    calendars[1]->setSelectedDate(QDate(2025, 4, 3));
    QTest::mouseClick(buttonIn(picker, u"OK"_s), Qt::LeftButton);
    QVERIFY(!app.topDialog());
    QCOMPARE(periodButton->text(), u"1 Apr 2025 - 3 Apr 2025"_s);
    // 1 Apr 12:00 AM is kept and 3 Apr 11:59 PM is kept, while 31 Mar 11:59 PM and 4 Apr 12:00 AM
    // are left out, so both end days count in full; newest first puts 3 Apr on top.
    QCOMPARE(app.listedNotes(), (QStringList{u"3 Apr"_s, u"1 Apr"_s}));
    QCOMPARE(totalsCell(app, 1, 0)->text(), u"6.0"_s);
    // The state still names Weekly as its selected filter while the custom range governs the list.
    QCOMPARE(app.home().state().shown().selectedFilter(), u"Weekly"_s);
    // The range is in force, not "Weekly": the strip shows no preset chosen, the menu "Custom Range…".
    const AppCommands& commands = app.window->commands();
    // Collects every checked preset button and every checked action in the period group, the
    // latter prefixed with "menu ", so one comparison covers the strip and the menu.
    const auto chosenPresets = [&] {
        QStringList chosen;
        for (const QString& label : {u"All"_s, u"Daily"_s, u"Weekly"_s, u"Monthly"_s, u"Yearly"_s})
            if (buttonIn(&app.home(), label)->isChecked())
                chosen.append(label);
        for (QAction* period : commands.periods->actions())
            if (period->isChecked())
                chosen.append(u"menu "_s + period->data().toString());
        return chosen;
    };
    QCOMPARE(chosenPresets(), QStringList());
    QVERIFY(commands.customRange->isChecked());
    // Weekly is drawn red like an unchosen preset, sampled at (6, 10).
    QCOMPARE(buttonIn(&app.home(), u"Weekly"_s)->grab().toImage().pixelColor(6, 10), Red);

    // A preset again ends the range.
    QTest::mouseClick(buttonIn(&app.home(), u"Daily"_s), Qt::LeftButton);
    // Choosing Daily checks both the button and its menu action and clears Custom Range.
    QCOMPARE(chosenPresets(), (QStringList{u"Daily"_s, u"menu Daily"_s}));
    QVERIFY(!commands.customRange->isChecked());
}

void TestCashBookHome::createProfile_data()
{
    // Columns: the names typed, in order, and the profiles expected afterwards, Default first,
    // then creation order.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("listed");

    // Names are stored exactly as typed: blank-only names, surrounding spaces and duplicates,
    // including a second "Default", are all accepted.
    QTest::newRow("three blanks") << QStringList{u"   "_s} << QStringList{u"Default"_s, u"   "_s};
    QTest::newRow("a name twice") << QStringList{u"Work"_s, u"Work"_s}
                                  << QStringList{u"Default"_s, u"Work"_s, u"Work"_s};
    QTest::newRow("blanks kept around a name") << QStringList{u" Home "_s} << QStringList{u"Default"_s, u" Home "_s};
    QTest::newRow("another Default") << QStringList{u"Default"_s} << QStringList{u"Default"_s, u"Default"_s};
}

void TestCashBookHome::createProfile()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, listed);

    App app;
    QVERIFY(app.start());
    // value() throws if no profile is selected, so this also asserts that start selected one.
    const qint64 defaultId = app.home().state().selectedProfileId().value();
    for (const QString& name : typed) {
        // Each name gets a fresh dialog, which must open with an empty, focused field.
        QTest::mouseClick(buttonIn(&app.home(), u"Create Profile"_s), Qt::LeftButton);
        ModalDialog* dialog = app.topDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), u"Create Profile"_s);
        auto* field = dialog->findChild<QLineEdit*>();
        QCOMPARE(field->accessibleName(), u"Profile Name"_s);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(dialog->focusWidget(), field);
        // Cancel is flat and Create is not, so Create stands out as the main action.
        QVERIFY(buttonIn(dialog, u"Cancel"_s)->isFlat());
        QVERIFY(!buttonIn(dialog, u"Create"_s)->isFlat());
        QTest::keyClicks(field, name);
        QTest::mouseClick(buttonIn(dialog, u"Create"_s), Qt::LeftButton);
        QVERIFY(!app.topDialog());
    }

    QStringList stored;
    // The database and the selector must agree, in the same order.
    for (const RowView profile : app.ledger.db().getProfiles())
        stored.append(profile["name"].toString());
    QCOMPARE(stored, listed);
    QCOMPARE(app.selectorItems(), listed);
    // "Default" is chosen again after each creation.
    QCOMPARE(app.selector()->currentIndex(), 0);
    QCOMPARE(app.home().state().selectedProfileId(), std::optional<qint64>(defaultId));
}

void TestCashBookHome::createProfileRefusesAnEmptyName()
{
    App app;
    QVERIFY(app.start());
    QTest::mouseClick(buttonIn(&app.home(), u"Create Profile"_s), Qt::LeftButton);
    ModalDialog* dialog = app.topDialog();
    QVERIFY(dialog);
    // Create with an empty field keeps the same dialog open, shows no message and stores nothing.
    QTest::mouseClick(buttonIn(dialog, u"Create"_s), Qt::LeftButton);
    QCOMPARE(app.topDialog(), dialog);
    QVERIFY(app.message().isEmpty());
    QCOMPARE(app.ledger.db().getProfiles().size(), 1);

    // Typed and erased again is just as empty.
    auto* field = dialog->findChild<QLineEdit*>();
    // One character typed and erased leaves the field empty, and Return is refused just as the
    // button was.
    QTest::keyClicks(field, u"x"_s);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(app.topDialog(), dialog);
    QCOMPARE(app.ledger.db().getProfiles().size(), 1);
}

void TestCashBookHome::createProfileDismissed_data()
{
    QTest::addColumn<QString>("how");
    // Three ways to dismiss the dialog, each run as its own row.
    QTest::newRow("Cancel") << u"Cancel"_s;
    QTest::newRow("click outside") << u"outside"_s;
    QTest::newRow("Escape") << u"Escape"_s;
}

void TestCashBookHome::createProfileDismissed()
{
    QFETCH(QString, how);

    App app;
    QVERIFY(app.start());
    QTest::mouseClick(buttonIn(&app.home(), u"Create Profile"_s), Qt::LeftButton);
    ModalDialog* dialog = app.topDialog();
    QVERIFY(dialog);
    auto* field = dialog->findChild<QLineEdit*>();
    // A name is typed first, so dismissal must discard input that is already present.
    QTest::keyClicks(field, u"Travel"_s);
    if (how == u"Cancel"_s)
        QTest::mouseClick(buttonIn(dialog, u"Cancel"_s), Qt::LeftButton);
    else if (how == u"outside"_s)
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    else
        QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!app.topDialog());
    // Dismissal stores nothing, and the selector still lists only Default.
    QCOMPARE(app.ledger.db().getProfiles().size(), 1);
    QCOMPARE(app.selectorItems(), QStringList{u"Default"_s});
}

void TestCashBookHome::chooseProfileInSelector()
{
    App app;
    const qint64 defaultId = app.defaultId();
    // value_or(0) turns a failed creation into id 0, which the checks below would then catch
    // through the missing entries.
    const qint64 business = app.ledger.db().createProfile(u"Business"_s).value_or(0);
    app.ledger.addEntry(defaultId, u"Cash In"_s, 10, u"home a"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    app.ledger.addEntry(business, u"Cash In"_s, 500, u"invoice"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    app.ledger.addEntry(business, u"Cash Out"_s, 120, u"rent"_s, u"Sat, 5 Apr 2025 10:00 AM"_s);
    QVERIFY(app.start());
    // The tester checks the model's consistency through every switch below and reports failures
    // through QtTest.
    QAbstractItemModelTester modelTester(app.entries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(app.selectorItems(), (QStringList{u"Default"_s, u"Business"_s}));
    QCOMPARE(app.selector()->currentText(), u"Default"_s);
    QCOMPARE(app.listedNotes(), QStringList{u"home a"_s});

    app.selector()->setFocus();
    // Down moves the combo box to the next item; the selected id changes at once, before the
    // entries arrive.
    QTest::keyClick(app.selector(), Qt::Key_Down);
    QCOMPARE(app.selector()->currentText(), u"Business"_s);
    QCOMPARE(app.home().state().selectedProfileId(), std::optional<qint64>(business));
    // The profile is read on a worker; the list shows it once it is in.
    QTRY_VERIFY(!app.home().state().shown().isReadingEntries());
    QCOMPARE(app.listedNotes(), (QStringList{u"rent"_s, u"invoice"_s}));
    QCOMPARE(totalsCell(app, 1, 0)->text(), u"500.0"_s);
    QCOMPARE(totalsCell(app, 1, 1)->text(), u"120.0"_s);
    // Net 500 - 120 = 380.
    QCOMPARE(totalsCell(app, 1, 2)->text(), u"380.0"_s);

    QTest::keyClick(app.selector(), Qt::Key_Up);
    QCOMPARE(app.selector()->currentText(), u"Default"_s);
    QTRY_VERIFY(!app.home().state().shown().isReadingEntries());
    QCOMPARE(app.listedNotes(), QStringList{u"home a"_s});
    QCOMPARE(totalsCell(app, 1, 0)->text(), u"10.0"_s);
    // Yearly still covers 5 Apr 2025, so the single entry stays listed.
    QTest::mouseClick(buttonIn(&app.home(), u"Yearly"_s), Qt::LeftButton);
    QCOMPARE(app.listedNotes(), QStringList{u"home a"_s});
}

void TestCashBookHome::listShowsLastInsertedFirst()
{
    App app;
    const qint64 id = app.defaultId();
    app.ledger.addEntry(id, u"Cash In"_s, 250, u"Lunch"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    // Inserted second but dated earliest, so a list sorted by date would not put it where it
    // appears.
    app.ledger.addEntry(id, u"Cash Out"_s, 0.5, u"Older, added later"_s, u"Wed, 1 Jan 2020 08:00 AM"_s);
    // No notes at all, and a type and date that only a changed file holds.
    app.ledger.db().insertTransaction(Row::fromPairs({{"type", u"cash in"_s},
                                                      {"amount", 3.0},
                                                      {"notes", QVariant()},
                                                      {"date", u"whenever"_s},
                                                      {"profileId", QVariant::fromValue(id)}}));
    QVERIFY(app.start());

    // Order follows insertion, newest first: the row without notes (shown empty), then the 2020
    // row, then Lunch.
    QCOMPARE(app.listedNotes(), (QStringList{u""_s, u"Older, added later"_s, u"Lunch"_s}));
    const auto at = [&](int row, int role) { return app.entries()->index(row, 0).data(role); };
    QCOMPARE(at(2, EntryListModel::DateRole).toString(), u"Sat, 5 Apr 2025 09:07 PM"_s);
    QCOMPARE(at(2, EntryListModel::AmountTextRole).toString(), u"250.0"_s);
    QCOMPARE(at(2, EntryListModel::IsCashInRole).toBool(), true);
    QCOMPARE(at(1, EntryListModel::AmountTextRole).toString(), u"0.5"_s);
    QCOMPARE(at(1, EntryListModel::IsCashInRole).toBool(), false);
    // Any type but exactly "Cash In" is drawn as money out.
    QCOMPARE(at(0, EntryListModel::IsCashInRole).toBool(), false);
    // An unparseable date is shown as stored.
    QCOMPARE(at(0, EntryListModel::DateRole).toString(), u"whenever"_s);

    // The badge: green only for exactly "Cash In", red for anything else.
    const QImage painted = app.list()->viewport()->grab().toImage();
    // The grab is in device pixels, so logical points are scaled by the device pixel ratio before
    // sampling.
    const qreal scale = painted.devicePixelRatio();
    for (int row = 0; row < 3; ++row) {
        // The delegate computes each card's areas from the row's visual rectangle; the sample is 5
        // pixels inside the badge's left edge, at its vertical centre.
        const QRect badge =
            app.list()->cardDelegate()->areas(app.list()->visualRect(app.entries()->index(row, 0))).badge;
        const QPoint inside(badge.left() + 5, badge.center().y());
        // Only row 2, Lunch with the exact type "Cash In", has a green badge.
        QCOMPARE(painted.pixelColor(inside * scale), row == 2 ? Green : Red);
    }
}

void TestCashBookHome::clickOnACard_data()
{
    // A single click on the pencil or the bin opens its dialog, while a single click elsewhere on
    // the card only selects; a double click on the card, title or amount opens the editor.
    QTest::addColumn<QString>("area");
    QTest::addColumn<bool>("twice");    // a double click
    QTest::addColumn<QString>("title"); // of the dialog it opens; empty for none

    QTest::newRow("pencil") << u"pencil"_s << false << u"Edit Transaction"_s;
    QTest::newRow("card") << u"card"_s << false << QString();
    QTest::newRow("title") << u"title"_s << false << QString();
    QTest::newRow("amount") << u"amount"_s << false << QString();
    QTest::newRow("bin") << u"bin"_s << false << u"Delete Transaction"_s;
    QTest::newRow("card, twice") << u"card"_s << true << u"Edit Transaction"_s;
    QTest::newRow("title, twice") << u"title"_s << true << u"Edit Transaction"_s;
    QTest::newRow("amount, twice") << u"amount"_s << true << u"Edit Transaction"_s;
}

void TestCashBookHome::clickOnACard()
{
    QFETCH(QString, area);
    QFETCH(bool, twice);
    QFETCH(QString, title);

    App app;
    const qint64 id = app.defaultId();
    // Its id is kept to show, after a delete, that this entry is the one removed.
    const qint64 first = app.ledger.addEntry(id, u"Cash In"_s, 250, u"first"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    app.ledger.addEntry(id, u"Cash Out"_s, 12, u"second"_s, u"Sat, 5 Apr 2025 09:08 PM"_s);
    QVERIFY(app.start());
    QCOMPARE(app.listedNotes(), (QStringList{u"second"_s, u"first"_s}));

    using Areas = EntryCardDelegate::Areas;
    // Maps each area name to a pointer to the matching rectangle in Areas; at() throws on a name
    // not in the map.
    const std::map<QString, QRect Areas::*> areas{{u"pencil"_s, &Areas::pencil},
                                                  {u"card"_s, &Areas::card},
                                                  {u"title"_s, &Areas::title},
                                                  {u"amount"_s, &Areas::amount},
                                                  {u"bin"_s, &Areas::bin}};
    // Row 1 is "first", listed below the newer "second".
    const QRect item = app.list()->visualRect(app.entries()->index(1, 0));
    const Areas a = app.list()->cardDelegate()->areas(item);
    // On the card, a spot away from every control: near its left edge, under the badge.
    const QPoint at = area == u"card"_s ? QPoint(a.card.left() + 4, a.card.bottom() - 3) : (a.*areas.at(area)).center();
    if (twice)
        QTest::mouseDClick(app.list()->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(app.list()->viewport(), Qt::LeftButton, {}, at);

    ModalDialog* dialog = app.topDialog();
    if (title.isEmpty()) {
        // A click selects the entry, filled with the highlight, and opens nothing.
        QVERIFY(!dialog);
        // The clicked row becomes current and selected, and the page reports it as the current
        // entry.
        QCOMPARE(app.list()->currentIndex().row(), 1);
        QVERIFY(app.list()->selectionModel()->isSelected(app.entries()->index(1, 0)));
        QCOMPARE(app.home().currentEntry()->notes(), u"first"_s);
        const QImage painted = app.list()->viewport()->grab().toImage();
        const QPoint blank(a.card.left() + 4, a.card.center().y());
        const QColor base = app.list()->palette().color(QPalette::Base);
        // The selected card's blank spot differs from the Base colour, so it is highlighted.
        QVERIFY(painted.pixelColor(blank * painted.devicePixelRatio()) != base);
        const QRect other = app.list()->visualRect(app.entries()->index(0, 0));
        // Same x, but at the other row's vertical centre: that unselected card shows plain Base.
        QCOMPARE(painted.pixelColor(QPoint(a.card.left() + 4, other.center().y()) * painted.devicePixelRatio()), base);
        return;
    }
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), title);
    // Exactly one dialog opens, even for a double click.
    QCOMPARE(ModalDialog::openDialogs(app.window.get()).size(), 1);
    if (title == u"Edit Transaction"_s) {
        QCOMPARE(dialog->findChild<QLineEdit*>(u"Notes"_s)->text(), u"first"_s);
        // The editor is prefilled from the clicked entry, with the amount in its display form,
        // "250.0".
        QCOMPARE(dialog->findChild<QLineEdit*>(u"Amount"_s)->text(), u"250.0"_s);
    } else {
        // The warning is about the card that was clicked.
        QTest::mouseClick(buttonIn(dialog, u"Delete"_s), Qt::LeftButton);
        QCOMPARE(app.listedNotes(), QStringList{u"second"_s});
        QCOMPARE(app.ledger.db().getTransactions().size(), 1);
        const RowList rows = app.ledger.db().getTransactions();
        QVERIFY(rows[0]["id"].toInteger() != first);
    }
}

void TestCashBookHome::keyboardOnTheList()
{
    App app;
    const qint64 id = app.defaultId();
    // Inserted c, b, a, so the list shows a, b, c, newest first.
    for (const QString& notes : {u"c"_s, u"b"_s, u"a"_s})
        app.ledger.addEntry(id, u"Cash In"_s, 5, notes, u"Sat, 5 Apr 2025 09:07 PM"_s);
    QVERIFY(app.start());
    EntryListView* list = app.list();
    list->setFocus();
    list->setCurrentIndex(app.entries()->index(0, 0));
    // Down from row 0 makes row 1, "b", current.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 1);

    // Return, keypad Enter and F2 each open the editor for the current row.
    QTest::keyClick(list, Qt::Key_Return);
    ModalDialog* edit = app.topDialog();
    QVERIFY(edit);
    QCOMPARE(edit->title(), u"Edit Transaction"_s);
    QCOMPARE(edit->findChild<QLineEdit*>(u"Notes"_s)->text(), u"b"_s);
    QTest::keyClick(edit->findChild<QLineEdit*>(u"Notes"_s), Qt::Key_Escape);
    QVERIFY(!app.topDialog());

    QTest::keyClick(list, Qt::Key_Enter); // the keypad's Enter too
    QVERIFY(app.topDialog());
    // finish() closes the dialog directly, without using its buttons.
    app.topDialog()->finish();
    QVERIFY(!app.topDialog());

    QTest::keyClick(list, Qt::Key_F2);
    QVERIFY(app.topDialog());
    QCOMPARE(app.topDialog()->findChild<QLineEdit*>(u"Notes"_s)->text(), u"b"_s);
    app.topDialog()->finish();
    QVERIFY(!app.topDialog());

    // Delete asks first; confirming removes "b" and leaves a and c.
    QTest::keyClick(list, Qt::Key_Delete);
    ModalDialog* warning = app.topDialog();
    QVERIFY(warning);
    QCOMPARE(warning->title(), u"Delete Transaction"_s);
    QTest::mouseClick(buttonIn(warning, u"Delete"_s), Qt::LeftButton);
    QCOMPARE(app.listedNotes(), (QStringList{u"a"_s, u"c"_s}));
}

void TestCashBookHome::accessibleTextOfARow()
{
    App app;
    const qint64 id = app.defaultId();
    app.ledger.addEntry(id, u"Cash In"_s, 250, u"Lunch"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    app.ledger.addEntry(id, u"Cash Out"_s, 0.5, u"Bus"_s, u"Sun, 6 Apr 2025 07:30 AM"_s);
    QVERIFY(app.start());

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(app.list());
    QVERIFY(list);
    QCOMPARE(list->childCount(), 2);
    // Each with the balance after it, in date order.
    QCOMPARE(list->child(0)->text(QAccessible::Name), u"Cash Out, 0.5, Bus, Sun, 6 Apr 2025 07:30 AM, Balance 249.5"_s);
    QCOMPARE(list->child(1)->text(QAccessible::Name),
             u"Cash In, 250.0, Lunch, Sat, 5 Apr 2025 09:07 PM, Balance 250.0"_s);
}

void TestCashBookHome::tabRunsTopToBottom()
{
    App app;
    app.ledger.addEntry(app.defaultId(), u"Cash In"_s, 1, u"one"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    QVERIFY(app.start());
    // The preset is pressed before the focus walk, so the button is one of the stops.
    QTest::mouseClick(buttonIn(&app.home(), u"Weekly"_s), Qt::LeftButton); // shows the date period button
    app.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    app.selector()->setFocus();

    // Every stop is a named control, the navigation items included.
    QStringList visited;
    // Eighteen stops, one per expected name, each recorded as its accessible name or class name.
    for (int i = 0; i < 18; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // What a screen reader says; an unnamed stop shows as its class.
        const QString name = QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name);
        visited.append(name.isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : name);
    }
    // Each totals figure is announced with its heading, for example "Total Cash In 1.0".
    const QStringList expected{u"Create Profile"_s,
                               u"Search"_s,
                               u"Sort"_s, // the drop-down, named; its choice is its value
                               u"All"_s,
                               u"Daily"_s,
                               u"Weekly"_s,
                               u"Monthly"_s,
                               u"Yearly"_s,
                               u"29 Mar 2025 - 5 Apr 2025"_s, // labelled "Date Period: "
                               u"Total Cash In 1.0"_s,
                               u"Total Cash Out 0.0"_s,
                               u"Net Balance 1.0"_s,
                               u"Entries"_s,
                               u"Add Cash In"_s,
                               u"Add Cash Out"_s,
                               u"Home"_s,
                               u"Settings"_s,
                               u"Reports"_s};
    QCOMPARE(visited, expected);
    // One more Tab wraps round to the selector, so the chain is closed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), app.selector());

    // Backtab from the selector goes back to the last item, Reports.
    QTest::keyClick(app.selector(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), toolButton(app, u"Reports"_s));
    // Arrow keys do not navigate; Space on an item does.
    QTest::keyClick(toolButton(app, u"Reports"_s), Qt::Key_Left);
    // Left on an item leaves the page index at 0.
    QCOMPARE(app.window->selectedIndex(), 0);
    QTest::keyClick(toolButton(app, u"Reports"_s), Qt::Key_Space);
    // Space activates Reports: index 2, with the report page on top.
    QCOMPARE(app.window->selectedIndex(), 2);
    QVERIFY(qobject_cast<ReportPage*>(app.pages().topPage()));
}

void TestCashBookHome::floatingButtonsOpenTheForms_data()
{
    QTest::addColumn<QString>("button");
    // Columns: the floating button's accessible name, its shortcut, the form title and the colour
    // of the form's heading.
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QColor>("titleColour");

    // Ctrl+N opens the Cash In form and Ctrl+Shift+N the Cash Out form.
    QTest::newRow("cash in") << u"Add Cash In"_s << QKeySequence(Qt::CTRL | Qt::Key_N) << u"Cash In"_s << Green;
    QTest::newRow("cash out") << u"Add Cash Out"_s << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N) << u"Cash Out"_s
                              << Red;
}

void TestCashBookHome::floatingButtonsOpenTheForms()
{
    QFETCH(QString, button);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, title);
    QFETCH(QColor, titleColour);

    App app;
    QVERIFY(app.start());
    QToolButton* floating = toolButton(app, button);
    QVERIFY(floating);
    // The buttons show icons only, and the tooltip carries the shortcut in the platform's
    // notation.
    QVERIFY(floating->text().isEmpty());
    QVERIFY(floating->toolTip().contains(keys.toString(QKeySequence::NativeText)));

    QTest::mouseClick(floating, Qt::LeftButton);
    ModalDialog* form = app.topDialog();
    QVERIFY(form);
    QCOMPARE(form->title(), title);
    QLabel* heading = nullptr;
    // The heading is the label whose text equals the title; if several match, the last is kept.
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->text() == title)
            heading = label;
    QVERIFY(heading);
    QCOMPARE(textColour(heading), titleColour);
    QVERIFY(heading->font().bold());
    QVERIFY(heading->alignment() & Qt::AlignHCenter);
    QTest::mouseClick(buttonIn(form, u"Cancel"_s), Qt::LeftButton);
    QVERIFY(!app.topDialog());

    // The same form from the keyboard.
    app.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    // Focus is placed on the list, so the shortcut must work from inside the page, not only from
    // the window itself.
    app.list()->setFocus();
    QTest::keySequence(app.window.get(), keys);
    ModalDialog* form2 = app.topDialog();
    QVERIFY(form2);
    QCOMPARE(form2->title(), title);
    // Inside the open form the shortcut does not stack a second one.
    QTest::keySequence(form2->findChild<QLineEdit*>(u"Notes"_s), keys);
    // Still one dialog after the shortcut is repeated from within the form.
    QCOMPARE(ModalDialog::openDialogs(app.window.get()).size(), 1);
}

void TestCashBookHome::navigationAndBack_data()
{
    QTest::addColumn<QString>("item");
    // Index of the page in the navigation: 1 for Settings, 2 for Reports.
    QTest::addColumn<int>("index");
    QTest::newRow("Reports") << u"Reports"_s << 2;
    QTest::newRow("Settings") << u"Settings"_s << 1;
}

void TestCashBookHome::navigationAndBack()
{
    QFETCH(QString, item);
    QFETCH(int, index);

    App app;
    const qint64 id = app.defaultId();
    app.ledger.addEntry(id, u"Cash In"_s, 9, u"kept"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    QVERIFY(app.start());

    QTest::mouseClick(toolButton(app, item), Qt::LeftButton);
    // One page is pushed over the home page, and the navigation index follows it.
    QCOMPARE(app.pages().depth(), 1);
    QCOMPARE(app.window->selectedIndex(), index);
    if (item == u"Reports"_s)
        QVERIFY(qobject_cast<ReportPage*>(app.pages().topPage()));
    else // it reaches the ledger through the shared context
        QVERIFY(qobject_cast<SettingPage*>(app.pages().topPage()));

    // Meanwhile the ledger changes; coming back reloads nothing.
    app.ledger.addEntry(id, u"Cash Out"_s, 4, u"added meanwhile"_s, u"Sat, 5 Apr 2025 09:08 PM"_s);
    QToolButton* back = nullptr;
    // The stack may hold several back buttons; the last visible one found is clicked.
    for (auto* button : app.pages().findChildren<QToolButton*>(u"backButton"_s))
        if (button->isVisible())
            back = button;
    QVERIFY(back);
    QTest::mouseClick(back, Qt::LeftButton);
    // Back pops to depth 0 and index 0, with Home checked again.
    QCOMPARE(app.pages().depth(), 0);
    QCOMPARE(app.window->selectedIndex(), 0);
    QVERIFY(toolButton(app, u"Home"_s)->isChecked());
    QVERIFY(!toolButton(app, item)->isChecked());
    // The entry added while away is not listed and Cash Out stays 0.0, so returning did not
    // reload.
    QCOMPARE(app.listedNotes(), QStringList{u"kept"_s});
    QCOMPARE(totalsCell(app, 1, 1)->text(), u"0.0"_s);
    QVERIFY(app.list()->isVisible());
}

void TestCashBookHome::homeOnTheHomePageDoesNothing()
{
    App app;
    const qint64 id = app.defaultId();
    app.ledger.addEntry(id, u"Cash In"_s, 9, u"kept"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    QVERIFY(app.start());
    app.ledger.addEntry(id, u"Cash Out"_s, 4, u"added meanwhile"_s, u"Sat, 5 Apr 2025 09:08 PM"_s);

    // Home on the home page pushes nothing and reloads nothing, so the entry added after start
    // stays unlisted.
    QTest::mouseClick(toolButton(app, u"Home"_s), Qt::LeftButton);
    QCOMPARE(app.pages().depth(), 0);
    QCOMPARE(app.window->selectedIndex(), 0);
    QVERIFY(toolButton(app, u"Home"_s)->isChecked());
    QVERIFY(!toolButton(app, u"Settings"_s)->isChecked());
    QVERIFY(!toolButton(app, u"Reports"_s)->isChecked());
    QCOMPARE(app.listedNotes(), QStringList{u"kept"_s});
}

void TestCashBookHome::undoFromTheMessageBarAndTheKeys()
{
    App app;
    app.ledger.addEntry(app.defaultId(), u"Cash In"_s, 5, u"kept"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    app.ledger.addEntry(app.defaultId(), u"Cash Out"_s, 2, u"coffee"_s, u"Sat, 5 Apr 2025 10:00 AM"_s);
    QVERIFY(app.start());
    // runOnEntry, from the fakes, applies the delete command to row 0, "coffee", the newest;
    // finish(true) confirms the warning.
    ModalDialog* warning = runOnEntry(*app.window, app.window->commands().deleteEntry, 0);
    warning->finish(true);
    QCOMPARE(app.listedNotes(), QStringList{u"kept"_s});
    QCOMPARE(app.message(), u"Entry deleted."_s);

    // The bar's "Undo", pressed as a screen reader presses it, puts the entry back.
    QAccessibleInterface* undo = accessibility::find(MessageBar::of(app.window.get()), QAccessible::Button, u"Undo"_s);
    QVERIFY(undo);
    QVERIFY(accessibility::act(undo));
    // The restored entry returns to its place at the top, and the message bar clears.
    QCOMPARE(app.listedNotes(), (QStringList{u"coffee"_s, u"kept"_s}));
    QVERIFY(app.message().isEmpty());

    // Redo and undo again from the keyboard, wherever the focus is on the page.
    app.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    app.list()->setFocus();
    // Redo deletes again and Undo restores, with focus on the list.
    QTest::keySequence(app.window.get(), QKeySequence::Redo);
    QCOMPARE(app.listedNotes(), QStringList{u"kept"_s});
    QTest::keySequence(app.window.get(), QKeySequence::Undo);
    QCOMPARE(app.listedNotes(), (QStringList{u"coffee"_s, u"kept"_s}));
    // Ctrl+Y is tried on its own, since the platform's standard Redo binding may be a different
    // key.
    QTest::keySequence(app.window.get(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(app.listedNotes(), QStringList{u"kept"_s});
}

void TestCashBookHome::searchFieldNarrowsAndEscapeEnds()
{
    App app;
    app.ledger.addEntry(app.defaultId(), u"Cash In"_s, 700, u"Rent"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    app.ledger.addEntry(app.defaultId(), u"Cash Out"_s, 2, u"coffee"_s, u"Sat, 5 Apr 2025 10:00 AM"_s);
    QVERIFY(app.start());
    app.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    // The Find shortcut shows the search field and gives it focus.
    QTest::keySequence(app.window.get(), QKeySequence::Find);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(field);
    QCOMPARE(field->accessibleName(), u"Search"_s);
    QTest::keyClicks(field, u"RENT"_s);
    // "RENT" matches "Rent", so the search ignores case.
    QCOMPARE(app.listedNotes(), QStringList{u"Rent"_s});
    // The totals follow the search: with coffee hidden, Cash Out reads 0.0.
    QCOMPARE(app.home().state().shown().totalCashOutText(), u"0.0"_s);
    // Escape hides the field and brings back the full list.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!field->isVisible());
    QCOMPARE(app.listedNotes(), (QStringList{u"coffee"_s, u"Rent"_s}));

    // The search button opens the same field, through the accessibility layer too.
    QAccessibleInterface* button = accessibility::find(app.window.get(), QAccessible::Button, u"Search"_s);
    QVERIFY(button);
    QVERIFY(accessibility::act(button));
    // The same field object reappears, and it has the focus.
    QVERIFY(field->isVisible());
    QCOMPARE(QApplication::focusWidget(), field);
}

// Creates the QApplication and runs every slot of the test class.
QTEST_MAIN(TestCashBookHome)

#include "test_cash_book_home.moc"
