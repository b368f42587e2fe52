/*
 * Draws each ledger entry in the list as a card or as a one-line register row, and maps tooltips
 * and clicks onto the same rectangles. areasFor computes each part's rectangle from the item
 * rectangle and the layout; paint, helpEvent and editorEvent all take their rectangles from
 * areas(option.rect), so hit-testing uses the same geometry as drawing. Texts and the cash-in flag
 * come from EntryListModel roles. A left click released on the pencil or bin emits editRequested
 * or deleteRequested; any other click is left to the view.
 */
#include "entry_card_delegate.h"

#include "colors.h"
#include "entry_list_model.h"
#include "icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace tilvex {

namespace {

// The register's fixed columns, in pixels at scale 1: a timestamp text ("Wed, 30 Sep 2025
// 12:00 PM"), an amount and a balance fit whole at the default font; the notes take what is left.
constexpr int DateColumn = 210;
// Used for both the amount and the balance column.
constexpr int AmountColumn = 110;
// A line's buttons: the pencil and the bin.
constexpr int LineButton = 28;

} // namespace

// Register example: a 1000-px item at x 0 gives a card from 4 to 995, bin at 963, pencil at 931,
// balance at 813, amount at 695, badge 12 to 31, date 48 to 257, and notes from 274, 405 px wide.
EntryCardDelegate::Areas EntryCardDelegate::areasFor(QRect itemRect, Layout layout)
{
    Areas a;
    if (layout == Layout::Register) {
        a.card = itemRect.adjusted(4, 1, -4, -1);
        const int midY = a.card.center().y();
        a.badge = QRect(a.card.left() + 8, midY - 10, 20, 20);
        const int buttonTop = midY - LineButton / 2 + 1;
        a.bin = QRect(a.card.right() - LineButton - 4, buttonTop, LineButton, LineButton);
        a.pencil = QRect(a.bin.left() - LineButton - 4, buttonTop, LineButton, LineButton);
        a.balance = QRect(a.pencil.left() - 8 - AmountColumn, a.card.top(), AmountColumn, a.card.height());
        a.amount = a.balance.translated(-AmountColumn - 8, 0);
        a.date = QRect(a.badge.right() + 17, a.card.top(), DateColumn, a.card.height());
        const int notesLeft = a.date.right() + 17;
        // On a narrow view the notes would run past the amount column; their width is clamped to
        // zero instead of going negative.
        a.title = QRect(notesLeft, a.card.top(), std::max(0, a.amount.left() - 16 - notesLeft), a.card.height());
        return a;
    }
    // Cards: notes above the date on the left, amount above the balance on the right, and both
    // texts share one width.
    a.card = itemRect.adjusted(8, 4, -8, -4);
    const int midY = a.card.center().y();
    a.badge = QRect(a.card.left() + 12, midY - 20, 40, 40);
    a.bin = QRect(a.card.right() - 44, midY - 18, 36, 36);
    a.pencil = QRect(a.bin.left() - 40, midY - 18, 36, 36);
    const int textLeft = a.badge.right() + 14;
    // 136 is the 120-px amount column plus 8 px on each side, so the text ends 8 px before the
    // amount begins.
    const int textWidth = std::max(0, a.pencil.left() - 136 - textLeft);
    a.title = QRect(textLeft, a.card.top() + 12, textWidth, 24);
    a.date = QRect(textLeft, a.title.bottom() + 2, textWidth, 20);
    a.amount = QRect(a.pencil.left() - 128, a.title.top(), 120, a.title.height());
    a.balance = QRect(a.amount.left(), a.date.top(), a.amount.width(), a.date.height());
    return a;
}

QColor EntryCardDelegate::fillOf(const QStyleOptionViewItem& option)
{
    const QPalette& palette = option.palette;
    // An unselected entry is filled with the palette's plain Base colour.
    if (!(option.state & QStyle::State_Selected))
        return palette.color(QPalette::Base);
    // A light tint of the highlight, under which the green and red amounts and the text keep their contrast.
    return colors::selectionFill(palette.color(QPalette::Base), palette.color(QPalette::Highlight),
                                 colors::shades().highContrast);
}

QSize EntryCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Entries take the view's width; only their height is their own.
    return QSize(1, heightOf(_layout));
}

void EntryCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool line = _layout == Layout::Register;
    const Areas a = areas(option.rect);
    const QPalette& palette = option.palette;
    const bool cashIn = index.data(EntryListModel::IsCashInRole).toBool();
    const QColor accent = colors::shade(cashIn ? colors::Accent::Green : colors::Accent::Red);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(a.card, line ? 4 : 8, line ? 4 : 8);
    painter->fillPath(card, fillOf(option));
    // Selected or focused entries get a 2-px outline in the highlight colour, others a 1-px
    // outline in Mid.
    const bool framed = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    painter->setPen(QPen(framed ? palette.color(QPalette::Highlight) : palette.color(QPalette::Mid), framed ? 2 : 1));
    painter->drawPath(card);

    painter->setPen(Qt::NoPen);
    painter->setBrush(accent);
    painter->drawEllipse(a.badge);
    // The inset sizes the arrow to the badge: 20 - 8 = 12 px in a register row, 40 - 16 = 24 px on
    // a card.
    const int arrowInset = line ? 4 : 8;
    icons::make(cashIn ? icons::Shape::ArrowDown : icons::Shape::ArrowUp, colors::shades().onShade, 24)
        .paint(painter, a.badge.adjusted(arrowInset, arrowInset, -arrowInset, -arrowInset));

    QFont bold = option.font;
    bold.setBold(true);
    const QString notes = index.data(EntryListModel::NotesRole).toString();
    const QString date = index.data(EntryListModel::DateRole).toString();
    // Notes are plain in a register row and bold on a card; helpEvent measures them with the same
    // choice.
    painter->setFont(line ? option.font : bold);
    painter->setPen(palette.color(QPalette::Text));
    painter->drawText(a.title, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(notes, Qt::ElideRight, a.title.width()));
    painter->setFont(option.font);
    // On a card the date is secondary, in the placeholder colour; in a register row it reads as
    // ordinary text.
    painter->setPen(palette.color(line ? QPalette::Text : QPalette::PlaceholderText));
    painter->drawText(a.date, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(date, Qt::ElideRight, a.date.width()));

    painter->setFont(bold);
    painter->setPen(accent);
    const QString amount = index.data(EntryListModel::AmountTextRole).toString();
    painter->drawText(a.amount, Qt::AlignRight | Qt::AlignVCenter,
                      QFontMetrics(bold).elidedText(amount, Qt::ElideLeft, a.amount.width()));
    painter->setFont(option.font);
    painter->setPen(palette.color(line ? QPalette::Text : QPalette::PlaceholderText));
    const QString balance = index.data(EntryListModel::BalanceTextRole).toString();
    painter->drawText(a.balance, Qt::AlignRight | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(balance, Qt::ElideLeft, a.balance.width()));

    const int iconInset = line ? 4 : 7;
    icons::make(icons::Shape::Pencil, colors::shades().blue, 22)
        .paint(painter, a.pencil.adjusted(iconInset, iconInset, -iconInset, -iconInset));
    icons::make(icons::Shape::Bin, colors::shades().red, 22)
        .paint(painter, a.bin.adjusted(iconInset, iconInset, -iconInset, -iconInset));
    painter->restore();
}

bool EntryCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const Areas a = areas(option.rect);
    const QPoint at = event->pos();
    QString tip;
    if (a.pencil.contains(at)) {
        // The key is written in the platform's own notation.
        tip = tr("Edit (%1)").arg(QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText));
    } else if (a.bin.contains(at)) {
        tip = tr("Delete (%1)").arg(QKeySequence(QKeySequence::Delete).toString(QKeySequence::NativeText));
    } else if (a.title.contains(at)) {
        // Whole notes where the line cuts them.
        const QString notes = index.data(EntryListModel::NotesRole).toString();
        QFont font = option.font;
        font.setBold(_layout == Layout::Cards);
        // A tip appears only when the notes are wider than their area, which is when paint elided
        // them.
        if (QFontMetrics(font).horizontalAdvance(notes) > a.title.width())
            tip = notes;
    }
    // Returning true after hiding means an empty spot removes an earlier tip and the view adds
    // none of its own.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Passing the card's rectangle makes the tip disappear once the pointer leaves the entry.
    QToolTip::showText(event->globalPos(), tip, view->viewport(), a.card);
    return true;
}

bool EntryCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    // Presses are left to the view, so an entry is still selected on a press; only a release on a
    // button acts.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const Areas a = areas(option.rect);
    const QPoint at = mouse->position().toPoint();
    if (a.bin.contains(at))
        emit deleteRequested(index);
    else if (a.pencil.contains(at))
        emit editRequested(index);
    else
        return false; // the rest of the entry: the view selects it, and edits it on a double click
    // The release on a button is consumed here, so the view does not also handle it.
    return true;
}

} // namespace tilvex
