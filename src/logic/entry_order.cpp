/*
 * Names each entry order for the drop-down and for the saved preference, and sorts entry rows into
 * an order. ordered returns the incoming newest-entered list unchanged, or sorts it with
 * sortedByKey using a key that orderKey builds for each row. Because fromKey maps a saved word
 * back through key(), the two must keep the same words.
 */
#include "entry_order.h"

#include "timestamp_text.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace tilvex::entry_order {

QString label(EntryOrder order)
{
    switch (order) {
    case EntryOrder::NewestEntered:
        return QCoreApplication::translate("EntryOrder", "Newest entered");
    case EntryOrder::DateNewestFirst:
        return QCoreApplication::translate("EntryOrder", "Date, newest first");
    case EntryOrder::DateOldestFirst:
        return QCoreApplication::translate("EntryOrder", "Date, oldest first");
    case EntryOrder::AmountLargestFirst:
        return QCoreApplication::translate("EntryOrder", "Amount, largest first");
    }
    // Reached only for a value outside the enumerators, giving an empty label.
    return {};
}

QString key(EntryOrder order)
{
    switch (order) {
    case EntryOrder::NewestEntered:
        return QStringLiteral("newestEntered");
    case EntryOrder::DateNewestFirst:
        return QStringLiteral("dateNewestFirst");
    case EntryOrder::DateOldestFirst:
        return QStringLiteral("dateOldestFirst");
    case EntryOrder::AmountLargestFirst:
        return QStringLiteral("amountLargestFirst");
    }
    return {};
}

std::optional<EntryOrder> fromKey(const QString& text)
{
    // Compares the text with the key of each order in turn, so every word key() writes maps back;
    // an unknown word matches none.
    for (const EntryOrder order : InOrder)
        if (key(order) == text)
            return order;
    return std::nullopt;
}

RowList ordered(const RowList& newestEnteredFirst, EntryOrder order)
{
    const int date = newestEnteredFirst.column("date");
    const int amount = newestEnteredFirst.column("amount");
    // Unreadable dates sort after every readable one, in either direction.
    constexpr quint64 Unreadable = std::numeric_limits<quint64>::max();
    // Sign -1 negates the minutes so that later dates sort first, and sign 1 keeps the oldest
    // first. Example: minutes 100 and 200 become -100 and -200 under sign -1, so 200 comes first.
    const auto byDate = [&](int sign) {
        return newestEnteredFirst.sortedByKey([date, sign](RowView row) {
            const auto civil = timestamp_text::read(row.at(date).utf8());
            return civil ? orderKey(sign * civil->minutesSinceEpoch()) : Unreadable;
        });
    };
    switch (order) {
    case EntryOrder::NewestEntered:
        return newestEnteredFirst;
    case EntryOrder::DateNewestFirst:
        return byDate(-1);
    case EntryOrder::DateOldestFirst:
        return byDate(1);
    case EntryOrder::AmountLargestFirst:
        // NaN compares with nothing: orderKey puts it last.
        return newestEnteredFirst.sortedByKey([amount](RowView row) { return orderKey(-row.at(amount).toDouble()); });
    }
    // Reached only for a value outside the enumerators; the list is returned unsorted.
    return newestEnteredFirst;
}

} // namespace tilvex::entry_order
