/*
 * Qt Test cases for PageStack, a stack of titled pages over a home page. push shows a page with a
 * title and a Back control; Back, Escape or pop close only the top page, run its close callback
 * once, emit pageClosed and later delete the page. init builds a fresh active stack with a QLabel
 * home page, and cleanup deletes it and flushes deferred deletes. Back controls are found by
 * accessible name, as a screen reader would find them. The tests also cover how Escape is shared
 * with a ModalDialog opened on a page, and the Back arrow repainting in the palette's WindowText
 * colour.
 */
#include "modal_dialog.h"
#include "page_stack.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tilvex;
using namespace Qt::StringLiterals;

namespace {

// The visible "Back" controls, found the way a screen reader finds them.
QList<QAbstractButton*> visibleBackButtons(const QWidget* root)
{
    // Only visible buttons count, so Back controls on pages hidden below the top page are skipped.
    QList<QAbstractButton*> found;
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->accessibleName() == u"Back" && button->isVisible())
            found.append(button);
    return found;
}

void processDeferredDeletes()
{
    // Pages closed with deferred deletion are destroyed only when this flush runs, which lets
    // tests check that a closed page is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestPageStack : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAtHome();
    void pushShowsPageWithTitleAndBack();
    void closeTopPage_data();
    void closeTopPage();
    void closesOnlyTheTopPage();
    void escapeFromAFieldInsideThePage();
    void escapeAtHomeDoesNothing();
    void escapeClosesADialogBeforeThePage();
    void findsItsStack();
    void backArrowFollowsTheTheme();

private:
    QPointer<PageStack> _stack;
    QPointer<QWidget> _home;
};

void TestPageStack::init()
{
    _stack = new PageStack;
    _home = new QLabel(u"home"_s);
    // The home page is the bottom of the stack: depth stays 0 while it is on top, and pop does not
    // remove it.
    _stack->setHomePage(_home);
    _stack->resize(420, 640);
    _stack->show();
    // Escape tests send keys to the focused widget, which needs an active window.
    QApplication::setActiveWindow(_stack);
    QVERIFY(QTest::qWaitForWindowActive(_stack));
}

void TestPageStack::cleanup()
{
    delete _stack;
    processDeferredDeletes();
}

void TestPageStack::startsAtHome()
{
    // depth counts pushed pages only, so it is 0 with just the home page showing.
    QCOMPARE(_stack->depth(), 0);
    QCOMPARE(_stack->topPage(), _home.data());
    QVERIFY(_home->isVisible());
    QVERIFY(visibleBackButtons(_stack).isEmpty());
    // pop at depth 0 is a no-op and leaves the home page visible.
    _stack->pop(); // nothing to close
    QCOMPARE(_stack->depth(), 0);
    QVERIFY(_home->isVisible());
}

void TestPageStack::pushShowsPageWithTitleAndBack()
{
    auto* page = new QLabel(u"settings content"_s);
    _stack->push(page, u"Settings"_s);
    QCOMPARE(_stack->depth(), 1);
    QCOMPARE(_stack->topPage(), page);
    QVERIFY(page->isVisible());
    QVERIFY(!_home->isVisible());
    // The page fills the window below its title bar.
    QVERIFY(page->width() >= _stack->width() - 1);

    const QList<QAbstractButton*> backs = visibleBackButtons(_stack);
    QCOMPARE(backs.size(), 1);
    // A non-null icon shows that Back is drawn as an arrow icon.
    QVERIFY(!backs[0]->icon().isNull());
    // The title counts only if a visible QLabel anywhere under the stack shows exactly the pushed
    // title text.
    bool titled = false;
    for (const QLabel* label : _stack->findChildren<QLabel*>())
        titled = titled || (label->isVisible() && label->text() == u"Settings");
    QVERIFY(titled);
}

void TestPageStack::closeTopPage_data()
{
    QTest::addColumn<bool>("useEscape");
    QTest::newRow("Back") << false;
    QTest::newRow("Escape") << true;
}

void TestPageStack::closeTopPage()
{
    QFETCH(bool, useEscape);

    int closed = 0;
    // A QPointer is used so the page's later deletion can be observed.
    QPointer<QWidget> page = new QLineEdit;
    _stack->push(page, u"Report"_s, [&] { ++closed; });
    // The spy is created after push, so it counts only the close and not anything emitted while
    // pushing.
    QSignalSpy pageClosed(_stack.data(), &PageStack::pageClosed);

    if (useEscape) {
        // push must have left keyboard focus somewhere in the window, or Escape would have no
        // target.
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        const QList<QAbstractButton*> backs = visibleBackButtons(_stack);
        QCOMPARE(backs.size(), 1);
        QTest::mouseClick(backs[0], Qt::LeftButton);
    }

    QCOMPARE(closed, 1);
    QCOMPARE(pageClosed.size(), 1);
    QCOMPARE(_stack->depth(), 0);
    QCOMPARE(_stack->topPage(), _home.data());
    QVERIFY(_home->isVisible());
    QVERIFY(visibleBackButtons(_stack).isEmpty());
    // After the page is deleted, the close callback must not run a second time.
    processDeferredDeletes();
    QVERIFY(page.isNull()); // the stack owned the page and let it go
    QCOMPARE(closed, 1);
}

void TestPageStack::closesOnlyTheTopPage()
{
    QStringList closed;
    auto* settings = new QLabel(u"settings"_s);
    auto* about = new QLabel(u"about"_s);
    // The callbacks record their names, so the order of closing can be checked.
    _stack->push(settings, u"Settings"_s, [&] { closed.append(u"settings"_s); });
    _stack->push(about, u"About Us"_s, [&] { closed.append(u"about"_s); });
    QCOMPARE(_stack->depth(), 2);
    QCOMPARE(_stack->topPage(), about);
    QVERIFY(!settings->isVisible());
    // Only the top page's Back control can be reached.
    QCOMPARE(visibleBackButtons(_stack).size(), 1);

    // Escape closes the top page only, so the About page goes and Settings becomes visible again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(closed, QStringList{u"about"_s});
    QCOMPARE(_stack->depth(), 1);
    QCOMPARE(_stack->topPage(), settings);
    QVERIFY(settings->isVisible());

    // The page below takes the keyboard again: a second Escape closes it too.
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(closed, (QStringList{u"about"_s, u"settings"_s}));
    QCOMPARE(_stack->depth(), 0);
    QVERIFY(_home->isVisible());
}

void TestPageStack::escapeFromAFieldInsideThePage()
{
    int closed = 0;
    auto* page = new QWidget;
    auto* field = new QLineEdit(page);
    _stack->push(page, u"Form"_s, [&] { ++closed; });
    // Escape typed into a focused field inside the page must still close the page.
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, u"typed"_s);
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(closed, 1);
    QCOMPARE(_stack->depth(), 0);
}

void TestPageStack::escapeAtHomeDoesNothing()
{
    int closed = 0;
    _stack->push(new QLabel, u"Page"_s, [&] { ++closed; });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(closed, 1);
    QSignalSpy pageClosed(_stack.data(), &PageStack::pageClosed);
    // With only the home page left, Escape sent to the stack itself emits nothing and runs no
    // callback.
    QTest::keyClick(_stack, Qt::Key_Escape);
    QCOMPARE(pageClosed.size(), 0);
    QCOMPARE(closed, 1);
    QCOMPARE(_stack->depth(), 0);
}

void TestPageStack::escapeClosesADialogBeforeThePage()
{
    int closed = 0;
    auto* page = new QWidget;
    _stack->push(page, u"Settings"_s, [&] { ++closed; });
    // The dialog is parented to the page and opens over the stack's window.
    auto* dialog = new ModalDialog(page, u"Delete Profile"_s);
    dialog->contentLayout()->addWidget(new QLineEdit);
    QList<QVariant> answers;
    connect(dialog, &ModalDialog::answered, this, [&](const QVariant& answer) { answers.append(answer); });
    dialog->open();
    QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));

    // The first Escape answers the dialog and leaves the page and its callback untouched.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(closed, 0);
    QCOMPARE(_stack->depth(), 1);

    // With the dialog gone, Escape belongs to the page again.
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(closed, 1);
    QCOMPARE(_stack->depth(), 0);
}

void TestPageStack::findsItsStack()
{
    auto* page = new QWidget;
    auto* inner = new QLabel(page);
    _stack->push(page, u"Page"_s);
    // of finds the stack from any widget under it, whether the page, a child of the page or the
    // home page. A widget outside any stack gives nullptr.
    QCOMPARE(PageStack::of(inner), _stack.data());
    QCOMPARE(PageStack::of(page), _stack.data());
    QCOMPARE(PageStack::of(_home), _stack.data());
    QLabel loose;
    QCOMPARE(PageStack::of(&loose), nullptr);
}

void TestPageStack::backArrowFollowsTheTheme()
{
    _stack->push(new QLabel(u"page"_s), u"Settings"_s);
    QAbstractButton* back = visibleBackButtons(_stack).value(0);
    QVERIFY(back);
    // The darkest drawn pixel of the arrow is its colour.
    const auto arrowColour = [back] {
        const QImage image = back->icon().pixmap(24, 24).toImage();
        QColor strongest(Qt::transparent);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > strongest.alpha())
                    strongest = image.pixelColor(x, y);
        // rgb() drops the alpha, so only the colour is compared.
        return strongest.rgb();
    };
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::WindowText, QColor(200, 30, 30));
    // processEvents delivers the palette change so the Back icon can be redrawn in the new
    // WindowText colour.
    QApplication::setPalette(changed);
    QCoreApplication::processEvents();
    QCOMPARE(arrowColour(), QColor(200, 30, 30).rgb());
    // The original palette is restored so that later tests see the default colours.
    QApplication::setPalette(before);
}

// QTEST_MAIN creates the QApplication and runs the slots, and the .moc include serves the Q_OBJECT
// class in this file.
QTEST_MAIN(TestPageStack)
#include "test_page_stack.moc"
