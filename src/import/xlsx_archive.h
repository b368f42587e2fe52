#pragma once

#include "expected.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

struct zip;
class QXmlStreamReader;

namespace tilvex::import {

// The zip container of an xlsx workbook, through libzip, read one member at a
// time and never whole. A member is refused as damage when it unpacks past
// MaxMemberBytes, or past MaxRatio times its packed size (once past RatioFloor,
// where packing overhead still counts), counting the bytes really unpacked rather
// than what the zip's directory claims. One thread at a time.
class XlsxArchive {
public:
    static constexpr qint64 MaxMemberBytes = qint64(1) << 30;
    static constexpr qint64 MaxRatio = 100;
    static constexpr qint64 RatioFloor = qint64(1) << 20;

    // Nothing when `path` is not a zip archive.
    static std::unique_ptr<XlsxArchive> open(const QString& path);
    ~XlsxArchive();
    XlsxArchive(const XlsxArchive&) = delete;
    XlsxArchive& operator=(const XlsxArchive&) = delete;

    bool contains(const QString& member) const;

    // Hands `member`'s bytes to `take` in file order; `take` gives false to stop.
    // `progress`, when given, hears the share unpacked (0..1, by the directory's size).
    Expected<void> read(const QString& member, const std::function<bool(QByteArrayView)>& take,
                        const std::function<void(double)>& progress = {}) const;

    // Parses `member` as XML, streaming: `token` sees the reader after each token
    // and gives false to stop. A member that is not well-formed XML is damage.
    Expected<void> parse(const QString& member, const std::function<bool(QXmlStreamReader&)>& token,
                         const std::function<void(double)>& progress = {}) const;

private:
    explicit XlsxArchive(zip* archive);
    zip* _archive;
};

// The text of a damaged workbook, with what was found wrong.
QString damagedWorkbook(const QString& reason);

} // namespace tilvex::import
