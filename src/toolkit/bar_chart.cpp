/*
 * Draws grouped bars scaled to the largest drawable value, with one current group that the
 * keyboard and the mouse move. Painting, hit-testing and the accessible children all take their
 * geometry from _plotArea and groupRect, so they follow the widget's size together. The first
 * chart made installs a factory that gives each chart an interface whose children are group
 * interfaces, registered with Qt on first use and kept by index. Moving the current group while
 * focused posts a Focus event on that child.
 */
#include "bar_chart.h"

#include "painted_item_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace tilvex {

namespace {

constexpr qreal Margin = 8;
constexpr qreal BarGap = 2;       // between the bars of one group
// A group 100 px wide lays its bars in its middle 70 px.
constexpr qreal GroupShare = 0.7; // of a group's stretch, what its bars take

// One group as a child of the chart: named by its spoken text, focused while
// it is current and the chart has the focus. It stands for a group number.
class BarGroupAccessible final : public PaintedItemAccessible {
public:
    BarGroupAccessible(BarChart* chart, int group)
        : PaintedItemAccessible(chart)
        , _group(group)
    {
    }

    // Interfaces made for a longer list are kept, so an index past the chart's current groups
    // reads as invalid instead of indexing out of range.
    bool isValid() const override { return chart() && _group < chart()->groups().size(); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? chart()->groups()[_group].spoken : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect shown = chart()->groupRect(_group).toAlignedRect();
        // Assistive technologies ask in screen coordinates, so only the top-left is mapped and the
        // size is kept.
        return QRect(chart()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        // Focused needs the chart's own focus as well; selected follows the current group alone.
        state.focused = chart()->hasFocus() && chart()->currentGroup() == _group;
        state.selectable = true;
        state.selected = chart()->currentGroup() == _group;
        return state;
    }

    int group() const { return _group; }

private:
    BarChart* chart() const { return static_cast<BarChart*>(owner()); }

    int _group;
};

// The chart, whose children are its groups. Qt keeps one per chart while the
// chart lives; the groups' interfaces are made on first use and go with it.
class BarChartAccessible final : public QAccessibleWidget {
public:
    explicit BarChartAccessible(BarChart* chart)
        : QAccessibleWidget(chart, QAccessible::Chart)
    {
    }
    Q_DISABLE_COPY_MOVE(BarChartAccessible)

    ~BarChartAccessible() override
    {
        // Each registered id stays in Qt's cache until deleted here, with the chart's interface.
        for (const QAccessible::Id id : std::as_const(_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(chart()->groups().size()); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Interfaces are made for every index up to the one asked for, so _children stays indexed
        // by group: asking first for child 3 registers groups 0 to 3.
        while (_children.size() <= index) {
            auto* made = new BarGroupAccessible(chart(), int(_children.size()));
            _children.append(QAccessible::registerAccessibleInterface(made));
        }
        return QAccessible::accessibleInterface(_children[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* group = dynamic_cast<const BarGroupAccessible*>(child);
        // Only a valid group interface whose parent is this chart gives its index; any other
        // interface gets -1.
        return group && group->isValid() && child->parent() == this ? group->group() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt passes screen coordinates; the group stretches are in widget coordinates.
        const QPointF at = chart()->mapFromGlobal(QPoint(x, y));
        for (int group = 0; group < childCount(); ++group)
            if (chart()->groupRect(group).contains(at))
                return child(group);
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        // Without groups currentGroup() is -1, which child() answers with null.
        return chart()->hasFocus() ? child(chart()->currentGroup()) : nullptr;
    }

private:
    BarChart* chart() const { return static_cast<BarChart*>(widget()); }

    mutable QList<QAccessible::Id> _children; // group → id in Qt's accessibility cache
};

QAccessibleInterface* barChartFactory(const QString&, QObject* object)
{
    if (auto* chart = qobject_cast<BarChart*>(object))
        return new BarChartAccessible(chart);
    return nullptr;
}

bool draws(double value)
{
    // NaN, infinities, zero and negatives draw no bar and do not count toward the largest value.
    return std::isfinite(value) && value > 0;
}

} // namespace

BarChart::BarChart(QWidget* parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&barChartFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void BarChart::setSeriesColors(const QList<QColor>& colors)
{
    _colors = colors;
    update();
}

void BarChart::setGroups(const QList<Group>& groups)
{
    _groups = groups;
    // Clamping keeps the index in range. For example, current 5 with a new list of 3 gives 2, an
    // empty list gives -1, and -1 with any groups gives 0.
    const int current = _groups.isEmpty() ? -1 : std::clamp(_current, 0, int(_groups.size()) - 1);
    if (current != _current) {
        _current = current;
        emit currentGroupChanged(_current);
    }
    update();
    // The texts of the groups, the current one's too, may have changed.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    // The event names the current child only when there is one.
    if (_current >= 0)
        changed.setChild(_current);
    QAccessible::updateAccessibility(&changed);
}

void BarChart::setCurrentGroup(int group)
{
    if (group < 0 || group >= _groups.size() || group == _current)
        return;
    _current = group;
    update();
    emit currentGroupChanged(_current);
    _announceCurrent();
}

void BarChart::_announceCurrent()
{
    // Only a focused chart with a current group reports it, so a screen reader is not sent to a
    // group it is not on.
    if (!hasFocus() || _current < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(_current);
    QAccessible::updateAccessibility(&focus);
}

QRectF BarChart::_plotArea() const
{
    // Room for one line of labels plus 4 px is reserved under the plot.
    const qreal labels = QFontMetricsF(font()).height() + 4;
    return QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin - labels);
}

double BarChart::_largest() const
{
    double largest = 0;
    for (const Group& group : _groups)
        for (const double value : group.values)
            if (draws(value))
                largest = std::max(largest, value);
    return largest;
}

QRectF BarChart::groupRect(int group) const
{
    if (group < 0 || group >= _groups.size())
        return {};
    const QRectF plot = _plotArea();
    const qreal width = plot.width() / qreal(_groups.size());
    // The width divides the plot evenly. With a plot 464 px wide and 4 groups, each stretch is 116
    // px. The height runs from the top margin to the bottom margin, so it covers the label as well
    // as the bars.
    return QRectF(plot.left() + width * group, Margin, width, height() - 2 * Margin);
}

QRectF BarChart::barRect(int group, int series) const
{
    if (group < 0 || group >= _groups.size() || series < 0 || series >= _groups[group].values.size())
        return {};
    const double value = _groups[group].values[series];
    const double largest = _largest();
    if (!draws(value) || largest <= 0)
        return {};
    const QRectF plot = _plotArea();
    const QRectF stretch = groupRect(group);
    const qsizetype bars = _groups[group].values.size();
    const qreal barsWidth = stretch.width() * GroupShare;
    // With a 100 px stretch and 3 bars: 70 px for bars, (70 − 2·2)/3 = 22 px each, the first
    // starting 15 px in and each next one 24 px further. The width is at least 1 px when the bars
    // are many.
    const qreal barWidth = std::max<qreal>(1, (barsWidth - BarGap * qreal(bars - 1)) / qreal(bars));
    const qreal left = stretch.left() + (stretch.width() - barsWidth) / 2 + series * (barWidth + BarGap);
    // At least a pixel high, so that a small value still shows.
    const qreal barHeight = std::max<qreal>(1, plot.height() * (value / largest));
    return QRectF(left, plot.bottom() - barHeight, barWidth, barHeight);
}

QSize BarChart::sizeHint() const
{
    return {480, 240};
}

QSize BarChart::minimumSizeHint() const
{
    return {240, 160};
}

void BarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF plot = _plotArea();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.setPen(palette().color(QPalette::WindowText));
    for (int group = 0; group < _groups.size(); ++group) {
        const QRectF stretch = groupRect(group);
        const QRectF label(stretch.left(), plot.bottom() + 2, stretch.width(), height() - plot.bottom() - 2);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, _groups[group].label);
        for (int series = 0; series < _groups[group].values.size(); ++series) {
            const QRectF bar = barRect(group, series);
            if (!bar.isEmpty())
                painter.fillRect(bar, series < _colors.size() ? _colors[series] : palette().color(QPalette::Text));
        }
    }
    // With the focus, the current group shows where it is.
    if (hasFocus() && _current >= 0) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = groupRect(_current).toAlignedRect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void BarChart::keyPressEvent(QKeyEvent* event)
{
    if (_groups.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With groups present, _current is never -1, since setGroups clamps it to 0 or more.
    const int last = int(_groups.size()) - 1;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Left:
        // In a right-to-left layout Left and Right swap, so the move matches the screen; Up and
        // Down always go to the previous and the next group.
        setCurrentGroup(std::clamp(_current + (rightToLeft ? 1 : -1), 0, last));
        break;
    case Qt::Key_Right:
        setCurrentGroup(std::clamp(_current + (rightToLeft ? -1 : 1), 0, last));
        break;
    case Qt::Key_Up:
        setCurrentGroup(std::max(_current - 1, 0));
        break;
    case Qt::Key_Down:
        setCurrentGroup(std::min(_current + 1, last));
        break;
    case Qt::Key_Home:
        setCurrentGroup(0);
        break;
    case Qt::Key_End:
        setCurrentGroup(last);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // At either end the clamped index equals the current one, which setCurrentGroup ignores, yet
    // the key is still accepted.
    event->accept();
}

void BarChart::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event); // also draws the focus
    // Entering the chart reports its current group, so the screen reader speaks where the focus
    // landed.
    _announceCurrent();
}

void BarChart::mousePressEvent(QMouseEvent* event)
{
    for (int group = 0; group < _groups.size(); ++group)
        if (groupRect(group).contains(event->position()))
            setCurrentGroup(group);
    QWidget::mousePressEvent(event);
}

} // namespace tilvex
