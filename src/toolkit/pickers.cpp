#include "pickers.h"

#include "announcer.h"
#include "modal_dialog.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tilvex::pickers {

// The texts of these free functions share the translation context "Pickers"; the
// calendars and the time keep the en-US names of days and months, as every date does.

namespace {

QLocale enUs()
{
    return {QLocale::English, QLocale::UnitedStates};
}

// A screen reader reads a day of the calendar's table by its number alone ("13"): the
// calendar says the whole date ("Saturday, 13 December 2025") when its table takes the
// focus and whenever the day moves while it has the focus.
class FullDateSpeaker final : public QObject {
    Q_OBJECT
public:
    FullDateSpeaker(QCalendarWidget* calendar, QWidget* days)
        : QObject(calendar)
        , _calendar(calendar)
        , _days(days)
    {
        days->installEventFilter(this);
        connect(calendar, &QCalendarWidget::selectionChanged, this, [this] {
            if (_days->hasFocus())
                say();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == _days && event->type() == QEvent::FocusIn)
            say();
        return false;
    }

private:
    void say() const
    {
        Announcer::say(_calendar, enUs().toString(_calendar->selectedDate(), QStringLiteral("dddd, d MMMM yyyy")));
    }

    QCalendarWidget* _calendar;
    QWidget* _days;
};

// A calendar named `name`, as is the table of days inside it, which a screen reader enters.
QCalendarWidget* makeCalendar(QWidget* parent, const QString& name, QDate selected, QDate first, QDate last)
{
    auto* calendar = new QCalendarWidget(parent);
    calendar->setAccessibleName(name);
    if (auto* days = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"))) {
        days->setAccessibleName(name);
        new FullDateSpeaker(calendar, days);
    }
    calendar->setLocale(enUs());
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(std::clamp(selected, first, last));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The month arrows show only an icon: name them, so that a screen reader can say what they
    // do, and a pointer that rests on them shows the name too.
    const std::pair<const char*, QString> arrows[] = {
        {"qt_calendar_prevmonth", QCoreApplication::translate("Pickers", "Previous Month")},
        {"qt_calendar_nextmonth", QCoreApplication::translate("Pickers", "Next Month")}};
    for (const auto& [objectName, name] : arrows)
        if (auto* arrow = calendar->findChild<QToolButton*>(QLatin1StringView(objectName))) {
            arrow->setAccessibleName(name);
            arrow->setToolTip(name);
        }
    // The field that the year button opens shows only a number.
    if (auto* year = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit")))
        year->setAccessibleName(QCoreApplication::translate("Pickers", "Year"));
    return calendar;
}

// Wires "Cancel" and "OK": OK answers with what `answer` gives.
template<typename Answer> void addButtons(ModalDialog* dialog, Answer answer)
{
    QPushButton* cancel = dialog->addButton(QCoreApplication::translate("Pickers", "Cancel"),
                                            ModalDialog::ButtonStyle::Flat);
    QPushButton* ok = dialog->addButton(QCoreApplication::translate("Pickers", "OK"), ModalDialog::ButtonStyle::Raised);
    dialog->setDefaultButton(ok);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, answer] { dialog->finish(answer()); });
}

// Lays the two calendars of the range picker side by side while the dialog has room for
// both whole, and one above the other when it has not, again at every resize.
class CalendarPair final : public QObject {
    Q_OBJECT
public:
    CalendarPair(ModalDialog* dialog, QBoxLayout* row, QList<QWidget*> columns)
        : QObject(dialog)
        , _row(row)
        , _columns(std::move(columns))
    {
        dialog->installEventFilter(this);
        _arrange(dialog->width());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            _arrange(static_cast<QWidget*>(watched)->width());
        return QObject::eventFilter(watched, event);
    }

private:
    void _arrange(int dialogWidth)
    {
        // The panel's margins and the dialog's edge around the content.
        const int around = 2 * 24 + 16;
        int needed = around + _row->spacing();
        for (QWidget* column : std::as_const(_columns))
            needed += column->sizeHint().width();
        const auto direction = dialogWidth >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (_row->direction() != direction)
            _row->setDirection(direction);
    }

    QBoxLayout* _row;
    QList<QWidget*> _columns;
};

} // namespace

ModalDialog* pickDate(QWidget* host, QDate initial, QDate first, QDate last,
                      std::function<void(std::optional<QDate>)> done)
{
    auto* dialog = new ModalDialog(host, QCoreApplication::translate("Pickers", "Select date"));
    auto* calendar = makeCalendar(dialog, QCoreApplication::translate("Pickers", "Date"), initial, first, last);
    dialog->contentLayout()->addWidget(calendar);
    addButtons(dialog, [calendar] { return QVariant(calendar->selectedDate()); });
    // Enter (or a double click) on a day confirms it.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog,
                     [dialog](QDate date) { dialog->finish(QVariant(date)); });
    QObject::connect(dialog, &ModalDialog::answered, dialog, [done = std::move(done)](const QVariant& answer) {
        done(answer.isValid() ? std::optional<QDate>(answer.toDate()) : std::nullopt);
    });
    dialog->open();
    calendar->setFocus();
    return dialog;
}

ModalDialog* pickTime(QWidget* host, QTime initial, std::function<void(std::optional<QTime>)> done)
{
    auto* dialog = new ModalDialog(host, QCoreApplication::translate("Pickers", "Select time"));
    auto* edit = new QTimeEdit(QTime(initial.hour(), initial.minute()), dialog);
    edit->setLocale(enUs());
    edit->setDisplayFormat(QStringLiteral("hh:mm AP"));
    edit->setAccessibleName(QCoreApplication::translate("Pickers", "Time"));
    QFont font = edit->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    edit->setFont(font);
    dialog->contentLayout()->addWidget(edit);
    addButtons(dialog, [edit] { return QVariant(edit->time()); });
    QObject::connect(dialog, &ModalDialog::answered, dialog, [done = std::move(done)](const QVariant& answer) {
        done(answer.isValid() ? std::optional<QTime>(answer.toTime()) : std::nullopt);
    });
    dialog->open();
    return dialog;
}

ModalDialog* pickDateRange(QWidget* host, DateRange initial, QDate first, QDate last,
                           std::function<void(std::optional<DateRange>)> done)
{
    auto* dialog = new ModalDialog(host, QCoreApplication::translate("Pickers", "Select date range"));
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
    QList<QWidget*> columns;
    QCalendarWidget* calendars[2];
    const QString names[2] = {QCoreApplication::translate("Pickers", "First day"),
                              QCoreApplication::translate("Pickers", "Last day")};
    const QDate selected[2] = {initial.first, initial.second};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QWidget(dialog);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(names[i], box);
        calendars[i] = makeCalendar(box, names[i], selected[i], first, last);
        label->setBuddy(calendars[i]);
        column->addWidget(label);
        column->addWidget(calendars[i]);
        row->addWidget(box);
        columns.append(box);
    }
    dialog->contentLayout()->addLayout(row);
    new CalendarPair(dialog, row, columns);
    addButtons(dialog, [start = calendars[0], end = calendars[1]] {
        const QDate a = start->selectedDate(), b = end->selectedDate();
        return QVariant::fromValue(QList<QDate>{std::min(a, b), std::max(a, b)});
    });
    QObject::connect(dialog, &ModalDialog::answered, dialog, [done = std::move(done)](const QVariant& answer) {
        if (!answer.isValid()) {
            done(std::nullopt);
            return;
        }
        const auto days = answer.value<QList<QDate>>();
        done(DateRange{days[0], days[1]});
    });
    dialog->open();
    calendars[0]->setFocus();
    return dialog;
}

} // namespace tilvex::pickers

#include "pickers.moc"
