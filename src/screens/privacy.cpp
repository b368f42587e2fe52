/*
 * Builds the privacy page as one scrolling column: a large bold title, then each entry of Sections
 * as a heading and its paragraph in array order, a centred bold closing line, and a stretch at the
 * end. The texts are marked with QT_TRANSLATE_NOOP under the context "tilvex::PrivacyPage", which
 * is the class context that tr() in the constructor uses. That shared context is what lets the
 * constructor find their translations at run time. Renaming the class or changing that context
 * string would leave every section untranslated.
 */
#include "privacy.h"

#include "page_content.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tilvex {

namespace {

// Holds the untranslated source texts; the constructor translates them when it shows them.
struct Section {
    const char* heading;
    const char* text;
};

// The policy below its title, section by section, top to bottom; translated where it is shown.
constexpr Section Sections[] = {
    {QT_TRANSLATE_NOOP("tilvex::PrivacyPage", "Welcome to Tilvex!"),
     QT_TRANSLATE_NOOP("tilvex::PrivacyPage",
                       "At Tilvex, we value your privacy and are committed to ensuring that your data is protected. "
                       "This Privacy Policy explains how we handle your information and safeguard your data.")},
    {QT_TRANSLATE_NOOP("tilvex::PrivacyPage", "Data We Collect"),
     QT_TRANSLATE_NOOP("tilvex::PrivacyPage",
                       "- Tilvex allows you to save and track your cash flow, including income and expenses. All the "
                       "data you input is stored securely on your device using SQLite, a local database. This ensures "
                       "that your data is never uploaded to our servers or shared with anyone else.")},
    {QT_TRANSLATE_NOOP("tilvex::PrivacyPage", "Profile Management"),
     QT_TRANSLATE_NOOP("tilvex::PrivacyPage",
                       "- Tilvex allows you to create multiple profiles to organize your income and expenses "
                       "effectively. For example, you can create separate profiles for \"Business\" and "
                       "\"Personal\" transactions. This data is stored locally and remains private to you.")},
    {QT_TRANSLATE_NOOP("tilvex::PrivacyPage", "How We Use Your Data"),
     QT_TRANSLATE_NOOP("tilvex::PrivacyPage",
                       "- Since your data is stored locally on your device, we do not have access to it. The app uses "
                       "this data only for displaying your transaction history and summaries. No data is shared with "
                       "developers or third parties.")},
    {QT_TRANSLATE_NOOP("tilvex::PrivacyPage", "Your Data Is Yours"),
     QT_TRANSLATE_NOOP("tilvex::PrivacyPage",
                       "- All the information you enter into Tilvex is stored exclusively on your device. We do not "
                       "store, share, or sell your data. You have complete control over your information.")},
    {QT_TRANSLATE_NOOP("tilvex::PrivacyPage", "Data Security"),
     QT_TRANSLATE_NOOP("tilvex::PrivacyPage",
                       "- The app uses SQLite for secure local storage. No internet connection is required to use "
                       "Tilvex, ensuring that your data stays on your device and remains inaccessible to others.")},
    {QT_TRANSLATE_NOOP("tilvex::PrivacyPage", "Contact Us"),
     QT_TRANSLATE_NOOP("tilvex::PrivacyPage",
                       "If you have any questions or concerns about our Privacy Policy, please feel free to reach out "
                       "to us through the app.")},
};

} // namespace

PrivacyPage::PrivacyPage(QWidget* parent)
    : QWidget(parent)
{
    // 24 pixels of margin on each side and 8 between items; the labels are parented to the widget
    // that holds the column, not to the page itself.
    QVBoxLayout* column = addScrollingColumn(this, QMargins(24, 24, 24, 24), 8);
    QWidget* content = column->parentWidget();

    // The title is bold and 1.8 times the text size; the closing line further down is bold at the
    // normal size.
    column->addWidget(makeTextLabel(tr("Privacy Policy"), content, 1.8, true));
    // The sections keep the array's order, so reordering Sections reorders the page.
    for (const Section& section : Sections) {
        addHeading(column, tr(section.heading));
        addParagraph(column, tr(section.text));
    }
    // Extra room sets the closing line apart from the last paragraph.
    column->addSpacing(24);
    QLabel* closing = makeTextLabel(tr("Thank you for trusting Tilvex!"), content, 1.0, true);
    closing->setAlignment(Qt::AlignCenter);
    column->addWidget(closing);
    // The stretch takes the spare height, so a tall window keeps the text at the top.
    column->addStretch(1);
}

} // namespace tilvex
