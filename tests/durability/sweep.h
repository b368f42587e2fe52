#pragma once

#include <QString>
#include <QStringList>

#include <random>
#include <vector>

// How far the durability tests go: a short pass by default (./scripts/test), the
// whole sweep when TILVEX_DURABILITY_SWEEP=full (./scripts/stress), which also
// names in TILVEX_STRESS_REPORT a file that receives one line per operation.
namespace tilvex::durability::sweep {

bool full();
// Appends `line` to the report file, when there is one.
void report(const QString& line);
// Copies the files and folders under `from` into `to`, which is made.
void copyTree(const QString& from, const QString& to);
// `count` of the numbers 0 to `last`, drawn from `seed`, ascending and without repeats;
// all of them when there are no more. `always` are among them.
std::vector<qsizetype> sample(qsizetype last, qsizetype count, quint64 seed, const std::vector<qsizetype>& always);
// A seed that names the operation: the same every run.
quint64 seedOf(const QString& name);

} // namespace tilvex::durability::sweep
