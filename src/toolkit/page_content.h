#pragma once

#include <QMargins>
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace tilvex {

// Fills `page` with one column that scrolls vertically as a whole, and returns
// the column's layout; the widgets of the column go in its parentWidget().
QVBoxLayout* addScrollingColumn(QWidget* page, QMargins margins, int spacing);

// Plain, word-wrapped text; `scale` multiplies the standard font size.
QLabel* makeTextLabel(const QString& text, QWidget* parent, qreal scale = 1.0, bool bold = false);

// A link: `text` underlined in the link colour, with the pointing hand over
// it, reachable with Tab and activated by a click, Enter or an assistive
// technology's press action, which all emit QLabel::linkActivated(address).
// The label is exactly as wide as its text, so nothing beside the text reacts.
QLabel* makeLinkLabel(const QString& text, const QString& address, QWidget* parent);

// Puts `widgets` side by side in the middle of a new line.
QHBoxLayout* centredRow(std::initializer_list<QWidget*> widgets);

// A section heading of a text page, after a gap: bold and larger than a paragraph.
QLabel* addHeading(QVBoxLayout* column, const QString& text);
// A paragraph of a text page.
QLabel* addParagraph(QVBoxLayout* column, const QString& text);

} // namespace tilvex
