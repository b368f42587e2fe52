#include "home_arrangement.h"

#include <QBoxLayout>
#include <QLabel>

namespace tilvex {

namespace {

// Takes every item out of `layout`; the widgets stay where they are, parented as before.
void empty(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0))
        delete item;
}

} // namespace

HomeArrangement::HomeArrangement(const Pieces& pieces, QBoxLayout* above, QBoxLayout* body)
    : _pieces(pieces)
    , _spacing(body->spacing())
    , _titleLine(new QHBoxLayout())
    , _topLine(new QHBoxLayout())
    , _bands(new QBoxLayout(QBoxLayout::TopToBottom))
{
    above->addLayout(_titleLine);
    body->addLayout(_topLine);
    body->addWidget(pieces.search);
    body->addLayout(_bands);
    _place();
}

void HomeArrangement::arrange(bool wide)
{
    if (wide == _wide)
        return;
    _wide = wide;
    _place();
}

void HomeArrangement::_place()
{
    empty(_titleLine);
    empty(_topLine);
    empty(_bands);
    QLabel* title = _pieces.title;
    if (_wide) {
        title->setContentsMargins(0, 0, 8, 0);
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        _topLine->addWidget(title);
        _topLine->addWidget(_pieces.controls);
        _topLine->addSpacing(12);
        _topLine->addWidget(_pieces.strip, 1);
        _bands->setDirection(QBoxLayout::LeftToRight);
        _bands->setSpacing(12);
        _bands->addWidget(_pieces.totals, 1);
        _bands->addWidget(_pieces.datePeriod);
    } else {
        title->setContentsMargins(0, 12, 0, 12);
        title->setAlignment(Qt::AlignCenter);
        _titleLine->addWidget(title);
        _topLine->addStretch(1);
        _topLine->addWidget(_pieces.controls);
        _topLine->addStretch(1);
        _bands->setDirection(QBoxLayout::TopToBottom);
        _bands->setSpacing(_spacing);
        _bands->addWidget(_pieces.strip);
        _bands->addWidget(_pieces.datePeriod);
        _bands->addWidget(_pieces.totals);
    }
}

} // namespace tilvex
