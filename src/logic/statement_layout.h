#pragma once

#include "statement.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QList>

#include <array>
#include <functional>
#include <stop_token>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace tilvex {

// A statement's pages for one paint device: the title, the profile, the period
// and the opening balance on the first page; the period's entries in the
// columns Date, Notes, Cash In, Cash Out and Balance, under the column headers
// that every page repeats; the period's totals and the closing balance after
// the last entry; "Page N of M" at the foot of every page.
//
// Written in two passes over the entries, neither of which holds a page: a
// cheap one that only counts the pages ("of M" must be known on the first
// page), then the one that draws, page after page. A text too wide for its
// column wraps within it, at word boundaries where it can; an entry taller
// than a page goes on over the next.
//
// Used by one thread at a time, which may be a worker: it touches no widget.
// Coordinates are the device's pixels, with the origin at the top left corner
// of the page's printable area.
class StatementLayout {
    Q_DECLARE_TR_FUNCTIONS(tilvex::StatementLayout)
public:
    // How a drawing ended.
    enum class Drawn { Done, Stopped, Failed };

    // `content` and `device` must outlive the layout.
    StatementLayout(const StatementContent& content, const QPaintDevice& device);

    // The entries' font, also for measuring what they take.
    static QFont bodyFont();

    // The counting pass: false once `stop` is requested. `progress` gets how
    // far it has come, 0 to 1.
    bool paginate(const std::stop_token& stop = {}, const std::function<void(double)>& progress = {});
    // After paginate(): at least 1.
    int pageCount() const { return _pageCount; }

    // The drawing pass, after paginate(), with `painter` active on the device the
    // layout was made for; every page after the first starts with device.newPage().
    // `stop` is looked at before each page.
    Drawn draw(QPainter& painter, QPagedPaintDevice& device, const std::stop_token& stop = {},
               const std::function<void(double)>& progress = {});

    // Both passes onto `device`: paginate, then draw with a painter of its own.
    // `progress` gets 0 to 1000 (1000 once the last page is drawn). A drawing
    // stopped on its way calls `abandon` (a printer's abort()) before the
    // painter ends.
    static Drawn drawAll(const StatementContent& content, QPagedPaintDevice& device, const std::stop_token& stop = {},
                         const std::function<void(int perMille)>& progress = {},
                         const std::function<void()>& abandon = {});

private:
    enum Column { DateColumn, NotesColumn, CashInColumn, CashOutColumn, BalanceColumn, ColumnCount };
    // A stretch of a text that makes one line: start and length in UTF-16 units.
    struct Span {
        qsizetype start;
        qsizetype length;
    };
    struct Cells {
        std::array<QString, ColumnCount> texts;
        std::array<QList<Span>, ColumnCount> lines;
        int height = 1; // lines
    };

    // One pass over the pages; draws only with a painter.
    Drawn _walk(QPainter* painter, QPagedPaintDevice* device, const std::stop_token& stop,
                const std::function<void(double)>& progress);
    void _cellsOf(RowView row, Cells& cells);
    // The lines `text` takes in `width` pixels.
    QList<Span> _wrap(const QString& text, qreal width) const;
    // The text's width when it is printable ASCII (measured from the characters'
    // own advances, the font not being kerned), else a negative value.
    qreal _asciiWidth(QStringView text) const;
    qreal _width(QStringView text) const;

    void _drawPageFrame(QPainter& painter, int page) const;
    void _drawHeading(QPainter& painter) const;
    void _drawSegment(QPainter& painter, const Cells& cells, int firstLine, int lineCount, qreal top) const;
    void _drawSummary(QPainter& painter, qreal top) const;
    qreal _summaryHeight() const;

    const StatementContent& _content;
    const QPaintDevice& _device;
    qreal _pointPx;       // one typographic point in device pixels
    qreal _pageWidth;     // the printable area
    qreal _bodyBottom;    // where the entries stop, above the page's foot
    qreal _headingHeight; // the first page's title block
    qreal _headerHeight;  // the column headers with the rule under them
    QFont _body;
    QFont _bold;
    QFont _subtitle;
    QFont _title;
    QFontMetricsF _bodyMetrics;
    QFontMetricsF _boldMetrics;
    QFontMetricsF _subtitleMetrics;
    QFontMetricsF _titleMetrics;
    qreal _lineHeight;
    qreal _rowGap;
    std::array<qreal, 128> _asciiAdvance{};
    std::array<qreal, ColumnCount> _left{};
    std::array<qreal, ColumnCount> _columnWidth{};
    // The running sums of the pass under way, from the opening balance.
    DecimalSum _runningIn;
    DecimalSum _runningOut;
    int _pageCount = 0;
};

} // namespace tilvex
