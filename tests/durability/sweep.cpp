/*
 * Helpers for the durability tests: the sweep depth and the report file come from environment
 * variables, copyTree clones a scene's files, and sample and seedOf pick a reproducible set of
 * crash points for each operation name.
 */
#include "sweep.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <set>

namespace tilvex::durability::sweep {

bool full()
{
    return qgetenv("TILVEX_DURABILITY_SWEEP") == "full";
}

void report(const QString& line)
{
    const QString path = qEnvironmentVariable("TILVEX_STRESS_REPORT");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(line.toUtf8() + '\n');
}

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator walk(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QString target = to + path.mid(from.size());
        if (walk.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

std::vector<qsizetype> sample(qsizetype last, qsizetype count, quint64 seed, const std::vector<qsizetype>& always)
{
    std::set<qsizetype> chosen(always.begin(), always.end());
    // When the range holds no more than count numbers, all of them are taken; for example last 5
    // and count 12 give 0 to 5.
    if (last + 1 <= count) {
        for (qsizetype i = 0; i <= last; ++i)
            chosen.insert(i);
    } else {
        std::mt19937_64 random(seed);
        // The set drops repeats, so drawing goes on until it holds count distinct values; if
        // always already holds count or more, nothing is drawn.
        while (qsizetype(chosen.size()) < count)
            chosen.insert(qsizetype(random() % quint64(last + 1)));
    }
    return {chosen.begin(), chosen.end()};
}

quint64 seedOf(const QString& name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    quint64 seed = 0;
    // The first eight hash bytes, most significant first, form the 64-bit seed.
    for (int i = 0; i < 8; ++i)
        seed = seed << 8 | quint8(hash[i]);
    return seed;
}

} // namespace tilvex::durability::sweep
