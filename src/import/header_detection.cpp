/*
 * Sizes up a table's first records and finds its header. shapeOf gives the commonest field count
 * of two or more, and findHeader looks among the first 64 records of that width for one that maps
 * every needed column, or else takes the first.
 */
#include "header_detection.h"

#include "column_mapping.h"

#include <map>
#include <optional>

namespace tilvex::import {

namespace {

constexpr std::size_t HeaderCandidates = 64;

} // namespace

TableShape shapeOf(const std::vector<QStringList>& records)
{
    std::map<qsizetype, qsizetype> byFieldCount;
    for (const QStringList& record : records)
        if (record.size() >= 2)
            ++byFieldCount[record.size()];
    TableShape shape;
    for (const auto& [fields, count] : byFieldCount) {
        // Keys rise, so ">=" lets the wider count win a tie: 10 records of 3 fields and 10 of 5
        // give {5, 10}.
        if (count >= shape.records) {
            shape.fields = fields;
            shape.records = count;
        }
    }
    return shape;
}

qsizetype findHeader(const std::vector<QStringList>& records, TableShape shape)
{
    std::optional<qsizetype> header;
    for (std::size_t i = 0; i < std::min(records.size(), HeaderCandidates); ++i) {
        if (records[i].size() != shape.fields)
            continue;
        if (!header)
            header = qsizetype(i);
        if (!missingColumns(guessMapping(records[i])))
            return qsizetype(i);
    }
    return header.value_or(0);
}

} // namespace tilvex::import
