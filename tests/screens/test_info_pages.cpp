#include "aboutus.h"
#include "fakes.h"
#include "privacy.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace tilvex;
using namespace Qt::StringLiterals;
using namespace tilvex::testing;

namespace {

// How a text is set: the checks compare it with the page's paragraphs.
enum class Look { Title, Heading, Emphasis, Body, CentredTitle, Footer, Closing, Link };

struct Text {
    QString text;
    Look look;
};

const QString Mail = QStringLiteral("mailto:hello@quorvane.example");
const QString Web = QStringLiteral("https://quorvane.example");

QList<Text> aboutTexts()
{
    return {
        {u"Tilvex"_s, Look::CentredTitle},
        {u"About Tilvex"_s, Look::Heading},
        {u"Tilvex is your ultimate companion for managing daily finances. With features like expense and income "
         "tracking, profile management, and detailed transaction logs, Tilvex is designed to help you keep your money "
         "flow organized and hassle-free."_s,
         Look::Body},
        {u"Our Mission"_s, Look::Heading},
        {u"At Tilvex, our mission is to provide a user-friendly platform that empowers individuals to take control of "
         "their finances. Whether you are tracking personal expenses or managing business finances, Tilvex is here to "
         "make it easy."_s,
         Look::Body},
        {u"Developed By"_s, Look::Heading},
        {u"Quorvane"_s, Look::Emphasis},
        {u"Quorvane is a team of passionate developers dedicated to creating high-quality, user-centric applications. "
         "We strive to deliver seamless and efficient solutions for everyday needs."_s,
         Look::Body},
        {u"Contact Us"_s, Look::Heading},
        {u" hello@quorvane.example"_s, Look::Link},
        {u" quorvane.example"_s, Look::Link},
        {u"© 2025 Quorvane. All rights reserved."_s, Look::Footer},
    };
}

QList<Text> privacyTexts()
{
    return {
        {u"Privacy Policy"_s, Look::Title},
        {u"Welcome to Tilvex!"_s, Look::Heading},
        {u"At Tilvex, we value your privacy and are committed to ensuring that your data is protected. This Privacy "
         "Policy explains how we handle your information and safeguard your data."_s,
         Look::Body},
        {u"Data We Collect"_s, Look::Heading},
        {u"- Tilvex allows you to save and track your cash flow, including income and expenses. All the data you "
         "input is stored securely on your device using SQLite, a local database. This ensures that your data is "
         "never uploaded to our servers or shared with anyone else."_s,
         Look::Body},
        {u"Profile Management"_s, Look::Heading},
        {u"- Tilvex allows you to create multiple profiles to organize your income and expenses effectively. For "
         "example, you can create separate profiles for \"Business\" and \"Personal\" transactions. This data is "
         "stored locally and remains private to you."_s,
         Look::Body},
        {u"How We Use Your Data"_s, Look::Heading},
        {u"- Since your data is stored locally on your device, we do not have access to it. The app uses this data "
         "only for displaying your transaction history and summaries. No data is shared with developers or third "
         "parties."_s,
         Look::Body},
        {u"Your Data Is Yours"_s, Look::Heading},
        {u"- All the information you enter into Tilvex is stored exclusively on your device. We do not store, share, "
         "or sell your data. You have complete control over your information."_s,
         Look::Body},
        {u"Data Security"_s, Look::Heading},
        {u"- The app uses SQLite for secure local storage. No internet connection is required to use Tilvex, "
         "ensuring that your data stays on your device and remains inaccessible to others."_s,
         Look::Body},
        {u"Contact Us"_s, Look::Heading},
        {u"If you have any questions or concerns about our Privacy Policy, please feel free to reach out to us "
         "through the app."_s,
         Look::Body},
        {u"Thank you for trusting Tilvex!"_s, Look::Closing},
    };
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

QLabel* labelWithText(QWidget* page, const QString& text)
{
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

class ThrowingLinkOpener final : public LinkOpener {
public:
    bool canOpen(const QUrl&) const override { return true; }
    void open(const QUrl&) override { throw std::runtime_error("the mail program crashed"); }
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
    const QList<Text> expected = about ? aboutTexts() : privacyTexts();

    const QList<QLabel*> labels = textLabels(page.get());
    QStringList shown, wanted;
    for (QLabel* label : labels)
        shown.append(label->text());
    for (const Text& text : expected)
        wanted.append(text.text);
    QCOMPARE(shown, wanted);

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
        const char* what = qPrintable(expected[i].text);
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
            QVERIFY2(font.pointSizeF() < body && centred, what);
            break;
        case Look::Closing:
            QVERIFY2(font.bold() && centred, what);
            break;
        case Look::Link:
            QVERIFY2(font.underline() && labels[i]->foregroundRole() == QPalette::Link, what);
            QCOMPARE(labels[i]->cursor().shape(), Qt::PointingHandCursor);
            break;
        }
    }
}

void TestInfoPages::linksOpenOnlyWhatCanBeOpened_data()
{
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("openable");
    QTest::newRow("mail") << u" hello@quorvane.example"_s << Mail << true;
    QTest::newRow("web") << u" quorvane.example"_s << Web << true;
    QTest::newRow("mail without a mail program") << u" hello@quorvane.example"_s << Mail << false;
    QTest::newRow("web without a browser") << u" quorvane.example"_s << Web << false;
}

void TestInfoPages::linksOpenOnlyWhatCanBeOpened()
{
    QFETCH(QString, linkText);
    QFETCH(QString, address);
    QFETCH(bool, openable);
    FakeLinkOpener opener;
    opener.openable = openable;
    AboutUsPage page(opener);
    page.show();
    ConsoleCapture console;

    QLabel* link = labelWithText(&page, linkText);
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    // The tap returns at once; the address is handed on from the event loop.
    QCOMPARE(opener.opened.size(), 0);
    QTRY_COMPARE(opener.opened.size() + console.startingWith(QStringLiteral("Could not launch")).size(), 1);
    if (openable) {
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(address)});
        QCOMPARE(console.startingWith(QStringLiteral("Could not launch")), QStringList());
    } else {
        QCOMPARE(opener.opened, QList<QUrl>());
        QCOMPARE(console.startingWith(QStringLiteral("Could not launch")), QStringList{u"Could not launch "_s + address});
    }

    // Two quick taps are two independent openings.
    opener.openable = true;
    opener.opened.clear();
    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(link, Qt::LeftButton);
    QTRY_COMPARE(opener.opened, (QList<QUrl>{QUrl(address), QUrl(address)}));
}

void TestInfoPages::onlyTheLinkTextReacts()
{
    FakeLinkOpener opener;
    AboutUsPage page(opener);
    page.resize(480, 2000);
    page.show();
    QLabel* link = labelWithText(&page, u" hello@quorvane.example"_s);
    QWidget* line = link->parentWidget();
    // The icon before the text, and the empty space after it.
    for (QLabel* label : line->findChildren<QLabel*>())
        if (label != link)
            QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(link->geometry().right() + 20 < line->width());
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 10, line->height() / 2));
    QTest::qWait(20);
    QCOMPARE(opener.opened, QList<QUrl>());
}

void TestInfoPages::keyboardActivatesTheLinks()
{
    FakeLinkOpener opener;
    AboutUsPage page(opener);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));

    // The links are the page's only stops for Tab.
    QLabel* mail = labelWithText(&page, u" hello@quorvane.example"_s);
    QLabel* web = labelWithText(&page, u" quorvane.example"_s);
    mail->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mail, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), web);
    QTest::keyClick(web, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), mail);

    QTest::keyClick(mail, Qt::Key_Return);
    QTest::keyClick(web, Qt::Key_Space);
    QTRY_COMPARE(opener.opened, (QList<QUrl>{QUrl(Mail), QUrl(Web)}));
}

void TestInfoPages::aFailingOpenerStaysOnTheConsole()
{
    ThrowingLinkOpener opener;
    AboutUsPage page(opener);
    page.show();
    ConsoleCapture console;
    QTest::mouseClick(labelWithText(&page, u" quorvane.example"_s), Qt::LeftButton);
    QTRY_VERIFY(console.contains(QStringLiteral("the mail program crashed")));
    QVERIFY(page.isVisible());
}

QTEST_MAIN(TestInfoPages)
#include "test_info_pages.moc"
