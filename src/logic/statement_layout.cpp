/*
 * Lays out and draws a statement onto a paged device in two walks over the same entries. The
 * counting walk has no painter: it only advances the vertical position and records how many pages
 * there are. The drawing walk then repeats the same decisions with a painter, so every page's foot
 * can say "of M". The constructor fixes the fonts, the metrics, the page bands and the column
 * widths once. _cellsOf turns each entry into wrapped cell texts while carrying the running in and
 * out sums, and _walk resets those sums at its start so both walks see the same balances. drawAll
 * chains the two walks and maps their progress onto 0 to 1000.
 */
#include "statement_layout.h"

#include "amount_text.h"
#include "date_texts.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace tilvex {

namespace {

// Points of the page: the fonts' sizes, the gaps between columns and rows.
constexpr qreal BodyPoints = 9;
constexpr qreal SubtitlePoints = 12;
constexpr qreal TitlePoints = 18;
constexpr qreal ColumnGapPoints = 6;
constexpr qreal RowGapPoints = 2.5;
constexpr qreal RulePoints = 0.5;
// The widest date the program writes, and an amount of ten digits before the point.
constexpr char16_t WidestDate[] = u"Wed, 30 Sep 2025 12:00 PM";
constexpr char16_t WideAmount[] = u"-0000000000.00";
// Rows between two looks at `stop` and two progress reports.
constexpr qsizetype RowsPerLook = 1024;

// Takes the font by value, so the caller's font is left unchanged; fonts derived from _body keep
// its family and its unkerned, unshaped settings.
QFont sized(QFont font, qreal points, bool bold)
{
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QFont StatementLayout::bodyFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The style hint lets Qt fall back to some sans serif family where the named one is not
    // installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(BodyPoints);
    // Unkerned, unhinted and without ligatures, a line of printable ASCII is
    // as wide as its characters' advances, so most cells are measured without
    // shaping them; and the PDF's text reads back letter for letter.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

StatementLayout::StatementLayout(const StatementContent& content, const QPaintDevice& device)
    : _content(content)
    , _device(device)
    , _pointPx(device.logicalDpiY() / 72.0)
    , _pageWidth(device.width())
    , _body(bodyFont())
    , _bold(sized(_body, BodyPoints, true))
    , _subtitle(sized(_body, SubtitlePoints, true))
    , _title(sized(_body, TitlePoints, true))
    , _bodyMetrics(_body, &device)
    , _boldMetrics(_bold, &device)
    , _subtitleMetrics(_subtitle, &device)
    , _titleMetrics(_title, &device)
    , _lineHeight(_bodyMetrics.lineSpacing())
    , _rowGap(RowGapPoints * _pointPx)
{
    // Caches the advance of each printable ASCII character, space to tilde, so _asciiWidth can add
    // them up instead of asking the metrics for every cell; the other table entries stay zero
    // because _asciiWidth rejects those codes before reading them.
    for (char16_t c = 0x20; c < 0x7f; ++c)
        _asciiAdvance[c] = _bodyMetrics.horizontalAdvance(QChar(c));
    // The foot band is one body line plus 6 points, and entries stop above it; the column header
    // band has the same height, which leaves room for the rule under the header line.
    const qreal footer = _lineHeight + 6 * _pointPx;
    _bodyBottom = device.height() - footer;
    _headerHeight = _lineHeight + 6 * _pointPx;
    // A third body line is reserved only when some entries had no readable date, matching the
    // extra line _drawHeading writes in that case; the two other body lines are the period and the
    // opening balance, and the 10 points are space below the heading.
    const int headingLines = _content.undated > 0 ? 3 : 2;
    _headingHeight = _titleMetrics.lineSpacing() + _subtitleMetrics.lineSpacing() + headingLines * _lineHeight
                     + 10 * _pointPx;

    const qreal gap = ColumnGapPoints * _pointPx;
    // The date column fits the widest date plus one point of slack; the three amount columns share
    // one width, the larger of a ten-digit negative amount and the widest bold amount header.
    qreal date = _width(WidestDate) + _pointPx;
    qreal amount = _width(WideAmount);
    for (const QString& header : {tr("Cash In"), tr("Cash Out"), tr("Balance")})
        amount = std::max(amount, _boldMetrics.horizontalAdvance(header));
    // Notes take whatever is left after the date, the three amounts and the four gaps between five
    // columns.
    qreal notes = _pageWidth - date - 3 * amount - 4 * gap;
    // The notes keep a quarter of the width on narrow paper; the others give way.
    if (notes < _pageWidth / 4) {
        // Example: on a page 1000 px wide with gaps of 20, a date of 300 and amounts of 150, notes
        // would be 1000−300−450−80 = 170 < 250. The scale is then (750−80)/750 ≈ 0.893, giving a
        // date of about 268, amounts of about 134 and notes of 250, for a total of 1000. std::max
        // keeps the scale from going negative.
        const qreal scale = std::max(0.0, _pageWidth * 3 / 4 - 4 * gap) / (date + 3 * amount);
        date *= scale;
        amount *= scale;
        notes = _pageWidth / 4;
    }
    _columnWidth = {date, notes, amount, amount, amount};
    // Each column's left edge is the previous one's left edge plus its width and one gap.
    qreal left = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        _left[std::size_t(c)] = left;
        left += _columnWidth[std::size_t(c)] + gap;
    }
}

// Stops with -1 at the first character outside space to tilde, a line feed included, which sends
// callers to the font metrics; an empty text gives 0.
qreal StatementLayout::_asciiWidth(QStringView text) const
{
    qreal width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7f)
            return -1;
        width += _asciiAdvance[u];
    }
    return width;
}

qreal StatementLayout::_width(QStringView text) const
{
    const qreal ascii = _asciiWidth(text);
    // Only text that is not printable ASCII needs the metrics, and with them a QString copy.
    return ascii >= 0 ? ascii : _bodyMetrics.horizontalAdvance(text.toString());
}

QList<StatementLayout::Span> StatementLayout::_wrap(const QString& text, qreal width) const
{
    const qreal ascii = _asciiWidth(text);
    // Fast path: a text that fits on one line becomes a single span over all of it. A text with a
    // line feed never takes this path, because _asciiWidth returns -1 for it and the other branch
    // tests for '\n'.
    if (ascii >= 0 ? ascii <= width : !text.contains(u'\n') && _bodyMetrics.horizontalAdvance(text) <= width)
        return {{0, text.size()}};
    QList<Span> lines;
    QTextOption option;
    // Breaks at word boundaries, and inside a word only when that word alone is wider than the
    // column.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Each line of the text is a paragraph of its own.
    qsizetype start = 0;
    // Example: "a\n\nb" gives the paragraphs "a" at 0, an empty one at 2 and "b" at 3. The empty
    // one still adds a zero-length span at 2, so the blank line keeps its height; a trailing line
    // feed adds such a blank line too.
    for (;;) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const QString paragraph = text.mid(start, end - start);
        if (paragraph.isEmpty()) {
            lines.append({start, 0});
        } else {
            QTextLayout layout(paragraph, _body, &_device);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                // Spans are offsets into the whole text, not into the paragraph, so _drawSegment
                // can cut them straight from the cell's text.
                lines.append({start + line.textStart(), line.textLength()});
            }
            layout.endLayout();
        }
        if (end >= text.size())
            break;
        start = end + 1;
    }
    return lines;
}

// Not const: it adds each entry's amount to the running sums. Entries must therefore come in order
// from the first, once per walk, for the Balance column to be right. A negative column index
// leaves that cell empty.
void StatementLayout::_cellsOf(RowView row, Cells& cells)
{
    const auto text = [&](int column) { return column >= 0 ? row.at(column).toString() : QString(); };
    const EntryColumns& columns = _content.columns;
    cells.texts[DateColumn] = text(columns.date);
    cells.texts[NotesColumn] = text(columns.notes);
    cells.texts[CashInColumn].clear();
    cells.texts[CashOutColumn].clear();
    if (columns.type >= 0 && columns.amount >= 0) {
        const double amount = row.at(columns.amount).toDouble();
        // totalOfType chooses the in or out sum, and the chosen sum decides the column; when it
        // yields no sum, both cash cells stay empty but the balance is still written.
        if (DecimalSum* total = totalOfType(row, columns.type, _runningIn, _runningOut)) {
            total->add(amount);
            cells.texts[total == &_runningIn ? CashInColumn : CashOutColumn] = amountText(amount);
        }
    }
    // The balance after this entry is all cash in so far minus all cash out so far, both counted
    // from the opening sums.
    cells.texts[BalanceColumn] = _runningIn.minus(_runningOut).text();
    cells.height = 1;
    // The row's height in lines is that of its tallest wrapped cell.
    for (int c = 0; c < ColumnCount; ++c) {
        cells.lines[std::size_t(c)] = _wrap(cells.texts[std::size_t(c)], _columnWidth[std::size_t(c)]);
        cells.height = std::max(cells.height, int(cells.lines[std::size_t(c)].size()));
    }
}

qreal StatementLayout::_summaryHeight() const
{
    // Must match what _drawSummary advances: 4 points on each side of the rule, three figure
    // lines, and a fourth line for the notice shown when there are no entries.
    const int lines = _content.entries.isEmpty() ? 4 : 3;
    return 8 * _pointPx + lines * _lineHeight;
}

bool StatementLayout::paginate(const std::stop_token& stop, const std::function<void(double)>& progress)
{
    // Without a painter _walk never returns Failed, so false means that a stop was requested.
    return _walk(nullptr, nullptr, stop, progress) == Drawn::Done;
}

StatementLayout::Drawn StatementLayout::draw(QPainter& painter, QPagedPaintDevice& device, const std::stop_token& stop,
                                             const std::function<void(double)>& progress)
{
    return _walk(&painter, &device, stop, progress);
}

// Both walks run this same code, so their page breaks agree; whether a painter is given decides
// only whether anything is drawn.
StatementLayout::Drawn StatementLayout::_walk(QPainter* painter, QPagedPaintDevice* device, const std::stop_token& stop,
                                              const std::function<void(double)>& progress)
{
    // Resetting the sums here lets the drawing walk repeat the sums that the counting walk already
    // took.
    _runningIn = _content.openingIn;
    _runningOut = _content.openingOut;
    int page = 0;
    qreal y = 0;
    bool atTop = true; // nothing on the page yet below its headers
    // Checks stop first. When drawing, it asks the device for a new page on every page but the
    // first, which the painter already holds, and draws the frame. y then starts below the first
    // page's heading and below every page's column headers.
    const auto nextPage = [&] {
        if (stop.stop_requested())
            return Drawn::Stopped;
        if (painter) {
            if (page > 0 && !device->newPage())
                return Drawn::Failed;
            _drawPageFrame(*painter, page);
        }
        y = (page == 0 ? _headingHeight : 0) + _headerHeight;
        atTop = true;
        ++page;
        return Drawn::Done;
    };
    if (const Drawn started = nextPage(); started != Drawn::Done)
        return started;

    // The lines a page after the first holds.
    const int pageLines = std::max(1, int((_bodyBottom - _headerHeight) / _lineHeight));
    const qsizetype total = _content.entries.size();
    Cells cells;
    for (qsizetype i = 0; i < total; ++i) {
        // Stop and progress are looked at only on every 1024th entry, at i = 1023, 2047 and so on.
        if ((i + 1) % RowsPerLook == 0) {
            if (stop.stop_requested())
                return Drawn::Stopped;
            if (progress)
                progress(double(i) / double(total));
        }
        _cellsOf(_content.entries.view(i), cells);
        int line = 0;
        while (line < cells.height) {
            // The number of whole lines that still fit above the foot.
            const int room = int((_bodyBottom - y) / _lineHeight);
            const int rest = cells.height - line;
            // An entry that fits on a page of its own is not split.
            if (!atTop && (room <= 0 || (line == 0 && rest > room && rest <= pageLines))) {
                if (const Drawn turned = nextPage(); turned != Drawn::Done)
                    return turned;
                continue;
            }
            // At least one line is written even when room is zero, so the loop always advances.
            const int count = std::max(1, std::min(rest, room));
            if (painter)
                _drawSegment(*painter, cells, line, count, y);
            y += count * _lineHeight;
            line += count;
            atTop = false;
        }
        // The row gap is not counted in room or pageLines; it only lowers where the next entry
        // starts.
        y += _rowGap;
    }
    // The summary is kept whole: it moves to a new page unless nothing has been placed on the
    // current one yet.
    if (!atTop && y + _summaryHeight() > _bodyBottom) {
        if (const Drawn turned = nextPage(); turned != Drawn::Done)
            return turned;
    }
    // Only the counting walk records the page count, and every page's foot in the drawing walk
    // uses it, so paginate() has to come first.
    if (painter)
        _drawSummary(*painter, y);
    else
        _pageCount = page;
    if (progress)
        progress(1.0);
    return Drawn::Done;
}

void StatementLayout::_drawPageFrame(QPainter& painter, int page) const
{
    painter.setPen(Qt::black);
    if (page == 0)
        _drawHeading(painter);
    const qreal top = page == 0 ? _headingHeight : 0;
    painter.setFont(_bold);
    // QT_TR_NOOP only marks the texts for translation; tr() translates them when they are used.
    static const char* const Headers[ColumnCount] = {QT_TR_NOOP("Date"), QT_TR_NOOP("Notes"), QT_TR_NOOP("Cash In"),
                                                     QT_TR_NOOP("Cash Out"), QT_TR_NOOP("Balance")};
    for (int c = 0; c < ColumnCount; ++c) {
        const QString header = tr(Headers[c]);
        const qreal width = _boldMetrics.horizontalAdvance(header);
        const qreal left = _left[std::size_t(c)];
        // The amount headers end at their column's right edge, like the amounts under them; Date
        // and Notes start at the column's left edge.
        const qreal x = c >= CashInColumn ? left + _columnWidth[std::size_t(c)] - width : left;
        painter.drawText(QPointF(x, top + _boldMetrics.ascent()), header);
    }
    // The rule sits two points below the header line, inside the 6 extra points of the header
    // band.
    const qreal rule = top + _lineHeight + 2 * _pointPx;
    painter.fillRect(QRectF(0, rule, _pageWidth, RulePoints * _pointPx), Qt::black);

    // The foot: whose statement, and the page.
    painter.setFont(_body);
    // The baseline is placed so that descenders end at the bottom of the printable area.
    const qreal baseline = _device.height() - _bodyMetrics.descent();
    const QString number = tr("Page %1 of %2").arg(page + 1).arg(_pageCount);
    const qreal numberWidth = _bodyMetrics.horizontalAdvance(number);
    painter.drawText(QPointF(_pageWidth - numberWidth, baseline), number);
    // The profile line is cut short 12 points before the page number, with its width clamped at
    // zero.
    const QString whose = _bodyMetrics.elidedText(tr("Statement of %1").arg(_content.profileName), Qt::ElideRight,
                                                  std::max(0.0, _pageWidth - numberWidth - 12 * _pointPx));
    painter.drawText(QPointF(0, baseline), whose);
}

void StatementLayout::_drawHeading(QPainter& painter) const
{
    qreal y = 0;
    // Each heading line is elided to the page width and moves down by its own font's line spacing;
    // the lines written here must stay in step with _headingHeight in the constructor.
    const auto line = [&](const QFont& font, const QFontMetricsF& metrics, const QString& text) {
        painter.setFont(font);
        painter.drawText(QPointF(0, y + metrics.ascent()), metrics.elidedText(text, Qt::ElideRight, _pageWidth));
        y += metrics.lineSpacing();
    };
    line(_title, _titleMetrics, tr("Statement"));
    line(_subtitle, _subtitleMetrics, _content.profileName);
    line(_body, _bodyMetrics,
         tr("From %1 to %2").arg(en_us::dayMonthYear(_content.from), en_us::dayMonthYear(_content.to)));
    line(_bold, _boldMetrics, tr("Opening Balance: %1").arg(_content.openingBalance()));
    if (_content.undated > 0)
        line(_body, _bodyMetrics,
             tr("%n entries whose date cannot be read are not included.", nullptr, int(_content.undated)));
}

// Draws lines firstLine up to firstLine+lineCount−1 of every cell, so a split entry continues with
// the same line range in each column; a cell with fewer lines just stops early.
void StatementLayout::_drawSegment(QPainter& painter, const Cells& cells, int firstLine, int lineCount, qreal top) const
{
    const qreal ascent = _bodyMetrics.ascent();
    for (int c = 0; c < ColumnCount; ++c) {
        const QList<Span>& lines = cells.lines[std::size_t(c)];
        const QString& text = cells.texts[std::size_t(c)];
        const qreal left = _left[std::size_t(c)];
        const qreal right = left + _columnWidth[std::size_t(c)];
        for (int l = firstLine; l < firstLine + lineCount && l < int(lines.size()); ++l) {
            const Span span = lines[l];
            // Blank lines from empty paragraphs draw nothing but keep their space.
            if (span.length == 0)
                continue;
            // A cell that is a single whole-text span is drawn from the text itself, without
            // building a substring.
            const QString part = span.start == 0 && span.length == text.size() ? text
                                                                               : text.mid(span.start, span.length);
            // Amounts are right-aligned by measuring the width of each line.
            const qreal x = c >= CashInColumn ? right - _width(part) : left;
            painter.drawText(QPointF(x, top + (l - firstLine) * _lineHeight + ascent), part);
        }
    }
}

void StatementLayout::_drawSummary(QPainter& painter, qreal top) const
{
    qreal y = top;
    // Labels line up with the Notes column; their values end at the page's right edge.
    const qreal labels = _left[NotesColumn];
    // Where the entries would be.
    if (_content.entries.isEmpty()) {
        painter.setFont(_body);
        painter.drawText(QPointF(labels, y + _bodyMetrics.ascent()), tr("No entries in this period"));
        y += _lineHeight;
    }
    y += 4 * _pointPx;
    painter.fillRect(QRectF(0, y, _pageWidth, RulePoints * _pointPx), Qt::black);
    y += 4 * _pointPx;
    const auto figure = [&](const QString& label, const QString& value, bool bold) {
        const QFont& font = bold ? _bold : _body;
        const QFontMetricsF& metrics = bold ? _boldMetrics : _bodyMetrics;
        painter.setFont(font);
        painter.drawText(QPointF(labels, y + metrics.ascent()), label);
        painter.drawText(QPointF(_pageWidth - metrics.horizontalAdvance(value), y + metrics.ascent()), value);
        y += _lineHeight;
    };
    figure(tr("Total Cash In"), _content.periodIn.text(), false);
    figure(tr("Total Cash Out"), _content.periodOut.text(), false);
    figure(tr("Closing Balance"), _content.closingBalance(), true);
    painter.setFont(_body);
}

StatementLayout::Drawn StatementLayout::drawAll(const StatementContent& content, QPagedPaintDevice& device,
                                                const std::stop_token& stop, const std::function<void(int)>& progress,
                                                const std::function<void()>& abandon)
{
    int shown = -1;
    // A value is passed on only when it changes, since many fractions round to the same number.
    const auto report = [&](int perMille) {
        if (progress && perMille != shown)
            progress(shown = perMille);
    };
    StatementLayout layout(content, device);
    // Counting takes about a tenth of the time, drawing the rest.
    if (!layout.paginate(stop, [&](double done) { report(int(done * 100)); }))
        return Drawn::Stopped;
    QPainter painter;
    if (!painter.begin(&device))
        return Drawn::Failed;
    // Drawing maps 0..1 onto 100..999 and keeps 1000 for a finished drawing; half done reports 100
    // + int(449.5) = 549.
    Drawn drawn = layout.draw(painter, device, stop, [&](double done) { report(100 + int(done * 899)); });
    // abandon runs while the painter is still active, before end().
    if (drawn == Drawn::Stopped && abandon)
        abandon();
    // A painter that fails to end turns a finished drawing into Failed; a Stopped drawing stays
    // Stopped.
    if (!painter.end() && drawn == Drawn::Done)
        drawn = Drawn::Failed;
    if (drawn == Drawn::Done)
        report(1000);
    return drawn;
}

} // namespace tilvex
