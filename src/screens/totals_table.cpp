/*
 * Lays out three headings over three figures in a grid. The grid's 1-pixel gaps reveal the
 * Mid-coloured background, which draws the borders between cells. showFigures stores the figures
 * and the sign of the net balance and repaints every cell. changeEvent repeats that work on a
 * palette change, so the green and red shades follow the theme.
 */
#include "totals_table.h"

#include "colors.h"
#include "fitted_label.h"

#include <QEvent>
#include <QGridLayout>

namespace tilvex {

namespace {

// Translated where they are drawn, so that every redraw shows them in the installed language.
const char* const Headings[] = {QT_TRANSLATE_NOOP("tilvex::TotalsTable", "Total Cash In"),
                                QT_TRANSLATE_NOOP("tilvex::TotalsTable", "Total Cash Out"),
                                QT_TRANSLATE_NOOP("tilvex::TotalsTable", "Net Balance")};

// Only a given text colour is the cell's own: the rest follows the theme, which may be applied after this.
void setCellText(FittedLabel* cell, const QString& text, const QColor& color = {})
{
    // A default-constructed palette sets no roles of its own. Only WindowText, and only when a
    // colour is given, overrides what the cell inherits.
    QPalette own;
    if (color.isValid())
        own.setColor(QPalette::WindowText, color);
    cell->setPalette(own);
    cell->setFittedText(text);
}

} // namespace

TotalsTable::TotalsTable(QWidget* parent)
    : QWidget(parent)
{
    // The 1-pixel gaps between the cells show the frame colour: every cell is bordered.
    setObjectName(QStringLiteral("totalsTable"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(1);
    // There is one column for each of the three headings.
    for (int c = 0; c < int(std::size(Headings)); ++c) {
        // Headings are given 16-pixel and figures 24-pixel bold fonts as their largest size.
        FittedLabel* heading = _cell(16);
        FittedLabel* figure = _cell(24);
        figure->setFocusPolicy(Qt::TabFocus);
        grid->addWidget(heading, 0, c);
        grid->addWidget(figure, 1, c);
        grid->setColumnStretch(c, 1);
        _headings.append(heading);
        _figures.append(figure);
    }
    setCompact(false);
    // The table starts with blank figures and a non-negative net balance.
    showFigures({QString(), QString(), QString()}, false);
}

void TotalsTable::setCompact(bool compact)
{
    // Compact cells keep 1 pixel above and below their text instead of 8.
    const int room = compact ? 1 : 8;
    for (FittedLabel* cell : _headings + _figures)
        cell->setContentsMargins(4, room, 4, room);
}

FittedLabel* TotalsTable::_cell(double fontSize)
{
    auto* cell = new FittedLabel(this);
    cell->setAlignment(Qt::AlignCenter);
    cell->setAutoFillBackground(true);
    cell->setBackgroundRole(QPalette::Window);
    QFont font = cell->font();
    font.setBold(true);
    font.setPixelSize(int(fontSize));
    cell->setLargestFont(font);
    return cell;
}

void TotalsTable::showFigures(const QStringList& figures, bool netBelowZero)
{
    _shownFigures = figures;
    _netBelowZero = netBelowZero;
    const colors::Shades& shades = colors::shades();
    // Cash in is always green and cash out always red. Only the net balance takes its colour from
    // its sign.
    const QColor colours[] = {shades.green, shades.red, netBelowZero ? shades.red : shades.green};
    for (qsizetype c = 0; c < _figures.size(); ++c) {
        setCellText(_headings[c], tr(Headings[c])); // their colour follows the theme
        // figures.value(c) returns an empty string for a missing entry, so a list shorter than
        // three leaves the remaining cells blank.
        setCellText(_figures[c], figures.value(c), colours[c]);
    }
    for (qsizetype c = 0; c < _figures.size(); ++c)
        _figures[c]->setAccessibleName(spokenTotal(c, figures.value(c)));
}

void TotalsTable::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The stored figures are redrawn so their colours are taken from the new shades.
    if (event->type() == QEvent::PaletteChange)
        showFigures(_shownFigures, _netBelowZero);
}

QString TotalsTable::spokenTotal(qsizetype column, const QString& figure)
{
    // For example, column 2 with "-50" gives "Net Balance -50".
    return tr("%1 %2", "a total's heading, then its figure").arg(tr(Headings[column]), figure);
}

} // namespace tilvex
