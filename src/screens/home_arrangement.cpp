#include "home_arrangement.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace tilvex {

namespace {

// Between the profile controls and the period strip on the top line, in pixels.
constexpr int LineGap = 12;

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

void HomeArrangement::arrange(bool wide, int width)
{
    const bool titleJoins = wide && width >= _lineWidth();
    if (wide == _wide && titleJoins == _titleJoins)
        return;
    _wide = wide;
    _titleJoins = titleJoins;
    _place();
}

int HomeArrangement::_lineWidth() const
{
    return _pieces.title->sizeHint().width() + _pieces.controls->sizeHint().width() + LineGap
           + _pieces.strip->widget()->sizeHint().width() + 2 * _topLine->spacing();
}

void HomeArrangement::_place()
{
    empty(_titleLine);
    empty(_topLine);
    empty(_bands);
    QLabel* title = _pieces.title;
    if (_titleJoins) {
        title->setContentsMargins(0, 0, 8, 0);
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        _topLine->addWidget(title);
    } else {
        // Above the body, in its own line: roomy in a narrow window, close over a wide one's bands.
        title->setContentsMargins(0, _wide ? 4 : 12, 0, _wide ? 0 : 12);
        title->setAlignment(Qt::AlignCenter);
        _titleLine->addWidget(title);
    }
    if (_wide) {
        _topLine->addWidget(_pieces.controls);
        _topLine->addSpacing(LineGap);
        _topLine->addWidget(_pieces.strip, 1);
        _bands->setDirection(QBoxLayout::LeftToRight);
        _bands->setSpacing(12);
        _bands->addWidget(_pieces.totals, 1);
        _bands->addWidget(_pieces.datePeriod);
    } else {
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
