#include "privacy.h"

#include "page_content.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace tilvex {

PrivacyPage::PrivacyPage(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* column = addScrollingColumn(this, QMargins(24, 24, 24, 24), 8);
    QWidget* content = column->parentWidget();

    column->addWidget(makeTextLabel(QStringLiteral("Privacy Policy"), content, 1.8, true));
    addHeading(column, QStringLiteral("Welcome to Tilvex!"));
    addParagraph(column, QStringLiteral("At Tilvex, we value your privacy and are committed to ensuring that your data is "
                                         "protected. This Privacy Policy explains how we handle your information and safeguard "
                                         "your data."));
    addHeading(column, QStringLiteral("Data We Collect"));
    addParagraph(column, QStringLiteral("- Tilvex allows you to save and track your cash flow, including income and expenses. All "
                                         "the data you input is stored securely on your device using SQLite, a local database. "
                                         "This ensures that your data is never uploaded to our servers or shared with anyone else."));
    addHeading(column, QStringLiteral("Profile Management"));
    addParagraph(column, QStringLiteral("- Tilvex allows you to create multiple profiles to organize your income and expenses "
                                         "effectively. For example, you can create separate profiles for \"Business\" and "
                                         "\"Personal\" transactions. This data is stored locally and remains private to you."));
    addHeading(column, QStringLiteral("How We Use Your Data"));
    addParagraph(column, QStringLiteral("- Since your data is stored locally on your device, we do not have access to it. The app "
                                         "uses this data only for displaying your transaction history and summaries. No data is "
                                         "shared with developers or third parties."));
    addHeading(column, QStringLiteral("Your Data Is Yours"));
    addParagraph(column, QStringLiteral("- All the information you enter into Tilvex is stored exclusively on your device. We do "
                                         "not store, share, or sell your data. You have complete control over your information."));
    addHeading(column, QStringLiteral("Data Security"));
    addParagraph(column, QStringLiteral("- The app uses SQLite for secure local storage. No internet connection is required to use "
                                         "Tilvex, ensuring that your data stays on your device and remains inaccessible to others."));
    addHeading(column, QStringLiteral("Contact Us"));
    addParagraph(column, QStringLiteral("If you have any questions or concerns about our Privacy Policy, please feel free to reach "
                                         "out to us through the app."));
    column->addSpacing(24);
    QLabel* closing = makeTextLabel(QStringLiteral("Thank you for trusting Tilvex!"), content, 1.0, true);
    closing->setAlignment(Qt::AlignCenter);
    column->addWidget(closing);
    column->addStretch(1);
}

} // namespace tilvex
