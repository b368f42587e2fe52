/*
 * Turns the entry list into a UniformListView drawn by an EntryCardDelegate, which starts with
 * card-height rows. Enter, F2, Delete, double clicks and the context menu are all forwarded as the
 * delegate's editRequested, duplicateRequested or deleteRequested signals, so one receiver handles
 * both keyboard and pointer requests. In the register layout a header widget sits in a top
 * viewport margin, with captions over the delegate's columns. Accessible row interfaces are cached
 * by row number and dropped whenever rows change, go or the view is destroyed.
 */
#include "entry_list.h"

#include "entry_card_delegate.h"
#include "entry_list_accessible.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>

namespace tilvex {

// Milestones of the start, for measuring it: QT_LOGGING_RULES="tilvex.startup.info=true".
Q_LOGGING_CATEGORY(startup, "tilvex.startup", QtWarningMsg)

const QString EntryListView::EditAction = QStringLiteral("Edit");
const QString EntryListView::DeleteAction = QStringLiteral("Delete");

void EntryListView::paintEvent(QPaintEvent* event)
{
    UniformListView::paintEvent(event);
    // The flag is static, so every EntryListView shares it: the milestone is logged once per
    // process, the first time any list paints while its model has rows.
    static bool painted = false;
    if (!painted && model() && model()->rowCount() > 0) {
        painted = true;
        qCInfo(startup) << "first entries painted";
    }
}

EntryListView::EntryListView(QWidget* parent)
    : UniformListView(EntryCardDelegate::CardHeight, parent)
    , _delegate(new EntryCardDelegate(this))
    , _header(new QWidget(this))
    , _emptyNote(new QLabel(viewport()))
{
    _emptyNote->setObjectName(QStringLiteral("emptyNote"));
    _emptyNote->setAlignment(Qt::AlignCenter);
    _emptyNote->setWordWrap(true);
    _emptyNote->setForegroundRole(QPalette::PlaceholderText);
    _emptyNote->hide();
    _header->setObjectName(QStringLiteral("entryHeader"));
    // The captions are made in the order _placeHeader pairs them with columns: date, title,
    // amount, balance.
    for (const QString& caption : {tr("Date"), tr("Notes"), tr("Amount"), tr("Balance")}) {
        auto* label = new QLabel(caption, _header);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setForegroundRole(QPalette::PlaceholderText);
    }
    _header->hide();
    installEntryListAccessibility();
    setItemDelegate(_delegate);
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(tr("Entries"));
    // The pencil and the bin are painted, not widgets: tell a screen reader user the keys that do their work.
    _showEmptyNote();
    viewport()->setAutoFillBackground(false);
}

EntryListView::~EntryListView()
{
    // The cached interfaces stand for this view's rows, so they are removed from Qt's cache before
    // the view goes.
    _forgetAccessibleRows();
}

void EntryListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    // Without a current entry these keys fall through to the base view, e.g. for navigation.
    if (current.isValid()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            emit _delegate->editRequested(current);
            return;
        case Qt::Key_Delete:
            emit _delegate->deleteRequested(current);
            return;
        default:
            break;
        }
    }
    UniformListView::keyPressEvent(event);
}

void EntryListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Anywhere on an entry but its pencil and bin, whose first click already did their work.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid()) {
        const EntryCardDelegate::Areas a = _delegate->areas(visualRect(at));
        const QPoint point = event->position().toPoint();
        // A double click in the gap outside the card, or on the pencil or bin, goes to the base
        // view instead.
        if (a.card.contains(point) && !a.pencil.contains(point) && !a.bin.contains(point)) {
            setCurrentIndex(at);
            emit _delegate->editRequested(at);
            return;
        }
    }
    UniformListView::mouseDoubleClickEvent(event);
}

void EntryListView::setEntryLayout(Layout layout)
{
    // Same layout: nothing to redo, so margins and the row height stay as they are.
    if (layout == _delegate->layout())
        return;
    _delegate->setLayout(layout);
    const bool lines = layout == Layout::Register;
    _header->setVisible(lines);
    // The top margin reserves room above the rows for the header; the cards use the whole
    // viewport.
    setViewportMargins(0, lines ? _headerHeight() : 0, 0, 0);
    setRowHeight(EntryCardDelegate::heightOf(layout));
    _placeHeader();
}

int EntryListView::_headerHeight() const
{
    QFont bold = font();
    bold.setBold(true);
    // 12 pixels of padding around one line of bold text.
    return QFontMetrics(bold).height() + 12;
}

void EntryListView::resizeEvent(QResizeEvent* event)
{
    UniformListView::resizeEvent(event);
    _placeHeader();
    // The note is inset by 16 pixels on each side of the viewport.
    _emptyNote->setGeometry(viewport()->rect().adjusted(16, 16, -16, -16));
}

void EntryListView::setEmptyText(const QString& text)
{
    _emptyNote->setText(text);
    _showEmptyNote();
}

void EntryListView::_showEmptyNote()
{
    // For example, a note text with 3 rows keeps the note hidden; the same text with 0 rows, or
    // with no model, shows it.
    const bool shown = !_emptyNote->text().isEmpty() && (!model() || model()->rowCount() == 0);
    _emptyNote->setVisible(shown);
    // A screen reader hears the note with the list, whose children are only its entries.
    setAccessibleDescription(shown ? _emptyNote->text()
                                   : tr("Enter or F2 edits the current entry; Delete asks to delete it."));
}

void EntryListView::_placeHeader()
{
    if (_delegate->layout() != Layout::Register)
        return;
    const QRect frame = contentsRect();
    const int height = _headerHeight();
    // Placed at the frame's top, inside the margin setViewportMargins reserved, and as wide as the
    // viewport so the columns line up with the rows below.
    _header->setGeometry(frame.left(), frame.top(), viewport()->width(), height);
    // A rect at the origin gives each column's x offset within the header.
    const EntryCardDelegate::Areas a = _delegate->areas(QRect(0, 0, viewport()->width(), height));
    const QList<QLabel*> labels = _header->findChildren<QLabel*>();
    const QRect columns[] = {a.date, a.title, a.amount, a.balance};
    // Both bounds hold, so a missing label is skipped rather than indexed past the list.
    for (int i = 0; i < 4 && i < labels.size(); ++i) {
        labels[i]->setGeometry(columns[i].left(), 0, columns[i].width(), height);
        // Indices 2 and 3 are Amount and Balance, right-aligned like the numbers beneath them.
        labels[i]->setAlignment((i >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

void EntryListView::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse's entry (a right click reaches here through the viewport, in its
    // coordinates), or the current one for the Menu key.
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    const QModelIndex at = byMouse ? indexAt(event->pos()) : currentIndex();
    if (!at.isValid()) {
        // Ignored, so the event can propagate to the parent when no entry is involved.
        event->ignore();
        return;
    }
    setCurrentIndex(at);
    // A menu opened from the keyboard pops up at the centre of the entry's rectangle.
    const QPoint where = byMouse ? event->globalPos() : viewport()->mapToGlobal(visualRect(at).center());
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A persistent index follows the row as rows move; if the entry is removed while the menu is
    // open, it turns invalid and the command does nothing.
    const QPersistentModelIndex entry(at);
    // Each command asks as the card's own buttons do, while the entry is still listed.
    const auto add = [this, menu, entry](const QString& text, auto request) {
        connect(menu->addAction(text), &QAction::triggered, this, [entry, request] {
            if (entry.isValid())
                request(entry);
        });
    };
    EntryCardDelegate* delegate = _delegate;
    add(tr("Edit"), [delegate](const QModelIndex& index) { emit delegate->editRequested(index); });
    add(tr("Duplicate"), [delegate](const QModelIndex& index) { emit delegate->duplicateRequested(index); });
    menu->addSeparator();
    add(tr("Delete"), [delegate](const QModelIndex& index) { emit delegate->deleteRequested(index); });
    menu->popup(where);
    event->accept();
}

void EntryListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    UniformListView::rowsAboutToBeRemoved(parent, start, end);
    _forgetAccessibleRows(); // before the rows they stand for are gone
}

void EntryListView::rowsChanged()
{
    _forgetAccessibleRows();
    // Row numbers may now point at other entries, so the cached interfaces are dropped and the
    // empty note is re-checked.
    _showEmptyNote();
}

void EntryListView::_forgetAccessibleRows()
{
    for (const QAccessible::Id id : std::as_const(_accessibleRows))
        QAccessible::deleteAccessibleInterface(id);
    _accessibleRows.clear();
}

QAccessibleInterface* EntryListView::accessibleRow(int row)
{
    // A row asked for again reuses its registered interface; otherwise one is made, registered and
    // its id stored under the row.
    if (const auto known = _accessibleRows.constFind(row); known != _accessibleRows.cend())
        return QAccessible::accessibleInterface(*known);
    QAccessibleInterface* made = newEntryRowAccessible(this, row);
    _accessibleRows.insert(row, QAccessible::registerAccessibleInterface(made));
    return made;
}

} // namespace tilvex
