#include "busy_indicator.h"

#include <QPainter>
#include <QTimer>

namespace tilvex {

BusyIndicator::BusyIndicator(QWidget* parent)
    : QWidget(parent)
    , _timer(new QTimer(this))
{
    setAccessibleName(QStringLiteral("Loading"));
    _timer->setInterval(16);
    connect(_timer, &QTimer::timeout, this, [this] {
        _angle = (_angle + 8) % 360;
        update();
    });
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height()) - 8;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(circle, -_angle * 16, 270 * 16);
}

void BusyIndicator::showEvent(QShowEvent*)
{
    _timer->start();
}

void BusyIndicator::hideEvent(QHideEvent*)
{
    _timer->stop();
}

} // namespace tilvex
