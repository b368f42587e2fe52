#pragma once

#include "platform.h"

#include <QWidget>

namespace tilvex {

class LinkLauncher;

// The about page: the product, its developer, and two links that hand a mail
// address and a web address to the user's default applications. Read-only.
class AboutUsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr char16_t MailAddress[] = u"hello@quorvane.example";
    static constexpr char16_t WebDomain[] = u"quorvane.example";

    explicit AboutUsPage(LinkOpener& linkOpener, QWidget* parent = nullptr);

private:
    // Opens `address` in the user's default application, checked and opened on
    // a worker thread (LinkLauncher); when that cannot be done, writes "Could
    // not launch " + the address as a console line and nothing else.
    void _openUrl(const QString& address);

    LinkLauncher* _launcher; // a child of the page
};

} // namespace tilvex
