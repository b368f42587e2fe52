#pragma once

#include <QMargins>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tilvex {

// Fills `page` with one column that scrolls vertically as a whole, and returns
// the column's layout; the widgets of the column go in its parentWidget().
QVBoxLayout* addScrollingColumn(QWidget* page, const QMargins& margins, int spacing);

// Plain, word-wrapped text; `scale` multiplies the standard font size.
QLabel* makeTextLabel(const QString& text, QWidget* parent, qreal scale = 1.0, bool bold = false);

// A section heading of a text page, after a gap: bold and larger than a paragraph.
QLabel* addHeading(QVBoxLayout* column, const QString& text);
// A paragraph of a text page.
QLabel* addParagraph(QVBoxLayout* column, const QString& text);

} // namespace tilvex
