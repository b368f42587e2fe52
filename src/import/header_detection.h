#pragma once

#include <QStringList>

#include <vector>

namespace tilvex::import {

// How the first records of a table line up: the number of fields (two or more)
// that most of them have, and how many have it; the widest such number on a tie.
// {1, 0} when no record has two fields.
struct TableShape {
    qsizetype fields = 1;
    qsizetype records = 0;
};
TableShape shapeOf(const std::vector<QStringList>& records);

// The header among the first records of a table, as an index into them: the first
// record with as many fields as the rows below it (records above it are a bank's
// preamble), and of those among the first 64 the first whose names map a date and
// an amount. 0 when no record has `shape.fields` fields.
qsizetype findHeader(const std::vector<QStringList>& records, TableShape shape);

} // namespace tilvex::import
