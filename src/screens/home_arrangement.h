#pragma once

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace tilvex {

// Where the bands of the home page stand. Narrow, they stack: the centred
// title, the profile controls, the period strip, the date period line and the
// totals. Wide, the title, the profile controls and the period strip share
// one line, and the totals band has the date period line beside it, so that
// the entries get the height. Only the arrangement changes: every piece stays.
class HomeArrangement {
public:
    struct Pieces {
        QLabel* title;
        QWidget* controls; // the profile selector, "Create Profile", "Search" and "Sort"
        QWidget* search;   // under the top line, both ways
        QWidget* strip;    // the period buttons
        QWidget* datePeriod;
        QWidget* totals;
    };

    // Adds the title's line to `above` and the bands to `body`, at their ends; narrow at first.
    HomeArrangement(const Pieces& pieces, QBoxLayout* above, QBoxLayout* body);

    bool isWide() const { return _wide; }
    void arrange(bool wide);

private:
    void _place();

    Pieces _pieces;
    int _spacing; // between the bands when they stack
    QHBoxLayout* _titleLine;
    QHBoxLayout* _topLine;
    QBoxLayout* _bands;
    bool _wide = false;
};

} // namespace tilvex
