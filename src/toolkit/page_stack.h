#pragma once

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace tilvex {

// Full-window pages stacked over a home page. Each pushed page gets a title
// bar with a "Back" control; Back or Escape closes the top page, which hands
// nothing back (its `onClosed` callback only learns that it closed).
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

signals:
    void pageClosed();

protected:
    void changeEvent(QEvent* event) override;

private:
    QStackedLayout* _layout;
    QWidget* _home = nullptr;
    struct Entry {
        QWidget* frame;
        QWidget* page;
        std::function<void()> onClosed;
    };
    QList<Entry> _entries;
};

} // namespace tilvex
