#pragma once

#include <QList>
#include <QScrollArea>

#include <functional>

class QActionGroup;
class QPushButton;

namespace tilvex {

// The period buttons of the home page, one for each of the window's period
// commands: the period in force checked and green, the others red. The strip
// scrolls sideways when the window is too narrow for it.
class PeriodStrip : public QScrollArea {
    Q_OBJECT
public:
    // `chosen` gives the stored label of the period in force.
    PeriodStrip(QActionGroup* periods, std::function<QString()> chosen, QWidget* parent);

    const QList<QPushButton*>& buttons() const { return _buttons; }
    // Checks and paints the buttons after the period in force.
    void showChosen();

protected:
    // The buttons take the shades again when the theme or its contrast changes.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The height of the buttons and, under them, of the scroll bar. Their heights settle
    // only once the style has polished them: fitted again after each change of style.
    void _fitHeight();

    const std::function<QString()> _chosen;
    QList<QPushButton*> _buttons;
};

} // namespace tilvex
