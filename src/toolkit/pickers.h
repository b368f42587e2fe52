#pragma once

#include <QDate>
#include <QTime>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace tilvex {

class ModalDialog;

// Date, time and date-range pickers as modal dialogs with "Cancel" and "OK".
// Each calls `done` once: with the choice, or with nothing when dismissed.
// They return the open dialog, so that tests can drive it.
namespace pickers {

// The days the pickers offer, both included. The period range and the report's
// day reach to 1 January 2101; the entry form's date stops a year earlier.
inline const QDate FirstDay{2000, 1, 1};
inline const QDate LastDay{2101, 1, 1};
inline const QDate LastEntryDay{2100, 1, 1};

ModalDialog* pickDate(QWidget* host, QDate initial, QDate first, QDate last,
                      std::function<void(std::optional<QDate>)> done);

// Hours and minutes on the 12-hour clock with AM/PM, as the program writes times.
ModalDialog* pickTime(QWidget* host, QTime initial, std::function<void(std::optional<QTime>)> done);

using DateRange = std::pair<QDate, QDate>; // first and last day, first <= last
ModalDialog* pickDateRange(QWidget* host, DateRange initial, QDate first, QDate last,
                           std::function<void(std::optional<DateRange>)> done);

} // namespace pickers
} // namespace tilvex
