#pragma once

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QVariant>

class QLabel;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace tilvex {

// A modal dialog drawn over its window: a dimmed backdrop with a centred
// panel. It is a QDialog embedded in the window (not a window of its own), so
// assistive technologies see a dialog named by its title and hear it open,
// and QDialog's keys hold: Escape closes it without an answer; Enter presses
// the focused button, or else the default button.
// A click on the backdrop closes it without an answer too, exactly like "Cancel".
//
// While it is open, everything else in its window (the page beneath and any
// dialog under it) is disabled, so that neither keys, clicks nor
// accessibility actions reach it; only the message bar, which holds no
// control, stays as it is. Opening moves the focus into the dialog; closing
// gives it back to the control that had it. The dialog deletes itself after
// it closes.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    enum class ButtonStyle { Flat, Raised };

    explicit ModalDialog(QWidget* host, const QString& title = {});

    void setTitleStyle(const QColor& color, Qt::Alignment alignment, bool bold = true);
    // The panel at least this large (a dialog with a table), as far as the window allows.
    void setPanelMinimumSize(QSize size);
    // The content: a column that scrolls when the window is too small.
    QVBoxLayout* contentLayout() const { return _content; }
    QPushButton* addButton(const QString& text, ButtonStyle style);
    // The button that Enter presses while no other button has the focus.
    void setDefaultButton(QPushButton* button);

    void open() override;
    // Closes the dialog with an answer; an invalid QVariant is no answer.
    // Only the first call counts.
    void finish(const QVariant& answer = {});
    // QDialog's own ways to close (Escape, accept(), reject()) end up here:
    // Accepted answers true, anything else is no answer.
    void done(int result) override;

    QString title() const;
    // The open dialogs of `window`, bottom first.
    static QList<ModalDialog*> openDialogs(QWidget* window);

signals:
    // After the dialog has closed and the focus is back where it was.
    void answered(const QVariant& answer);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _placePanel();
    void _disableBeneath();
    void _enableBeneath();

    QWidget* _panel;
    QLabel* _title;
    QVBoxLayout* _content;
    QHBoxLayout* _buttons;
    QPointer<QWidget> _focusBefore;
    // What opening disabled, and only that: closing must not enable what was disabled already.
    QList<QPointer<QWidget>> _disabled;
    bool _finished = false;
    QSize _panelMinimum; // the panel's least size, unless the window is smaller
};

} // namespace tilvex
