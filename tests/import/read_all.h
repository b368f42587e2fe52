#pragma once

#include "import_source.h"

#include <QDebug>

namespace tilvex::import::testing {

// Every record of table `table`, read to the end; a failed read is warned about.
inline QList<SourceRecord> readAll(const ImportSource& source, int table = 0)
{
    QList<SourceRecord> records;
    const auto read = source.read(table, [&](const SourceRecord& record) {
        records.append(record);
        return true;
    });
    if (!read)
        qWarning() << read.error();
    return records;
}

} // namespace tilvex::import::testing
