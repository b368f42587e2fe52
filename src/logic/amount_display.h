#pragma once

#include "platform.h"

#include <QLocale>
#include <QObject>
#include <QString>

namespace tilvex {

// How every screen shows an amount: the one place that decides it. Call it on
// the window's thread.
//
// With the money form off (the default) an amount shows as the ledger's amount
// text ("45.0", "1262040.95") or, for a text given, as given. With it on, every
// amount shows with two decimals, rounded half away from zero, in the form of
// the machine's locale with its grouping ("1,262,040.95", "1.262.040,95" in
// German), not in the en-US form that the dates keep; "Infinity" and "NaN"
// stay as they are. Stored texts, the entry forms and the export never change.
QString shownAmount(double amount);
// The same for a decimal text that is already an amount's: amount text, an
// exact sum's text, or a figure already rounded for display ("250.00").
QString shownAmount(const QString& amountText);
// `amountText` in the money form of `locale`, whatever the switch says: the
// digits grouped in threes with its group separator, its decimal point and its
// minus sign. A text that is no finite decimal comes back unchanged.
QString moneyText(const QString& amountText, const QLocale& locale = QLocale::system());

// The "Show Amounts as Money" switch, saved as `moneyFormat` beside the theme
// flag, off when nothing (or no boolean) is saved. One instance per run, on the
// window's thread: while it lives, shownAmount follows it.
class MoneyFormat : public QObject {
    Q_OBJECT
public:
    static constexpr const char* PreferenceKey = "moneyFormat";

    // Reads the saved switch.
    explicit MoneyFormat(PreferenceStore& store, QObject* parent = nullptr);
    ~MoneyFormat() override;

    bool isOn() const { return _on; }
    // Sets the switch, saves it and notifies; nothing when it is already so.
    void setOn(bool on);

signals:
    // Every shown amount is to be drawn again.
    void changed();

private:
    PreferenceStore& _store;
    bool _on = false;
};

} // namespace tilvex
