/*
 * Finds entry and profile columns by name and builds Entry and Profile values from query rows.
 */
#include "entry.h"

namespace tilvex {

namespace {

// A template, so the same name lookups serve a whole RowList and a single RowView.
template<typename Rows> EntryColumns columnsOf(const Rows& rows)
{
    EntryColumns columns;
    columns.id = rows.column("id");
    columns.type = rows.column("type");
    columns.amount = rows.column("amount");
    columns.notes = rows.column("notes");
    columns.date = rows.column("date");
    columns.profileId = rows.column("profileId");
    return columns;
}

} // namespace

EntryColumns::EntryColumns(const RowList& rows)
    : EntryColumns(columnsOf(rows))
{
}

EntryColumns::EntryColumns(RowView row)
    : EntryColumns(columnsOf(row))
{
}

Entry::Entry(Row row)
    : _row(std::move(row))
    , _columns(_row.view())
{
}

QList<Profile> Profile::listOf(const RowList& rows)
{
    // Both columns are found once, before the loop, so no row pays for a lookup by name.
    const int id = rows.column("id");
    const int name = rows.column("name");
    QList<Profile> profiles;
    profiles.reserve(rows.size());
    for (const RowView row : rows)
        profiles.append({row.at(id).toInteger(), row.at(name).toString()});
    return profiles;
}

std::optional<Profile> Profile::of(const Row& row)
{
    const ValueView id = row["id"];
    if (!id.isInteger())
        return std::nullopt;
    return Profile{id.toInteger(), row["name"].toString()};
}

} // namespace tilvex
