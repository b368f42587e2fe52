/*
 * Builds the scrolling about page from top to bottom: the money icon, the product name, a version
 * line when the application states one, headed paragraphs, two contact rows, a divider and a
 * footer. Tapping a contact link queues a call to _openUrl, which hands the address to the
 * LinkLauncher that the page owns.
 */
#include "aboutus.h"

#include "colors.h"
#include "icons.h"
#include "link_launcher.h"
#include "page_content.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tilvex {

namespace {

// Pixel size of the top icon, given both to icons::make and to pixmap(), so the image is drawn at
// the size it was made.
constexpr int HeaderIconSize = 72;
// Side of each contact row's icon, in pixels.
constexpr int ContactIconSize = 20;

} // namespace

AboutUsPage::AboutUsPage(LinkOpener& linkOpener, QWidget* parent)
    : QWidget(parent)
    , _launcher(new LinkLauncher(linkOpener, this))
{
    QVBoxLayout* column = addScrollingColumn(this, QMargins(24, 24, 24, 24), 8);
    // Every label is parented to the column's own widget rather than to the page, so it sits
    // inside the scrolling area.
    QWidget* content = column->parentWidget();

    auto* money = new QLabel(content);
    money->setPixmap(icons::make(icons::Shape::Money, colors::shades().green, HeaderIconSize).pixmap(HeaderIconSize));
    money->setAlignment(Qt::AlignCenter);
    column->addWidget(money);
    QLabel* product = makeTextLabel(QStringLiteral("Tilvex"), content, 2.2, true);
    product->setAlignment(Qt::AlignCenter);
    column->addWidget(product);
    // The program's version, as the application states it.
    if (const QString version = QCoreApplication::applicationVersion(); !version.isEmpty()) {
        QLabel* versionLine = makeTextLabel(tr("Version %1").arg(version), content, 0.95);
        versionLine->setObjectName(QStringLiteral("version"));
        versionLine->setAlignment(Qt::AlignCenter);
        // Drawn in the palette's placeholder color, like the footer.
        versionLine->setForegroundRole(QPalette::PlaceholderText);
        // Selectable so the version can be copied.
        versionLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(versionLine);
    }
    column->addSpacing(16);

    addHeading(column, tr("About Tilvex"));
    addParagraph(column, tr("Tilvex is your ultimate companion for managing daily finances. With features like "
                            "expense and income tracking, profile management, and detailed transaction logs, Tilvex "
                            "is designed to help you keep your money flow organized and hassle-free."));
    addHeading(column, tr("Our Mission"));
    addParagraph(column, tr("At Tilvex, our mission is to provide a user-friendly platform that empowers "
                            "individuals to take control of their finances. Whether you are tracking personal "
                            "expenses or managing business finances, Tilvex is here to make it easy."));
    addHeading(column, tr("Developed By"));
    column->addWidget(makeTextLabel(QStringLiteral("Quorvane"), content, 1.15, true));
    addParagraph(column, tr("Quorvane is a team of passionate developers dedicated to creating high-quality, "
                            "user-centric applications. We strive to deliver seamless and efficient solutions for "
                            "everyday needs."));
    addHeading(column, tr("Contact Us"));

    const QString mail = QString::fromUtf16(MailAddress);
    const QString web = QString::fromUtf16(WebDomain);
    // Builds one contact row from an icon, a link label and a stretch that keeps both at the left.
    // It captures locals by reference, so it may only be called inside this constructor.
    const auto contact = [&](icons::Shape shape, const QString& text, const QString& address) {
        auto* line = new QWidget(content);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(6);
        row->addWidget(new icons::IconLabel(shape, ContactIconSize, line));
        // The label shows `text` but links to `address`; for example, the mail row shows the bare
        // address while its link carries the mailto: prefix.
        QLabel* link = makeLinkLabel(u' ' + text, address, line);
        // The tap hands the address on and returns; the opening happens after it.
        connect(link, &QLabel::linkActivated, this, [this](const QString& href) {
            QMetaObject::invokeMethod(
                this, [this, href] { _openUrl(href); }, Qt::QueuedConnection);
        });
        row->addWidget(link);
        row->addStretch(1);
        column->addWidget(line);
    };
    contact(icons::Shape::Mail, mail, QStringLiteral("mailto:") + mail);
    contact(icons::Shape::Globe, web, QStringLiteral("https://") + web);

    column->addSpacing(16);
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    // The line is drawn in the palette's Mid color.
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);
    column->addSpacing(8);
    QLabel* footer = makeTextLabel(tr("© 2025 Quorvane. All rights reserved."), content, 0.85);
    footer->setAlignment(Qt::AlignCenter);
    footer->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(footer);
    // The final stretch keeps the content at the top when the page is taller than it.
    column->addStretch(1);
}

void AboutUsPage::_openUrl(const QString& address)
{
    // Opening is left to the launcher, a child of this page.
    _launcher->launch(address);
}

} // namespace tilvex
