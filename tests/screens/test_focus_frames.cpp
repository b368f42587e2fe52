/*
 * Starts the cash-book window in a chosen theme, moves the keyboard focus to a control and checks
 * the widget named "focusRing" that then shows: it is a sibling of the control, covers the control
 * grown by FocusRing::Gap plus FocusRing::Width on each side and clipped to the parent, and pixels
 * grabbed from the window show its colour on every side but not in the gap. Other tests follow the
 * ring as Tab and Escape move the focus, walk a page's tab chain, and check that toggling high
 * contrast recolours style sheets and palettes already on screen. Each test builds its own App and
 * must see start succeed before checking anything.
 */
#include "app_commands.h"
#include "cash_book_app.h"
#include "cash_book_home.h"
#include "colors.h"
#include "fakes.h"
#include "fitted_label.h"
#include "floating_button.h"
#include "focus_ring.h"
#include "modal_dialog.h"
#include "totals_table.h"
#include "window_commands.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

struct App : FakeEnvironment {
    // Both theme flags are set before the window is built, so it starts in that theme; false means
    // the window never became active or never settled, and every caller wraps the call in QVERIFY.
    bool start(bool dark, bool highContrast)
    {
        theme.setDarkMode(dark);
        theme.setHighContrast(highContrast);
        window = std::make_unique<CashBookApp>(context);
        window->resize(1366, 768);
        window->show();
        return QTest::qWaitForWindowActive(window.get()) && waitUntilSettled(*window);
    }

    // Searches every descendant of parent, not only direct children, and skips hidden buttons with
    // the same text; nullptr when no visible button matches.
    QPushButton* button(QWidget* parent, const QString& text) const
    {
        for (QPushButton* button : parent->findChildren<QPushButton*>())
            if (button->text() == text && button->isVisible())
                return button;
        return nullptr;
    }
    QWidget* frame() const
    {
        // Keeps the last visible match in findChildren order, so rings left hidden from earlier
        // focus are passed over; nullptr when none is visible.
        QWidget* frame = nullptr;
        for (QWidget* candidate : window->findChildren<QWidget*>(u"focusRing"_s))
            if (candidate->isVisible())
                frame = candidate;
        return frame;
    }

    std::unique_ptr<CashBookApp> window;
};

// The colour drawn at `point` of `widget`, as the window shows it.
QColor shownAt(QWidget* window, const QWidget* widget, QPoint point)
{
    // The whole window is grabbed on every call, so each sample reflects the latest focus change.
    const QImage image = window->grab().toImage();
    // The grab is in device pixels while mapTo gives logical ones, hence the scaling: at a ratio
    // of 2, a point mapped to (10, 4) in the window is read at pixel (20, 8).
    return image.pixelColor(widget->mapTo(window, point) * image.devicePixelRatio());
}

} // namespace

// Every control that takes the keyboard focus shows a frame that stands out from its surroundings.
class TestFocusFrames : public QObject {
    Q_OBJECT

private slots:
    void controlsShowTheFrame_data();
    void controlsShowTheFrame();
    void frameFollowsTheFocusAndGoesWithIt();
    void everyTabStopIsFramed_data();
    void everyTabStopIsFramed();
    void highContrastRecoloursTheShownControls();
};

void TestFocusFrames::controlsShowTheFrame_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("highContrast");
    QTest::addColumn<QString>("control");
    // Two themes times two contrast settings times five controls give twenty rows, named like
    // "dark, plain, Cancel".
    for (const bool dark : {false, true})
        for (const bool on : {false, true})
            for (const char* control : {"Daily", "All", "dateButton", "Cancel", "Add Cash In"})
                QTest::addRow("%s, %s, %s", dark ? "dark" : "light", on ? "high contrast" : "plain", control)
                    << dark << on << QString::fromLatin1(control);
}

void TestFocusFrames::controlsShowTheFrame()
{
    QFETCH(bool, dark);
    QFETCH(bool, highContrast);
    QFETCH(QString, control);
    App app;
    QVERIFY(app.start(dark, highContrast));

    QWidget* target = nullptr;
    // The date button and Cancel belong to the new cash-in form, so it is opened first; Cancel is
    // matched by its text, the date button by its object name.
    if (control == u"dateButton" || control == u"Cancel") {
        ModalDialog* form = run(*app.window, app.window->commands().newCashIn);
        QVERIFY(form);
        target = control == u"Cancel" ? app.button(form, control) : form->findChild<QPushButton*>(control);
    } else if (control == u"Add Cash In") {
        for (FloatingButton* button : app.window->findChildren<FloatingButton*>())
            if (button->accessibleName() == control)
                target = button;
    } else {
        target = app.button(app.window->home(), control);
    }
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    // Guards against a control that refused the focus, which would leave the ring checks below
    // looking at the wrong widget.
    QCOMPARE(QApplication::focusWidget(), target);

    QWidget* frame = app.frame();
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget(), target->parentWidget());
    // The ring reaches this many pixels past each side of the control: if out were 5, a control at
    // x 10 would put the ring's left edge at x 5.
    const int out = FocusRing::Gap + FocusRing::Width;
    // Intersecting with the parent's rect means a control near its parent's edge gets a ring cut
    // off there rather than one reaching outside.
    QCOMPARE(frame->geometry(), target->geometry().adjusted(-out, -out, out, out) & target->parentWidget()->rect());
    // Drawn on all four sides, FocusRing::Width wide, clear of the control.
    const QColor expected = colors::focusFrame(dark);
    const QRect r = frame->rect();
    // Samples the top, bottom, left and right edges at their midpoints, plus the last row of the
    // top band, which shows the band is at least FocusRing::Width thick.
    for (const QPoint point :
         {QPoint(r.center().x(), 0), QPoint(r.center().x(), FocusRing::Width - 1), QPoint(r.center().x(), r.bottom()),
          QPoint(0, r.center().y()), QPoint(r.right(), r.center().y())})
        QCOMPARE(shownAt(app.window.get(), frame, point), expected);
    // The first row past the band must differ from the ring colour, showing a gap between ring and
    // control.
    const QColor gap = shownAt(app.window.get(), frame, QPoint(r.center().x(), FocusRing::Width));
    QVERIFY(gap != expected);
}

void TestFocusFrames::frameFollowsTheFocusAndGoesWithIt()
{
    App app;
    QVERIFY(app.start(true, false));
    ModalDialog* form = run(*app.window, app.window->commands().newCashIn);
    QPushButton* cancel = app.button(form, u"Cancel"_s);
    cancel->setFocus(Qt::TabFocusReason);
    QVERIFY(app.frame());
    QTest::keyClick(cancel, Qt::Key_Tab);
    QWidget* save = QApplication::focusWidget();
    QCOMPARE(save, app.button(form, u"Save"_s));
    // Equal centres show the ring has moved from Cancel to Save after the Tab.
    QCOMPARE(app.frame()->geometry().center(), save->geometry().center());

    // The form goes, and the frame with it; the focus goes back home and the frame follows.
    QTest::keyClick(cancel, Qt::Key_Escape);
    // The form closes through the event loop, so the check retries until no dialog is open.
    QTRY_VERIFY(ModalDialog::openDialogs(app.window.get()).isEmpty());
    QWidget* now = QApplication::focusWidget();
    // When the focus ends on nothing or on the window itself, no ring is required; only a child
    // control must carry one.
    if (now && now != app.window.get()) {
        QVERIFY(app.frame());
        QCOMPARE(app.frame()->parentWidget(), now->parentWidget());
    }
}

void TestFocusFrames::everyTabStopIsFramed_data()
{
    // The value indexes the pages array built in everyTabStopIsFramed.
    QTest::addColumn<int>("page"); // 0-based, in the navigation bar's order
    QTest::newRow("home") << 0;
    QTest::newRow("settings") << 1;
    QTest::newRow("reports") << 2;
}

// Tab runs once round the page; wherever the focus lands, the frame stands around it.
void TestFocusFrames::everyTabStopIsFramed()
{
    QFETCH(int, page);
    App app;
    QVERIFY(app.start(false, true));
    QAction* pages[] = {app.window->commands().showHome, app.window->commands().showSettings,
                        app.window->commands().showReports};
    pages[page]->trigger();
    // The page switch settles the focus later, so this waits for some widget to hold it.
    QTRY_VERIFY(QApplication::focusWidget());
    QSet<QWidget*> seen;
    const int out = FocusRing::Gap + FocusRing::Width;
    // Forty Tab presses with no stop at wrap-around; the seen set counts distinct widgets, and the
    // ring check runs on each stop whether visited before or not.
    for (int step = 0; step < 40; ++step) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        if (focused != app.window.get()) {
            QWidget* frame = app.frame();
            // On failure the message names the class of the focused widget.
            QVERIFY2(frame, focused->metaObject()->className());
            QCOMPARE(frame->parentWidget(), focused->parentWidget());
            QCOMPARE(frame->geometry(),
                     focused->geometry().adjusted(-out, -out, out, out) & focused->parentWidget()->rect());
        }
        seen.insert(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QVERIFY(seen.size() >= 4);
}

// The switch in the View menu recolours what the home page shows at once.
void TestFocusFrames::highContrastRecoloursTheShownControls()
{
    App app;
    QVERIFY(app.start(false, false));
    QAction* contrast = app.window->commands().highContrast;
    QVERIFY(contrast->isCheckable());
    QVERIFY(!contrast->isChecked());
    QPushButton* all = app.button(app.window->home(), u"All"_s);
    // Before the switch the All button's style sheet carries the plain green.
    QVERIFY(all->styleSheet().contains(colors::Green.name()));

    // The widgets hear of the new palette from the event loop.
    contrast->trigger();
    // The theme and the stored preference change at once, while the widgets repaint later, hence
    // QTRY for the colours.
    QVERIFY(app.theme.isHighContrast());
    QCOMPARE(app.preferences.readBool(u"highContrast"_s), std::optional<bool>(true));
    QVERIFY(contrast->isChecked());
    const colors::Shades shades = colors::shadesFor(false, true);
    QTRY_VERIFY(all->styleSheet().contains(shades.green.name()));
    QTRY_COMPARE(app.button(app.window->home(), u"Daily"_s)->palette().color(QPalette::ButtonText), shades.onShade);
    auto* totals = app.window->home()->findChild<TotalsTable*>();
    QVERIFY(totals);
    QTRY_COMPARE(totals->figureCells()[0]->palette().color(QPalette::WindowText), shades.green);
    QTRY_COMPARE(totals->figureCells()[1]->palette().color(QPalette::WindowText), shades.red);
    QStringList floating;
    for (FloatingButton* button : app.window->findChildren<FloatingButton*>())
        floating.append(button->styleSheet());
    // Counts floating buttons whose style sheet has the high-contrast green plus those with its
    // red; one of each gives 1 + 1 = 2.
    QCOMPARE(floating.filter(shades.green.name()).size() + floating.filter(shades.red.name()).size(), 2);

    // Dark and high contrast: the dark theme's shades.
    app.window->commands().darkTheme->trigger();
    // With high contrast still on, switching to dark must give the dark high-contrast shades.
    QTRY_COMPARE(totals->figureCells()[0]->palette().color(QPalette::WindowText), colors::shadesFor(true, true).green);

    // The second trigger turns high contrast off; the plain green and red return even though the
    // dark theme stays on.
    contrast->trigger();
    QVERIFY(!app.theme.isHighContrast());
    QTRY_VERIFY(all->styleSheet().contains(colors::Green.name()));
    QTRY_COMPARE(totals->figureCells()[1]->palette().color(QPalette::WindowText), colors::Red);
    // Every floating button must carry one of the two plain colours again.
    for (FloatingButton* button : app.window->findChildren<FloatingButton*>())
        QVERIFY(button->styleSheet().contains(colors::Green.name())
                || button->styleSheet().contains(colors::Red.name()));
}

QTEST_MAIN(TestFocusFrames)
#include "test_focus_frames.moc"
