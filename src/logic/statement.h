#pragma once

#include "decimal_sum.h"
#include "entry.h"
#include "record.h"

#include <QDate>
#include <QPageSize>
#include <QString>

#include <optional>
#include <stop_token>
#include <utility>

class QLocale;

namespace tilvex {

// What a statement covers: one profile's entries dated on the days from `from`
// to `to`, both included.
struct StatementRequest {
    qint64 profileId = 0;
    QString profileName;
    QDate from;
    QDate to;
};

// The figures of one statement, made from a profile's entries on any thread.
// Every amount is an exact decimal (DecimalSum), written as amount text.
struct StatementContent {
    QString profileName;
    QDate from;
    QDate to;
    // The entries dated within the period, in date order; those of the same
    // minute in the order they were stored (ascending id).
    RowList entries;
    // Where the entries' columns stand; -1 for a missing one.
    EntryColumns columns;
    // Cash In less Cash Out of every entry dated before `from`.
    DecimalSum openingIn;
    DecimalSum openingOut;
    // The same sums over the period alone.
    DecimalSum periodIn;
    DecimalSum periodOut;
    // Entries whose date cannot be read: they belong to no period and to no balance.
    qsizetype undated = 0;

    QString openingBalance() const { return openingIn.minus(openingOut).text(); }
    // Over every entry up to the end of the period: the opening and the period's sums together.
    QString closingBalance() const
    {
        DecimalSum closing = openingIn.minus(openingOut);
        closing += periodIn.minus(periodOut);
        return closing.text();
    }
};

namespace statement {

// `entries` are one profile's, in ascending id (DatabaseHelper::getTransactions).
// Nothing once `stop` is requested; it is looked at every 4,096 rows.
std::optional<StatementContent> compose(const RowList& entries, const StatementRequest& request,
                                        const std::stop_token& stop = {});

// The days of the first and the last entry whose date can be read; nothing for none.
std::optional<std::pair<QDate, QDate>> entryDays(const RowList& entries, const std::stop_token& stop = {});

// `request` with the days it leaves out (an invalid QDate) filled in: those of
// `entries`' first and last entry (entryDays), or `today` for a profile without
// any. A day left out that would fall on the wrong side of the day given is that day.
StatementRequest withMissingDays(StatementRequest request, const RowList& entries, QDate today,
                                 const std::stop_token& stop = {});

// The paper a statement is printed on where `locale` is used: Letter in the
// United States, A4 everywhere else.
QPageSize::PageSizeId paperFor(const QLocale& locale);

// "Statement <profile> <from> to <to>.pdf", the days as yyyy-MM-dd; a slash or
// a control character of the name, which no file name may hold, becomes "-".
QString suggestedFileName(const QString& profileName, QDate from, QDate to);

} // namespace statement

} // namespace tilvex
