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

const QString Mail = QStringLiteral("mailto:hello@quorvane.example");
const QString Web = QStringLiteral("https://quorvane.example");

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
    void headingsStandOutAboveTheirText_data();
    void headingsStandOutAboveTheirText();
    void linksOpenOnlyWhatCanBeOpened_data();
    void linksOpenOnlyWhatCanBeOpened();
    void onlyTheLinkTextReacts();
    void keyboardActivatesTheLinks();
    void aFailingOpenerStaysOnTheConsole();
    void theWindowGoesOnWhileTheDesktopIsAsked();
    void closingThePageStopsTheCheck();
};

void TestInfoPages::headingsStandOutAboveTheirText_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headings");
    QTest::newRow("about") << true << u"Tilvex"_s
                           << QStringList{u"About Tilvex"_s, u"Our Mission"_s, u"Developed By"_s, u"Contact Us"_s};
    QTest::newRow("privacy") << false << u"Privacy Policy"_s
                             << QStringList{u"Welcome to Tilvex!"_s, u"Data We Collect"_s,
                                            u"Profile Management"_s, u"How We Use Your Data"_s,
                                            u"Your Data Is Yours"_s, u"Data Security"_s,
                                            u"Contact Us"_s};
}

void TestInfoPages::headingsStandOutAboveTheirText()
{
    QFETCH(bool, about);
    QFETCH(QString, title);
    QFETCH(QStringList, headings);
    FakeLinkOpener opener;
    std::unique_ptr<QWidget> page(about ? static_cast<QWidget*>(new AboutUsPage(opener)) : new PrivacyPage);
    page->resize(480, 3000); // everything laid out, nothing scrolled away
    page->show();
    const QList<QLabel*> labels = textLabels(page.get());
    QVERIFY(labels.size() > headings.size());

    // Body text: the size most plain texts have.
    QMap<qreal, int> plainSizes;
    for (QLabel* label : labels)
        if (!label->font().bold())
            ++plainSizes[label->font().pointSizeF()];
    QVERIFY(!plainSizes.isEmpty());
    const qreal body = std::max_element(plainSizes.keyValueBegin(), plainSizes.keyValueEnd(), [](auto a, auto b) {
                           return a.second < b.second;
                       })->first;

    // The title comes first, larger than anything below it.
    QCOMPARE(spoken(labels[0]), title);
    for (qsizetype i = 1; i < labels.size(); ++i)
        QVERIFY2(labels[0]->font().pointSizeF() > labels[i]->font().pointSizeF(), qPrintable(spoken(labels[i])));

    // The headings, in order, bold and larger than the body text, each with something to read below it.
    QStringList found;
    for (qsizetype i = 1; i + 1 < labels.size(); ++i) {
        if (!headings.contains(spoken(labels[i])))
            continue;
        found.append(spoken(labels[i]));
        QVERIFY2(labels[i]->font().bold() && labels[i]->font().pointSizeF() > body, qPrintable(found.last()));
        QVERIFY2(!headings.contains(spoken(labels[i + 1])) && !spoken(labels[i + 1]).trimmed().isEmpty(),
                 qPrintable(found.last()));
    }
    QCOMPARE(found, headings);
    // Every paragraph says something.
    for (QLabel* label : labels)
        if (!label->font().bold() && label->font().pointSizeF() == body
            && QAccessible::queryAccessibleInterface(label)->role() != QAccessible::Link)
            QVERIFY2(spoken(label).trimmed().size() > 20, qPrintable(spoken(label)));

    // Links look like links: underlined in the link colour, as rich text draws a link, and the pointing hand over them.
    for (QLabel* label : labels) {
        if (QAccessible::queryAccessibleInterface(label)->role() != QAccessible::Link)
            continue;
        const QByteArray what = spoken(label).toUtf8();
        QTextDocument document;
        document.setHtml(label->text());
        const QTextCharFormat format = document.begin().begin().fragment().charFormat();
        QVERIFY2(format.isAnchor() && format.fontUnderline(), what);
        QCOMPARE(format.foreground().color(), label->palette().color(QPalette::Link));
        QTest::mouseMove(label, label->rect().center());
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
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
