#include "entry_card_delegate.h"

#include "colors.h"
#include "entry_list_model.h"
#include "icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tilvex {

EntryCardDelegate::Areas EntryCardDelegate::areasFor(QRect itemRect)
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

} // namespace tilvex
