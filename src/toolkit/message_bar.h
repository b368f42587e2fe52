#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace tilvex {

// Short messages at the bottom of a window, one at a time: each shows for
// `DisplayMs`, and later ones wait in a queue. One bar per top-level window.
class MessageBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int DisplayMs = 4000;

    // The bar of the window that holds `widget`, made on first use.
    static MessageBar* of(QWidget* widget);

    void showMessage(const QString& text);
    // A message with a button named `actionText` beside it; pressing the button
    // while the message shows runs `action` and ends the message.
    void showMessage(const QString& text, const QString& actionText, std::function<void()> action);

    QString currentText() const { return _current.text; } // empty when nothing shows
    QStringList queuedTexts() const;
    // The button of the message on show (hidden when it has none).
    QPushButton* actionButton() const { return _actionButton; }
    // Ends the message on show at once (the next queued one follows).
    void dismissCurrent();

signals:
    void messageShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MessageBar(QWidget* window);
    void _showNext();
    void _place();

    struct Message {
        QString text;
        QString actionText;
        std::function<void()> action;
    };

    QLabel* _label;
    QPushButton* _actionButton;
    QTimer* _timer;
    Message _current;
    QList<Message> _queue;
};

} // namespace tilvex
