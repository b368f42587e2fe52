/*
 * Draws a 270-degree arc in the highlight colour that a timer turns while the widget is shown, and
 * builds a stacked area that switches between given content and a page with that ring centred on
 * it. The timer runs only between showEvent and hideEvent, so a hidden ring causes no repaints. In
 * BusyArea, page index 0 is the content and 1 is the ring, and isBusy reads that same index back.
 */
#include "busy_indicator.h"

#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tilvex {

BusyIndicator::BusyIndicator(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Loading"));
    _turn.setInterval(50);
    connect(&_turn, &QTimer::timeout, this, [this] {
        // Each tick steps 24 degrees clockwise, and adding 360 first keeps the value non-negative,
        // so from 90 it goes 66, 42, 18, then 354; 15 ticks of 50 ms make one turn in 750 ms.
        _angle = (_angle + 360 - 24) % 360;
        update();
    });
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring is inset 4 px on each side so that the half of the 4 px pen lying outside the
    // circle is not clipped.
    const int side = std::min(width(), height()) - 8;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 4, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, so this draws 270 degrees from _angle and leaves a
    // quarter open.
    painter.drawArc(circle, _angle * 16, 270 * 16);
}

void BusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _turn.start();
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    _turn.stop();
    QWidget::hideEvent(event);
}

BusyArea::BusyArea(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , _views(new QStackedLayout(this))
    , _indicator(nullptr)
{
    _views->addWidget(content);
    auto* waiting = new QWidget(this);
    auto* centre = new QVBoxLayout(waiting);
    _indicator = new BusyIndicator(waiting);
    centre->addWidget(_indicator, 0, Qt::AlignCenter);
    _views->addWidget(waiting);
}

void BusyArea::setBusy(bool busy)
{
    _views->setCurrentIndex(busy ? 1 : 0);
}

bool BusyArea::isBusy() const
{
    return _views->currentIndex() == 1;
}

} // namespace tilvex
