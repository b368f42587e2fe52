#pragma once

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace tilvex {

// A modal dialog drawn over its window: a dimmed backdrop with a centred
// panel. A click on the backdrop, or Escape, closes it without an answer,
// exactly like "Cancel". Enter in a text field presses the default button;
// Enter on a focused button presses that button.
// The dialog deletes itself after it closes.
class ModalDialog : public QWidget {
    Q_OBJECT
public:
    enum class ButtonStyle { Flat, Raised };

    explicit ModalDialog(QWidget* host, const QString& title = {});

    void setTitleStyle(const QColor& color, Qt::Alignment alignment, bool bold = true);
    // The content: a column that scrolls when the window is too small.
    QVBoxLayout* contentLayout() const { return _content; }
    QPushButton* addButton(const QString& text, ButtonStyle style);
    void setDefaultButton(QPushButton* button) { _defaultButton = button; }

    void open();
    // Closes the dialog with an answer; an invalid QVariant is no answer.
    void finish(const QVariant& answer = {});

    QString title() const;
    // The open dialogs of `window`, bottom first.
    static QList<ModalDialog*> openDialogs(QWidget* window);

signals:
    void finished(const QVariant& answer);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _placePanel();

    QWidget* _panel;
    QLabel* _title;
    QVBoxLayout* _content;
    QHBoxLayout* _buttons;
    QPushButton* _defaultButton = nullptr;
    QPointer<QWidget> _focusBefore;
    bool _finished = false;
};

} // namespace tilvex
