/*
 * Paints line icons with a 2-unit rounded pen on a 24-unit grid and turns them into QIcons that
 * hold 1x and 2x pixmaps, kept in a cache keyed by shape, colour and size. keepIcon attaches a
 * helper object, owned by the button, that redraws the button's icon whenever its palette changes
 * or it toggles. IconLabel redraws its pixmap the same way, from its own changeEvent. Both take
 * their colour from textColour, the widget palette's active WindowText.
 */
#include "icons.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tilvex::icons {

namespace {

// Draws on a 24 × 24 grid, scaled to the requested size.
void draw(QPainter& p, Shape shape, const QColor& color)
{
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (shape) {
    case Shape::ArrowDown:
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawPolyline(QPolygonF({QPointF(5, 13), QPointF(12, 20), QPointF(19, 13)}));
        break;
    case Shape::ArrowUp:
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawPolyline(QPolygonF({QPointF(5, 11), QPointF(12, 4), QPointF(19, 11)}));
        break;
    case Shape::Back:
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF({QPointF(11, 5), QPointF(4, 12), QPointF(11, 19)}));
        break;
    case Shape::Pencil: {
        QPainterPath path;
        // The pencil is outlined as a closed body from its tip at (4, 20); the separate line from
        // (14, 6) to (18, 10) crosses it near its top end.
        path.moveTo(4, 20);
        path.lineTo(5, 15);
        path.lineTo(16, 4);
        path.lineTo(20, 8);
        path.lineTo(9, 19);
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(14, 6), QPointF(18, 10));
        break;
    }
    case Shape::Bin:
        // The bin is a lid across the top, a handle rising from (9, 6) to (10, 3), across to (14,
        // 3) and back down, an open-topped body, and two slats inside.
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawLine(QPointF(9, 6), QPointF(10, 3));
        p.drawLine(QPointF(10, 3), QPointF(14, 3));
        p.drawLine(QPointF(14, 3), QPointF(15, 6));
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 21), QPointF(17, 21), QPointF(18, 6)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
        break;
    case Shape::Magnifier:
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case Shape::House:
        p.drawPolyline(QPolygonF({QPointF(3, 12), QPointF(12, 4), QPointF(21, 12)}));
        p.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(6, 20), QPointF(18, 20), QPointF(18, 10)}));
        p.drawRect(QRectF(10, 14, 4, 6));
        break;
    case Shape::Gear:
        p.drawEllipse(QPointF(12, 12), 3, 3);
        p.drawEllipse(QPointF(12, 12), 7, 7);
        // There are eight teeth, one every 45 degrees. Each one is a radial stub from radius 7 to
        // 10, drawn after rotating about the centre; save and restore undo each rotation.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, -7), QPointF(0, -10));
            p.restore();
        }
        break;
    case Shape::Chart:
        p.drawLine(QPointF(4, 20), QPointF(20, 20));
        p.drawLine(QPointF(7, 20), QPointF(7, 12));
        p.drawLine(QPointF(12, 20), QPointF(12, 6));
        p.drawLine(QPointF(17, 20), QPointF(17, 14));
        break;
    case Shape::Moon: {
        QPainterPath moon;
        moon.addEllipse(QPointF(12, 12), 8, 8);
        QPainterPath bite;
        bite.addEllipse(QPointF(16, 9), 7, 7);
        // The crescent is the circle minus a second circle offset up and to the right, and only
        // the outline of what remains is stroked.
        p.drawPath(moon.subtracted(bite));
        break;
    }
    case Shape::Contrast: {
        p.drawEllipse(QPointF(12, 12), 8, 8);
        QPainterPath half;
        half.moveTo(12, 4);
        // Starting at 90 degrees and sweeping 180 counter-clockwise traces the left half of the
        // disc, which is then filled.
        half.arcTo(QRectF(4, 4, 16, 16), 90, 180);
        half.closeSubpath();
        p.fillPath(half, color);
        break;
    }
    case Shape::Download:
        p.drawLine(QPointF(12, 3), QPointF(12, 15));
        p.drawPolyline(QPolygonF({QPointF(7, 10), QPointF(12, 15), QPointF(17, 10)}));
        p.drawPolyline(QPolygonF({QPointF(4, 16), QPointF(4, 20), QPointF(20, 20), QPointF(20, 16)}));
        break;
    case Shape::Upload: // Download's arrow, pointing into the tray's opening: data coming in
        p.drawLine(QPointF(12, 15), QPointF(12, 3));
        p.drawPolyline(QPolygonF({QPointF(7, 8), QPointF(12, 3), QPointF(17, 8)}));
        p.drawPolyline(QPolygonF({QPointF(4, 16), QPointF(4, 20), QPointF(20, 20), QPointF(20, 16)}));
        break;
    case Shape::PersonRemove:
        p.drawEllipse(QPointF(9, 8), 4, 4);
        // The span is in sixteenths of a degree, so 0 to 180 draws the upper half of the ellipse
        // as shoulders under the head.
        p.drawArc(QRectF(2, 14, 14, 12), 0, 180 * 16);
        p.drawLine(QPointF(16, 10), QPointF(22, 10));
        break;
    case Shape::Shield: {
        QPainterPath path;
        path.moveTo(12, 3);
        path.lineTo(20, 6);
        path.lineTo(20, 12);
        path.quadTo(20, 18, 12, 21);
        path.quadTo(4, 18, 4, 12);
        path.lineTo(4, 6);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case Shape::Info:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        p.drawPoint(QPointF(12, 7.5));
        break;
    case Shape::Mail:
        p.drawRect(QRectF(3, 6, 18, 12));
        p.drawPolyline(QPolygonF({QPointF(3, 6), QPointF(12, 13), QPointF(21, 6)}));
        break;
    case Shape::Globe:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawEllipse(QPointF(12, 12), 4, 9);
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        break;
    case Shape::Money:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        // Two 240-degree arcs, the upper one starting at 30 degrees and the lower at 210, form the
        // S that the vertical stroke crosses.
        p.drawArc(QRectF(8, 7, 8, 5), 30 * 16, 240 * 16);
        p.drawArc(QRectF(8, 12, 8, 5), 210 * 16, 240 * 16);
        break;
    case Shape::History: // a clock face with an arrow turning back: the ledger as it was
        // The negative span runs clockwise from 200 to 270 degrees. That leaves a 70-degree
        // opening at the lower left, where the arc's start, about (4.5, 14.7), meets the
        // arrowhead's tip.
        p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, -290 * 16);
        p.drawPolyline(QPolygonF({QPointF(2.5, 10), QPointF(4.5, 14.5), QPointF(8.5, 12)}));
        // The clock hands run up from the centre and out toward four o'clock.
        p.drawPolyline(QPolygonF({QPointF(12, 8), QPointF(12, 12), QPointF(15, 14)}));
        break;
    }
}

// Draws a button's icon again as its palette or its check changes; owned by the button.
class IconKeeper : public QObject {
    Q_OBJECT
public:
    IconKeeper(QAbstractButton* button, Shape shape, std::optional<colors::Accent> checked)
        : QObject(button)
        , _button(button)
        , _shape(shape)
        , _checked(checked)
    {
        button->installEventFilter(this);
        // toggled passes a bool that draw does not take, which Qt's connect allows.
        connect(button, &QAbstractButton::toggled, this, &IconKeeper::draw);
        draw();
    }

    void draw()
    {
        // The accent shade is used only when one was given and the button is checked; otherwise
        // the icon takes the text colour.
        const bool checked = _checked && _button->isChecked();
        _button->setIcon(make(_shape, checked ? colors::shade(*_checked) : textColour(*_button)));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is installed only on the button, so this fires for the button's own palette
        // change, including one passed down from a theme change.
        if (event->type() == QEvent::PaletteChange)
            draw();
        // Deferring to the base never consumes the event, so the button still receives it.
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton* _button;
    Shape _shape;
    std::optional<colors::Accent> _checked;
};

} // namespace

QColor textColour(const QWidget& widget)
{
    return widget.palette().color(QPalette::Active, QPalette::WindowText);
}

void keepIcon(QAbstractButton* button, Shape shape, std::optional<colors::Accent> checked)
{
    // The keeper is parented to the button, so it lives exactly as long as the button does; no
    // handle is returned.
    new IconKeeper(button, shape, checked);
}

IconLabel::IconLabel(icons::Shape shape, int size, QWidget* parent)
    : QLabel(parent)
    , _shape(shape)
    , _size(size)
{
    setFixedSize(size, size);
    _paint();
}

void IconLabel::changeEvent(QEvent* event)
{
    // Redrawing before the base call means the new pixmap is already set when QLabel handles the
    // change.
    if (event->type() == QEvent::PaletteChange)
        _paint();
    QLabel::changeEvent(event);
}

void IconLabel::_paint()
{
    // QIcon chooses between the 1x and 2x images that make() stored for this size.
    setPixmap(make(_shape, textColour(*this), _size).pixmap(_size));
}

QIcon make(Shape shape, const QColor& color, int size)
{
    // Cards repaint their icons on every scroll step; draw each icon once.
    static QHash<QString, QIcon> cache;
    // The key joins the shape's index, the colour's ARGB value including alpha, and the size. For
    // example, an opaque red Pencil at 24 gives "3/4294901760/24", and two colours that differ
    // only in alpha get separate entries.
    const QString key = QStringLiteral("%1/%2/%3").arg(int(shape)).arg(color.rgba()).arg(size);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QIcon icon;
    // The icon gets pixmaps at 1x and 2x, each tagged with its ratio, so a dense screen gets a
    // sharp icon at the same logical size. A size of 24 gives pixmaps of 24×24 and 48×48 pixels.
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(int(size * ratio), int(size * ratio));
        pixmap.setDevicePixelRatio(ratio);
        // The pixmap is filled transparent first, because a new QPixmap's contents are undefined.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // size/24 maps the grid onto the logical size, and the ratio set on the 2x pixmap doubles
        // it again.
        painter.scale(size / 24.0, size / 24.0);
        draw(painter, shape, color);
        // The painter is ended before the pixmap is copied into the icon, so the copy holds the
        // finished drawing.
        painter.end();
        icon.addPixmap(pixmap);
    }
    cache.insert(key, icon);
    return icon;
}

} // namespace tilvex::icons

#include "icons.moc"
