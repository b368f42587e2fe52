#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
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

    QString currentText() const { return _current; } // empty when nothing shows
    QStringList queuedTexts() const { return _queue; }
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

    QLabel* _label;
    QTimer* _timer;
    QString _current;
    QStringList _queue;
};

} // namespace tilvex
