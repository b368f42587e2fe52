#include "entry_list.h"

#include "colors.h"
#include "icons.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace tilvex {

EntryCardDelegate::Areas EntryCardDelegate::areasFor(const QRect& itemRect)
{
    Areas a;
    a.card = itemRect.adjusted(8, 4, -8, -4);
    const int midY = a.card.center().y();
    a.badge = QRect(a.card.left() + 12, midY - 20, 40, 40);
    a.bin = QRect(a.card.right() - 44, midY - 18, 36, 36);
    a.pencil = QRect(a.bin.left() - 40, midY - 18, 36, 36);
    a.amount = QRect(a.pencil.left() - 128, a.card.top(), 120, a.card.height());
    const int textLeft = a.badge.right() + 14;
    const int textWidth = std::max(0, a.amount.left() - 8 - textLeft);
    a.title = QRect(textLeft, a.card.top() + 12, textWidth, 24);
    a.date = QRect(textLeft, a.title.bottom() + 2, textWidth, 20);
    return a;
}

QSize EntryCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Cards take the view's width; only their height is their own.
    return QSize(1, CardHeight);
}

void EntryCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Areas a = areasFor(option.rect);
    const QPalette& palette = option.palette;
    const bool cashIn = index.data(EntryListModel::IsCashInRole).toBool();
    const QColor accent = cashIn ? colors::Green : colors::Red;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(a.card, 8, 8);
    painter->fillPath(card, palette.color(QPalette::Base));
    const bool current = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    painter->setPen(QPen(current ? palette.color(QPalette::Highlight) : palette.color(QPalette::Mid), current ? 2 : 1));
    painter->drawPath(card);

    painter->setPen(Qt::NoPen);
    painter->setBrush(accent);
    painter->drawEllipse(a.badge);
    icons::make(cashIn ? icons::Shape::ArrowDown : icons::Shape::ArrowUp, colors::White, 24)
        .paint(painter, a.badge.adjusted(8, 8, -8, -8));

    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(palette.color(QPalette::Text));
    const QString notes = index.data(EntryListModel::NotesRole).toString();
    painter->drawText(a.title, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(bold).elidedText(notes, Qt::ElideRight, a.title.width()));
    painter->setFont(option.font);
    painter->setPen(palette.color(QPalette::PlaceholderText));
    painter->drawText(a.date, Qt::AlignLeft | Qt::AlignVCenter, index.data(EntryListModel::DateRole).toString());

    painter->setFont(bold);
    painter->setPen(accent);
    const QString amount = index.data(EntryListModel::AmountTextRole).toString();
    painter->drawText(a.amount, Qt::AlignRight | Qt::AlignVCenter,
                      QFontMetrics(bold).elidedText(amount, Qt::ElideLeft, a.amount.width()));

    icons::make(icons::Shape::Pencil, colors::Blue, 22).paint(painter, a.pencil.adjusted(7, 7, -7, -7));
    icons::make(icons::Shape::Bin, colors::Red, 22).paint(painter, a.bin.adjusted(7, 7, -7, -7));
    painter->restore();
}

bool EntryCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const Areas a = areasFor(option.rect);
    const QPoint at = mouse->position().toPoint();
    if (a.bin.contains(at))
        emit deleteRequested(index);
    else if (a.card.contains(at)) // the pencil and the rest of the card both edit
        emit editRequested(index);
    else
        return false;
    return true;
}

namespace {

constexpr int RowHeight = EntryCardDelegate::CardHeight;

// One card as a list item: named by the entry, selectable, focusable, with the
// pencil's and the bin's work as actions. It stands for a row number, so the
// view drops it when rows move.
class EntryRowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    EntryRowAccessible(EntryListView* view, int row)
        : _view(view)
        , _row(row)
    {
    }

    bool isValid() const override { return _view && _view->model() && _row < _view->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _view ? _view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? index().data(Qt::AccessibleTextRole).toString() : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect shown = _view->visualRect(index()) & _view->viewport()->rect();
        return shown.isEmpty() ? QRect() : QRect(_view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QModelIndex at = index();
        state.selectable = true;
        state.focusable = true;
        state.selected = _view->selectionModel() && _view->selectionModel()->isSelected(at);
        state.focused = _view->hasFocus() && _view->currentIndex() == at;
        state.disabled = !_view->isEnabled();
        state.offscreen = !_view->visualRect(at).intersects(_view->viewport()->rect());
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // Nothing while the list is inert (a dialog is open over it), as for the mouse.
    QStringList actionNames() const override
    {
        if (!isValid() || !_view->isEnabled())
            return {};
        return {EntryListView::EditAction, EntryListView::DeleteAction, setFocusAction()};
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == EntryListView::EditAction)
            return {QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)};
        if (actionName == EntryListView::DeleteAction)
            return {QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)};
        return {};
    }

    void doAction(const QString& actionName) override
    {
        if (!actionNames().contains(actionName))
            return;
        const QModelIndex at = index();
        if (actionName == EntryListView::EditAction) {
            emit _view->cardDelegate()->editRequested(at);
        } else if (actionName == EntryListView::DeleteAction) {
            emit _view->cardDelegate()->deleteRequested(at);
        } else {
            _view->setFocus(Qt::OtherFocusReason);
            _view->setCurrentIndex(at);
        }
    }

    int row() const { return _row; }

private:
    QModelIndex index() const { return _view->model()->index(_row, 0); }

    QPointer<EntryListView> _view;
    int _row;
};

// The list whose children are its cards.
class EntryListAccessible final : public QAccessibleWidget {
public:
    explicit EntryListAccessible(EntryListView* view)
        : QAccessibleWidget(view, QAccessible::List)
    {
    }

    int childCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }

    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount() ? view()->accessibleRow(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* row = dynamic_cast<const EntryRowAccessible*>(child);
        return row && row->parent() == this ? row->row() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? child(at.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    EntryListView* view() const { return static_cast<EntryListView*>(widget()); }
};

QAccessibleInterface* entryListFactory(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<EntryListView*>(object))
        return new EntryListAccessible(view);
    return nullptr;
}

} // namespace

const QString EntryListView::EditAction = QStringLiteral("Edit");
const QString EntryListView::DeleteAction = QStringLiteral("Delete");

EntryListView::EntryListView(QWidget* parent)
    : QAbstractItemView(parent)
    , _delegate(new EntryCardDelegate(this))
{
    static const bool accessible = [] {
        QAccessible::installFactory(&entryListFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setItemDelegate(_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(QStringLiteral("Entries"));
    // The pencil and the bin are painted, not widgets: tell a screen reader user the keys that do their work.
    setAccessibleDescription(QStringLiteral("Enter edits the current entry; Delete asks to delete it."));
    viewport()->setAutoFillBackground(false);
}

EntryListView::~EntryListView()
{
    _forgetAccessibleRows();
}

void EntryListView::setModel(QAbstractItemModel* model)
{
    disconnect(_rowsRemoved);
    QAbstractItemView::setModel(model);
    if (model)
        _rowsRemoved = connect(model, &QAbstractItemModel::rowsRemoved, this, &EntryListView::_rowsChanged);
    _rowsChanged();
}

int EntryListView::_rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

std::pair<int, int> EntryListView::_visibleRows() const
{
    const int top = verticalOffset();
    return {top / RowHeight, std::min(_rowCount(), (top + viewport()->height() + RowHeight - 1) / RowHeight) - 1};
}

QRect EntryListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model())
        return {};
    return QRect(0, index.row() * RowHeight - verticalOffset(), viewport()->width(), RowHeight);
}

QModelIndex EntryListView::indexAt(const QPoint& point) const
{
    const int y = point.y() + verticalOffset();
    if (!model() || y < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    return model()->index(y / RowHeight, 0, rootIndex()); // invalid below the last row
}

void EntryListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int top = index.row() * RowHeight;
    const int height = viewport()->height();
    int value = verticalOffset();
    switch (hint) {
    case PositionAtTop:
        value = top;
        break;
    case PositionAtBottom:
        value = top + RowHeight - height;
        break;
    case PositionAtCenter:
        value = top - (height - RowHeight) / 2;
        break;
    case EnsureVisible:
        if (top < value)
            value = top;
        else if (top + RowHeight > value + height)
            value = top + RowHeight - height;
        break;
    }
    verticalScrollBar()->setValue(value);
}

QModelIndex EntryListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = _rowCount();
    if (rows == 0)
        return {};
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    const int page = std::max(1, viewport()->height() / RowHeight);
    int row = std::max(current, 0);
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row = current - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = current + 1;
        break;
    case MovePageUp:
        row = current - page;
        break;
    case MovePageDown:
        row = current + page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

int EntryListView::horizontalOffset() const
{
    return 0;
}

int EntryListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool EntryListView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void EntryListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int rows = _rowCount();
    const QRect area = rect.normalized();
    const int offset = verticalOffset();
    const int first = std::max(0, (area.top() + offset) / RowHeight);
    const int last = std::min(rows - 1, (area.bottom() + offset) / RowHeight);
    if (first > last || area.bottom() + offset < 0) {
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    const QItemSelection touched(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex()));
    selectionModel()->select(touched, command);
}

QRegion EntryListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const QRect rows(0, range.top() * RowHeight - verticalOffset(), viewport()->width(),
                         range.height() * RowHeight);
        region += rows & viewport()->rect();
    }
    return region;
}

void EntryListView::updateGeometries()
{
    const qint64 height = qint64(_rowCount()) * RowHeight;
    const int viewportHeight = viewport()->height();
    verticalScrollBar()->setSingleStep(RowHeight / 4);
    verticalScrollBar()->setPageStep(viewportHeight);
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - viewportHeight, 0, INT_MAX)));
    QAbstractItemView::updateGeometries();
}

void EntryListView::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
}

void EntryListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State base = option.state;
    const QModelIndex current = currentIndex();
    const auto [first, last] = _visibleRows();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        if (!event->region().intersects(option.rect))
            continue;
        option.state = base;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            option.state |= QStyle::State_HasFocus;
        _delegate->paint(&painter, option, index);
    }
}

void EntryListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit _delegate->editRequested(current);
            return;
        case Qt::Key_Delete:
            emit _delegate->deleteRequested(current);
            return;
        default:
            break;
        }
    }
    QAbstractItemView::keyPressEvent(event);
}

void EntryListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    _announceCurrent();
}

void EntryListView::focusInEvent(QFocusEvent* event)
{
    const bool hadCurrent = currentIndex().isValid();
    QAbstractItemView::focusInEvent(event);
    if (hadCurrent) // otherwise the card it just made current has been announced
        _announceCurrent();
}

void EntryListView::_announceCurrent()
{
    const QModelIndex current = currentIndex();
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
}

void EntryListView::reset()
{
    QAbstractItemView::reset();
    _rowsChanged();
}

void EntryListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    _rowsChanged();
}

void EntryListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    _forgetAccessibleRows(); // before the rows they stand for are gone
}

void EntryListView::_rowsChanged()
{
    _forgetAccessibleRows();
    updateGeometries();
    viewport()->update();
}

void EntryListView::_forgetAccessibleRows()
{
    for (const QAccessible::Id id : std::as_const(_accessibleRows))
        QAccessible::deleteAccessibleInterface(id);
    _accessibleRows.clear();
}

QAccessibleInterface* EntryListView::accessibleRow(int row)
{
    if (const auto known = _accessibleRows.constFind(row); known != _accessibleRows.cend())
        return QAccessible::accessibleInterface(*known);
    auto* made = new EntryRowAccessible(this, row);
    _accessibleRows.insert(row, QAccessible::registerAccessibleInterface(made));
    return made;
}

} // namespace tilvex
