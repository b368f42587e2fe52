/*
 * Wraps a libzip handle opened read-only and streams single members out of it. read pulls a member
 * in 256 KiB chunks and checks the running unpacked total against the size and ratio limits before
 * a chunk reaches the caller. parse layers an incremental QXmlStreamReader on read, so an XML part
 * is tokenised as its bytes arrive. In both, stopping early is not an error, and damage comes back
 * as damagedWorkbook text.
 */
#include "xlsx_archive.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <vector>

namespace tilvex::import {

namespace {

constexpr std::size_t ChunkBytes = std::size_t(256) << 10;

QString tr(const char* text)
{
    return QCoreApplication::translate("tilvex::import::XlsxArchive", text);
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

QString damagedWorkbook(const QString& reason)
{
    return tr("This workbook is damaged: %1").arg(reason);
}

XlsxArchive::XlsxArchive(zip* archive)
    : _archive(archive)
{
}

XlsxArchive::~XlsxArchive()
{
    // zip_discard closes the archive without writing anything back, which fits an archive opened
    // ZIP_RDONLY.
    zip_discard(_archive);
}

std::unique_ptr<XlsxArchive> XlsxArchive::open(const QString& path)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return nullptr;
    return std::unique_ptr<XlsxArchive>(new XlsxArchive(archive));
}

bool XlsxArchive::contains(const QString& member) const
{
    // Lookup ignores case, as read and parse do, so a name found here is the one they open.
    return zip_name_locate(_archive, member.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

Expected<void> XlsxArchive::read(const QString& member, const std::function<bool(QByteArrayView)>& take,
                                 const std::function<void(double)>& progress) const
{
    const QByteArray name = member.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(_archive, name.constData(), ZIP_FL_NOCASE, &stat) != 0)
        return Unexpected(damagedWorkbook(tr("the part %1 is missing").arg(member)));
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen(_archive, name.constData(), ZIP_FL_NOCASE));
    if (!file)
        return Unexpected(damagedWorkbook(QString::fromUtf8(zip_strerror(_archive))));
    // A size the directory does not give counts as 0. Then no progress is reported, and without a
    // packed size the ratio check refuses the member once it passes RatioFloor.
    const qint64 packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(stat.comp_size) : 0;
    const qint64 claimed = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
    std::vector<char> chunk(ChunkBytes);
    qint64 unpacked = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
        if (got < 0)
            return Unexpected(damagedWorkbook(QString::fromUtf8(zip_file_strerror(file.get()))));
        if (got == 0)
            return {};
        unpacked += got;
        if (unpacked > MaxMemberBytes)
            return Unexpected(damagedWorkbook(tr("the part %1 unpacks to more than 1 GiB").arg(member)));
        // Example: a member packed to 5,000 bytes may still unpack up to RatioFloor (1,048,576
        // bytes), while one packed to 20,000 bytes is refused past 2,000,000. The check comes
        // before take, so the offending chunk is never handed over.
        if (unpacked > RatioFloor && unpacked > MaxRatio * packed)
            return Unexpected(
                damagedWorkbook(tr("the part %1 unpacks to more than %2 times its size").arg(member).arg(MaxRatio)));
        if (!take(QByteArrayView(chunk.data(), qsizetype(got))))
            return {};
        // The share is capped at 1 because the bytes really unpacked may exceed what the directory
        // claims.
        if (progress && claimed > 0)
            progress(std::min(1.0, double(unpacked) / double(claimed)));
    }
}

Expected<void> XlsxArchive::parse(const QString& member, const std::function<bool(QXmlStreamReader&)>& token,
                                  const std::function<void(double)>& progress) const
{
    QXmlStreamReader xml;
    bool stopped = false;
    QString malformed;
    const auto tokens = [&] {
        while (!stopped && !xml.atEnd()) {
            xml.readNext();
            // Running out of bytes in mid-token is not an error here; the reader resumes at the
            // same place after the next addData.
            if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                return; // more bytes to come
            if (xml.hasError()) {
                malformed = xml.errorString();
                stopped = true;
                return;
            }
            if (!token(xml))
                stopped = true;
        }
    };
    const auto read = this->read(
        member,
        [&](QByteArrayView bytes) {
            // The chunk buffer is reused by the next read, so the bytes are copied into the reader
            // rather than viewed.
            xml.addData(bytes.toByteArray());
            tokens();
            return !stopped;
        },
        progress);
    // read reports success when take stopped it, so a syntax error travels out in malformed and is
    // checked only after read's own failures.
    if (!read)
        return read;
    if (!malformed.isEmpty())
        return Unexpected(damagedWorkbook(tr("the part %1 is not valid XML (%2)").arg(member, malformed)));
    // Still waiting for bytes after the last chunk means the part was cut short. An empty member
    // never reaches the tokenizer and comes back as a success with no tokens.
    if (!stopped && xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return Unexpected(damagedWorkbook(tr("the part %1 ends early").arg(member)));
    return {};
}

} // namespace tilvex::import
