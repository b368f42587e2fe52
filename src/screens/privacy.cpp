#include "privacy.h"

#include "page_content.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tilvex {

namespace {

struct Section {
    const char16_t* heading;
    const char16_t* text;
};

// The policy below its title, section by section, top to bottom.
constexpr Section Sections[] = {
    {u"Welcome to Tilvex!",
     u"At Tilvex, we value your privacy and are committed to ensuring that your data is protected. This Privacy "
     u"Policy explains how we handle your information and safeguard your data."},
    {u"Data We Collect",
     u"- Tilvex allows you to save and track your cash flow, including income and expenses. All the data you input "
     u"is stored securely on your device using SQLite, a local database. This ensures that your data is never "
     u"uploaded to our servers or shared with anyone else."},
    {u"Profile Management",
     u"- Tilvex allows you to create multiple profiles to organize your income and expenses effectively. For "
     u"example, you can create separate profiles for \"Business\" and \"Personal\" transactions. This data is "
     u"stored locally and remains private to you."},
    {u"How We Use Your Data",
     u"- Since your data is stored locally on your device, we do not have access to it. The app uses this data only "
     u"for displaying your transaction history and summaries. No data is shared with developers or third parties."},
    {u"Your Data Is Yours",
     u"- All the information you enter into Tilvex is stored exclusively on your device. We do not store, share, or "
     u"sell your data. You have complete control over your information."},
    {u"Data Security",
     u"- The app uses SQLite for secure local storage. No internet connection is required to use Tilvex, ensuring "
     u"that your data stays on your device and remains inaccessible to others."},
    {u"Contact Us",
     u"If you have any questions or concerns about our Privacy Policy, please feel free to reach out to us through "
     u"the app."},
};

} // namespace

PrivacyPage::PrivacyPage(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* column = addScrollingColumn(this, QMargins(24, 24, 24, 24), 8);
    QWidget* content = column->parentWidget();

    column->addWidget(makeTextLabel(QStringLiteral("Privacy Policy"), content, 1.8, true));
    for (const Section& section : Sections) {
        addHeading(column, QString::fromUtf16(section.heading));
        addParagraph(column, QString::fromUtf16(section.text));
    }
    column->addSpacing(24);
    QLabel* closing = makeTextLabel(QStringLiteral("Thank you for trusting Tilvex!"), content, 1.0, true);
    closing->setAlignment(Qt::AlignCenter);
    column->addWidget(closing);
    column->addStretch(1);
}

} // namespace tilvex
