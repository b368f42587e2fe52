#include "aboutus.h"
#include "accessibility.h"
#include "fakes.h"
#include "link_launcher.h"
#include "privacy.h"

#include <QApplication>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <atomic>
#include <memory>
#include <stdexcept>

using namespace tilvex;
using namespace Qt::StringLiterals;
using namespace tilvex::testing;

namespace {

namespace a11y = tilvex::testing::accessibility;

// How a text is set. The outline of a page names its headings and short
// texts; a paragraph is only required to say something.
enum class Look { Title, Heading, Emphasis, Body, CentredTitle, Footer, Closing, Link };

struct Text {
    Look look;
    QString text; // empty: any text but an empty one
};

const QString Mail = QStringLiteral("mailto:hello@quorvane.example");
const QString Web = QStringLiteral("https://quorvane.example");

QList<Text> aboutOutline()
{
    return {
        {Look::CentredTitle, u"Tilvex"_s},
        {Look::Heading, u"About Tilvex"_s},
        {Look::Body, {}},
        {Look::Heading, u"Our Mission"_s},
        {Look::Body, {}},
        {Look::Heading, u"Developed By"_s},
        {Look::Emphasis, u"Quorvane"_s},
        {Look::Body, {}},
        {Look::Heading, u"Contact Us"_s},
        {Look::Link, u"hello@quorvane.example"_s},
        {Look::Link, u"quorvane.example"_s},
        {Look::Footer, {}},
    };
}

QList<Text> privacyOutline()
{
    return {
        {Look::Title, u"Privacy Policy"_s},
        {Look::Heading, u"Welcome to Tilvex!"_s},
        {Look::Body, {}},
        {Look::Heading, u"Data We Collect"_s},
        {Look::Body, {}},
        {Look::Heading, u"Profile Management"_s},
        {Look::Body, {}},
        {Look::Heading, u"How We Use Your Data"_s},
        {Look::Body, {}},
        {Look::Heading, u"Your Data Is Yours"_s},
        {Look::Body, {}},
        {Look::Heading, u"Data Security"_s},
        {Look::Body, {}},
        {Look::Heading, u"Contact Us"_s},
        {Look::Body, {}},
        {Look::Closing, u"Thank you for trusting Tilvex!"_s},
    };
}

// What a reader is told a label says: a link by its name, other text as shown.
QString spoken(QLabel* label)
{
    return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
}

// The labels that show text, top to bottom.
QList<QLabel*> textLabels(QWidget* page)
{
    QList<QLabel*> labels;
    for (QLabel* label : page->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            labels.append(label);
    std::stable_sort(labels.begin(), labels.end(), [page](QLabel* a, QLabel* b) {
        return a->mapTo(page, QPoint(0, 0)).y() < b->mapTo(page, QPoint(0, 0)).y();
    });
    return labels;
}

QLabel* linkLabel(QWidget* page, const QString& name)
{
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->accessibleName() == name)
            return label;
    return nullptr;
}

class ThrowingLinkOpener final : public LinkOpener {
public:
    bool canOpen(const QUrl&, const std::stop_token&) const override { return true; }
    void open(const QUrl&) override { throw std::runtime_error("the mail program crashed"); }
};

// Holds each check, as a slow desktop would, until the test lets it go or the
// check is stopped; 10 s at most, so that a check made on the window's thread
// ends too (and the test fails instead of hanging).
class HeldLinkOpener final : public LinkOpener {
public:
    bool canOpen(const QUrl&, const std::stop_token& stop) const override
    {
        entered = true;
        const QDeadlineTimer deadline(10000);
        while (!released && !stop.stop_requested() && !deadline.hasExpired())
            QThread::msleep(2);
        stopped = stop.stop_requested();
        returned = true;
        return released;
    }
    void open(const QUrl&) override { ++opened; }

    mutable std::atomic<bool> entered = false;
    mutable std::atomic<bool> returned = false;
    mutable std::atomic<bool> stopped = false;
    std::atomic<bool> released = false;
    std::atomic<int> opened = 0;
};

} // namespace

class TestInfoPages : public QObject {
    Q_OBJECT

private slots:
    void showsItsTextsAsSet_data();
    void showsItsTextsAsSet();
    void linksOpenOnlyWhatCanBeOpened_data();
    void linksOpenOnlyWhatCanBeOpened();
    void onlyTheLinkTextReacts();
    void keyboardActivatesTheLinks();
    void aFailingOpenerStaysOnTheConsole();
    void theWindowGoesOnWhileTheDesktopIsAsked();
    void closingThePageStopsTheCheck();
};

void TestInfoPages::showsItsTextsAsSet_data()
{
    QTest::addColumn<bool>("about");
    QTest::newRow("about") << true;
    QTest::newRow("privacy") << false;
}

void TestInfoPages::showsItsTextsAsSet()
{
    QFETCH(bool, about);
    FakeLinkOpener opener;
    std::unique_ptr<QWidget> page(about ? static_cast<QWidget*>(new AboutUsPage(opener)) : new PrivacyPage);
    page->resize(480, 3000); // everything laid out, nothing scrolled away
    page->show();
    const QList<Text> expected = about ? aboutOutline() : privacyOutline();

    const QList<QLabel*> labels = textLabels(page.get());
    QCOMPARE(labels.size(), expected.size());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QString what = expected[i].text.isEmpty() ? u"text %1"_s.arg(i) : expected[i].text;
        if (expected[i].text.isEmpty())
            QVERIFY2(spoken(labels[i]).trimmed().size() > 20 || expected[i].look == Look::Footer, qPrintable(what));
        else
            QCOMPARE(spoken(labels[i]), expected[i].text);
    }

    qreal body = 0, heading = 0;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (expected[i].look == Look::Body && body == 0)
            body = labels[i]->font().pointSizeF();
        if (expected[i].look == Look::Heading && heading == 0)
            heading = labels[i]->font().pointSizeF();
    }
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QFont font = labels[i]->font();
        const bool centred = labels[i]->alignment() & Qt::AlignHCenter;
        const QByteArray what = spoken(labels[i]).left(40).toUtf8();
        switch (expected[i].look) {
        case Look::Heading:
            // Every section heading (and the privacy page's welcome) has one size.
            QVERIFY2(font.bold() && font.pointSizeF() > body && font.pointSizeF() == heading && !centred, what);
            break;
        case Look::Title:
        case Look::CentredTitle:
            QVERIFY2(font.bold() && font.pointSizeF() > heading, what);
            QCOMPARE(centred, expected[i].look == Look::CentredTitle);
            break;
        case Look::Emphasis:
            QVERIFY2(font.bold() && font.pointSizeF() > body && !centred, what);
            break;
        case Look::Body:
            QVERIFY2(!font.bold() && font.pointSizeF() == body && !centred, what);
            break;
        case Look::Footer:
            QVERIFY2(!spoken(labels[i]).isEmpty() && font.pointSizeF() < body && centred, what);
            break;
        case Look::Closing:
            QVERIFY2(font.bold() && centred, what);
            break;
        case Look::Link: {
            // Underlined in the link colour, as rich text draws a link, and the pointing hand over it.
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(labels[i]);
            QCOMPARE(reader->role(), QAccessible::Link);
            QTextDocument document;
            document.setHtml(labels[i]->text());
            const QTextCharFormat format = document.begin().begin().fragment().charFormat();
            QVERIFY2(format.isAnchor() && format.fontUnderline(), what);
            QCOMPARE(format.foreground().color(), labels[i]->palette().color(QPalette::Link));
            QTest::mouseMove(labels[i], labels[i]->rect().center());
            QCOMPARE(labels[i]->cursor().shape(), Qt::PointingHandCursor);
            break;
        }
        }
    }
}

void TestInfoPages::linksOpenOnlyWhatCanBeOpened_data()
{
    QTest::addColumn<QString>("linkName");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("openable");
    QTest::addColumn<bool>("byScreenReader");
    for (const bool reader : {false, true}) {
        const char* how = reader ? ", by a screen reader" : ", by a click";
        QTest::addRow("mail%s", how) << u"hello@quorvane.example"_s << Mail << true << reader;
        QTest::addRow("web%s", how) << u"quorvane.example"_s << Web << true << reader;
        QTest::addRow("mail without a mail program%s", how) << u"hello@quorvane.example"_s << Mail << false << reader;
        QTest::addRow("web without a browser%s", how) << u"quorvane.example"_s << Web << false << reader;
    }
}

void TestInfoPages::linksOpenOnlyWhatCanBeOpened()
{
    QFETCH(QString, linkName);
    QFETCH(QString, address);
    QFETCH(bool, openable);
    QFETCH(bool, byScreenReader);
    FakeLinkOpener opener;
    opener.openable = openable;
    AboutUsPage page(opener);
    page.show();
    ConsoleCapture console;

    QLabel* link = linkLabel(&page, linkName);
    QVERIFY(link);
    if (byScreenReader) {
        QAccessibleInterface* reader = a11y::find(&page, QAccessible::Link, linkName);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Value), address);
        QVERIFY(a11y::act(reader));
    } else {
        QTest::mouseClick(link, Qt::LeftButton);
    }
    // The tap returns at once; the address is handed on from the event loop.
    QCOMPARE(opener.opened().size(), 0);
    QTRY_COMPARE(opener.opened().size() + console.startingWith(QStringLiteral("Could not launch")).size(), 1);
    if (openable) {
        QCOMPARE(opener.opened(), QList<QUrl>{QUrl(address)});
        QCOMPARE(console.startingWith(QStringLiteral("Could not launch")), QStringList());
    } else {
        QCOMPARE(opener.opened(), QList<QUrl>());
        QCOMPARE(console.startingWith(QStringLiteral("Could not launch")),
                 QStringList{u"Could not launch "_s + address});
    }

    // Two quick taps are two independent openings.
    opener.openable = true;
    opener.clearOpened();
    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(link, Qt::LeftButton);
    QTRY_COMPARE(opener.opened(), (QList<QUrl>{QUrl(address), QUrl(address)}));
}

void TestInfoPages::onlyTheLinkTextReacts()
{
    FakeLinkOpener opener;
    AboutUsPage page(opener);
    page.resize(480, 2000);
    page.show();
    QLabel* link = linkLabel(&page, u"hello@quorvane.example"_s);
    QWidget* line = link->parentWidget();
    // The icon before the text, and the empty space after it.
    for (QLabel* label : line->findChildren<QLabel*>())
        if (label != link)
            QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(link->geometry().right() + 20 < line->width());
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 10, line->height() / 2));
    QTest::qWait(20);
    QCOMPARE(opener.opened(), QList<QUrl>());
}

void TestInfoPages::keyboardActivatesTheLinks()
{
    FakeLinkOpener opener;
    AboutUsPage page(opener);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));

    // The links are the page's only stops for Tab.
    QLabel* mail = linkLabel(&page, u"hello@quorvane.example"_s);
    QLabel* web = linkLabel(&page, u"quorvane.example"_s);
    mail->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mail, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), web);
    QTest::keyClick(web, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), mail);

    // One Tab lands on the link itself: Enter opens it at once, as everywhere. (Space does not:
    // it is no key for links.)
    QTest::keyClick(mail, Qt::Key_Return);
    QTest::keyClick(mail, Qt::Key_Tab);
    QTest::keyClick(web, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(opener.opened(), (QList<QUrl>{QUrl(Mail), QUrl(Web)}));
}

void TestInfoPages::aFailingOpenerStaysOnTheConsole()
{
    ThrowingLinkOpener opener;
    AboutUsPage page(opener);
    page.show();
    ConsoleCapture console;
    QTest::mouseClick(linkLabel(&page, u"quorvane.example"_s), Qt::LeftButton);
    QTRY_VERIFY(console.contains(QStringLiteral("the mail program crashed")));
    QVERIFY(page.isVisible());
}

void TestInfoPages::theWindowGoesOnWhileTheDesktopIsAsked()
{
    HeldLinkOpener opener;
    AboutUsPage page(opener);
    page.show();
    auto* launcher = page.findChild<LinkLauncher*>();
    QVERIFY(launcher);
    QSignalSpy handled(launcher, &LinkLauncher::handled);
    ConsoleCapture console;

    QTest::mouseClick(linkLabel(&page, u"quorvane.example"_s), Qt::LeftButton);
    QTRY_VERIFY(opener.entered);
    // The event loop turns while the desktop has not answered yet.
    bool turned = false;
    QTimer::singleShot(0, &page, [&turned] { turned = true; });
    QTRY_VERIFY(turned);
    QVERIFY(!opener.returned);
    QCOMPARE(handled.size(), 0);

    opener.released = true;
    QVERIFY(handled.wait());
    QCOMPARE(handled[0][0].toString(), Web);
    QCOMPARE(handled[0][1].toBool(), true);
    QCOMPARE(opener.opened.load(), 1);
    QCOMPARE(console.startingWith(u"Could not launch"_s), QStringList());
}

void TestInfoPages::closingThePageStopsTheCheck()
{
    HeldLinkOpener opener;
    auto page = std::make_unique<AboutUsPage>(opener);
    page->show();
    ConsoleCapture console;
    QTest::mouseClick(linkLabel(page.get(), u"hello@quorvane.example"_s), Qt::LeftButton);
    QTRY_VERIFY(opener.entered);

    // The page goes at once: the check is stopped, nothing opens and nothing is said.
    page.reset();
    QVERIFY(opener.returned);
    QVERIFY(opener.stopped);
    QTest::qWait(20);
    QCOMPARE(opener.opened.load(), 0);
    QCOMPARE(console.startingWith(u"Could not launch"_s), QStringList());
}

QTEST_MAIN(TestInfoPages)
#include "test_info_pages.moc"
