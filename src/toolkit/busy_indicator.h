#pragma once

#include <QTimer>
#include <QWidget>

class QStackedLayout;

namespace tilvex {

// An open ring that turns while it shows, saying "loading": the reads it
// stands for run on workers, so the window goes on drawing meanwhile.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer _turn;
    int _angle = 90; // where the open end starts, in degrees
};

// A content widget that gives way to a centred busy indicator while setBusy(true).
class BusyArea : public QWidget {
    Q_OBJECT
public:
    // Takes `content` as its child.
    explicit BusyArea(QWidget* content, QWidget* parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const;
    BusyIndicator* indicator() const { return _indicator; }

private:
    QStackedLayout* _views;
    BusyIndicator* _indicator;
};

} // namespace tilvex
