#pragma once

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QWidget;

namespace tilvex {

// Where the bands of the home page stand. Narrow, they stack: the centred
// title, the profile controls, the period strip, the date period line and the
// totals. Wide, the profile controls and the period strip share one line, the
// title too where the line has the room for all of them, and the totals band
// has the date period line beside it, so that the entries get the height.
// Only the arrangement changes: every piece stays.
class HomeArrangement {
public:
    struct Pieces {
        QLabel* title;
        QWidget* controls;  // the profile selector, "Create Profile", "Search" and "Sort"
        QWidget* search;    // under the top line, both ways
        QScrollArea* strip; // the period buttons
        QWidget* datePeriod;
        QWidget* totals;
    };

    // Adds the title's line to `above` and the bands to `body`, at their ends; narrow at first.
    HomeArrangement(const Pieces& pieces, QBoxLayout* above, QBoxLayout* body);

    // `width` is the body's, in pixels.
    void arrange(bool wide, int width);

private:
    void _place();
    // What the title, the controls and the whole strip take side by side.
    int _lineWidth() const;

    Pieces _pieces;
    int _spacing; // between the bands when they stack
    QHBoxLayout* _titleLine;
    QHBoxLayout* _topLine;
    QBoxLayout* _bands;
    bool _wide = false;
    bool _titleJoins = false; // the title on the top line (only when wide)
};

} // namespace tilvex
