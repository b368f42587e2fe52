#pragma once

#include "import_source.h"
#include "xlsx_archive.h"
#include "xlsx_parts.h"

#include <memory>
#include <vector>

namespace tilvex::import {

// An xlsx workbook. Our own (every sheet with rows, but an empty "Sheet1", starts
// with the header ID, Type, Amount, Notes, Date) gives one table per sheet that
// has entries, named after the sheet; any other gives its first sheet that has
// rows, read as a CSV file would be. Records are padded with empty fields to the
// header's width. The archive stays open until the source is destroyed.
class XlsxSource final : public ImportSource {
public:
    static Expected<std::unique_ptr<ImportSource>> open(const QString& path);

    Expected<void> read(int index, const std::function<bool(const SourceRecord&)>& receive,
                        const std::stop_token& stop = {},
                        const std::function<void(double)>& onProgress = {}) const override;

    // Whether `header` is the one that our own workbook writes (in English or in the
    // language the program runs in).
    static bool isOwnHeader(const QStringList& header);

private:
    struct Contents;
    XlsxSource(Kind kind, QList<SourceTable> tables, std::unique_ptr<Contents> contents);

    std::unique_ptr<Contents> _contents;
};

} // namespace tilvex::import
