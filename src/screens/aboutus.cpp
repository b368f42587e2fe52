#include "aboutus.h"

#include "colors.h"
#include "icons.h"
#include "page_content.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace tilvex {

namespace {

constexpr int HeaderIconSize = 72;
constexpr int ContactIconSize = 20;


// A link: underlined, in the link colour, with the pointing hand over it. A
// click, Enter or Space activates it. It is exactly as wide as its text, so
// nothing beside the text reacts.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& text, std::function<void()> activated, QWidget* parent)
        : QLabel(text, parent)
        , _activated(std::move(activated))
    {
        setTextFormat(Qt::PlainText);
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
        setForegroundRole(QPalette::Link);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(text.trimmed());
        setAccessibleDescription(QStringLiteral("Link"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _activated();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            _activated();
            return;
        default:
            QLabel::keyPressEvent(event);
        }
    }
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(this);
            QStyleOptionFocusRect option;
            option.initFrom(this);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }

private:
    std::function<void()> _activated;
};

} // namespace

AboutUsPage::AboutUsPage(LinkOpener& linkOpener, QWidget* parent)
    : QWidget(parent)
    , _linkOpener(linkOpener)
{
    QVBoxLayout* column = addScrollingColumn(this, QMargins(24, 24, 24, 24), 8);
    QWidget* content = column->parentWidget();

    auto* money = new QLabel(content);
    money->setPixmap(icons::make(icons::Shape::Money, colors::Green, HeaderIconSize).pixmap(HeaderIconSize));
    money->setAlignment(Qt::AlignCenter);
    column->addWidget(money);
    QLabel* product = makeTextLabel(QStringLiteral("Tilvex"), content, 2.2, true);
    product->setAlignment(Qt::AlignCenter);
    column->addWidget(product);
    column->addSpacing(16);

    const auto heading = [&](const QString& text) {
        column->addSpacing(12);
        column->addWidget(makeTextLabel(text, content, 1.3, true));
    };
    const auto paragraph = [&](const QString& text) { column->addWidget(makeTextLabel(text, content)); };

    heading(QStringLiteral("About Tilvex"));
    paragraph(QStringLiteral("Tilvex is your ultimate companion for managing daily finances. With features like expense "
                             "and income tracking, profile management, and detailed transaction logs, Tilvex is "
                             "designed to help you keep your money flow organized and hassle-free."));
    heading(QStringLiteral("Our Mission"));
    paragraph(QStringLiteral("At Tilvex, our mission is to provide a user-friendly platform that empowers individuals "
                             "to take control of their finances. Whether you are tracking personal expenses or managing "
                             "business finances, Tilvex is here to make it easy."));
    heading(QStringLiteral("Developed By"));
    column->addWidget(makeTextLabel(QStringLiteral("Quorvane"), content, 1.15, true));
    paragraph(QStringLiteral("Quorvane is a team of passionate developers dedicated to creating high-quality, "
                             "user-centric applications. We strive to deliver seamless and efficient solutions for "
                             "everyday needs."));
    heading(QStringLiteral("Contact Us"));

    const QString mail = QString::fromUtf16(MailAddress);
    const QString web = QString::fromUtf16(WebDomain);
    const auto contact = [&](icons::Shape shape, const QString& text, const QString& address) {
        auto* line = new QWidget(content);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(6);
        row->addWidget(new icons::IconLabel(shape, ContactIconSize, line));
        // The tap hands the address on and returns; the opening happens after it.
        row->addWidget(new LinkLabel(u' ' + text, [this, address] {
            QMetaObject::invokeMethod(this, [this, address] { _openUrl(address); }, Qt::QueuedConnection);
        }, line));
        row->addStretch(1);
        column->addWidget(line);
    };
    contact(icons::Shape::Mail, mail, QStringLiteral("mailto:") + mail);
    contact(icons::Shape::Globe, web, QStringLiteral("https://") + web);

    column->addSpacing(16);
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);
    column->addSpacing(8);
    QLabel* footer = makeTextLabel(QStringLiteral("© 2025 Quorvane. All rights reserved."), content, 0.85);
    footer->setAlignment(Qt::AlignCenter);
    footer->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(footer);
    column->addStretch(1);
}

void AboutUsPage::_openUrl(const QString& address)
{
    // Runs from the event loop, so nothing may escape: every failure ends as a console line.
    try {
        const QUrl url(address);
        if (!_linkOpener.canOpen(url)) {
            qWarning().noquote() << QStringLiteral("Could not launch ") + address;
            return;
        }
        // Whether the application started is not examined.
        _linkOpener.open(url);
    } catch (const std::exception& e) {
        qWarning().noquote() << QString::fromUtf8(e.what());
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Could not launch ") + address;
    }
}

} // namespace tilvex
