#include "amount_display.h"

#include "amount_text.h"

#include <atomic>

namespace tilvex {

namespace {

// The switch of the MoneyFormat that lives, read by shownAmount; off without one. Atomic,
// so that a read off the window's thread is no data race (it may see the switch late).
std::atomic<bool> moneyShown = false;

} // namespace

QString shownAmount(double amount)
{
    return shownAmount(amountText(amount));
}

QString shownAmount(const QString& amountText)
{
    return moneyShown ? moneyText(amountText) : amountText;
}

QString moneyText(const QString& amountText, const QLocale& locale)
{
    const std::optional<QString> fixed = fixedAmountText(amountText, 2);
    if (!fixed)
        return amountText;
    const bool negative = fixed->startsWith(u'-');
    const QStringView digits = QStringView(*fixed).mid(negative ? 1 : 0);
    const qsizetype point = digits.indexOf(u'.');
    const QStringView whole = digits.left(point);
    QString out = negative ? locale.negativeSign() : QString();
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += locale.groupSeparator();
        out += whole[i];
    }
    return out + locale.decimalPoint() + digits.mid(point + 1).toString();
}

MoneyFormat::MoneyFormat(PreferenceStore& store, QObject* parent)
    : QObject(parent)
    , _store(store)
    , _on(store.readBool(QString::fromLatin1(PreferenceKey)).value_or(false))
{
    moneyShown = _on;
}

MoneyFormat::~MoneyFormat()
{
    moneyShown = false;
}

void MoneyFormat::setOn(bool on)
{
    if (on == _on)
        return;
    _on = on;
    moneyShown = on;
    _store.writeBool(QString::fromLatin1(PreferenceKey), on);
    emit changed();
}

} // namespace tilvex
