#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace tilvex {

// Full-window pages stacked over a home page. Each pushed page gets a title
// bar with a "Back" control; Back or Escape closes the top page, which hands
// nothing back (its `onClosed` callback only learns that it closed).
//
// For the keyboard and screen readers: a pushed page is named by its title
// and opens with the focus on its first control (Back when it has none);
// closing it gives the focus back to the control that had it when the page
// was pushed, or else to the first control of the page now in front.
class PageStack : public QWidget {
    Q_OBJECT
public:
    explicit PageStack(QWidget* parent = nullptr);

    void setHomePage(QWidget* page);
    // Takes ownership of `page`; the title is shown centred in its title bar.
    void push(QWidget* page, const QString& title, std::function<void()> onClosed = {});
    // Closes the top page; the home page stays.
    void pop();

    int depth() const; // pushed pages, 0 when the home page is in front
    QWidget* topPage() const;

    // The stack that holds `widget`, or null.
    static PageStack* of(const QWidget* widget);
    // The first control under `page` that Tab reaches, or null.
    static QWidget* firstControl(QWidget* page);

signals:
    void pageOpened();
    void pageClosed();

private:
    QStackedLayout* _layout;
    QWidget* _home = nullptr;
    struct Entry {
        QWidget* frame;
        QWidget* page;
        std::function<void()> onClosed;
        QPointer<QWidget> opener; // had the focus when the page was pushed
    };
    QList<Entry> _entries;
};

} // namespace tilvex
