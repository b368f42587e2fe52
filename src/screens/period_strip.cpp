#include "period_strip.h"

#include "accessible_controls.h"
#include "colors.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>

namespace tilvex {

namespace {

// The property of a button that holds its period's stored label.
constexpr const char* PeriodKey = "period";

} // namespace

PeriodStrip::PeriodStrip(QActionGroup* periods, std::function<QString()> chosen, QWidget* parent)
    : QScrollArea(parent)
    , _chosen(std::move(chosen))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // its buttons take the focus; it scrolls to the focused one
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    for (QAction* period : periods->actions()) {
        // The command's text is the period in the installed language; its data, the stored label.
        auto* button = new QPushButton(period->text(), buttons);
        button->setProperty(PeriodKey, period->data());
        // Checked while it is the period in force; a press never unchecks it, the state decides.
        markAsChoice(button);
        connect(button, &QPushButton::clicked, this, [this, button, period] {
            period->trigger();
            button->setChecked(button->property(PeriodKey).toString() == _chosen());
        });
        _buttons.append(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    setWidget(buttons);
}

void PeriodStrip::showChosen()
{
    const QString chosen = _chosen();
    for (QPushButton* button : std::as_const(_buttons)) {
        const bool isChosen = button->property(PeriodKey).toString() == chosen;
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; font-weight: bold;"
                                             " border: none; border-radius: 4px; padding: 8px 14px; outline: none; }")
                                  .arg(colors::shade(isChosen ? colors::Accent::Green : colors::Accent::Red).name(),
                                       colors::shades().onShade.name()));
        button->setChecked(isChosen);
    }
    _fitHeight(); // the style sheet sets the buttons' height
}

void PeriodStrip::changeEvent(QEvent* event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showChosen();
    else if (event->type() == QEvent::StyleChange)
        _fitHeight();
}

void PeriodStrip::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    _fitHeight();
}

void PeriodStrip::_fitHeight()
{
    setFixedHeight(widget()->sizeHint().height() + horizontalScrollBar()->sizeHint().height());
}

} // namespace tilvex
