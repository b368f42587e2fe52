#include "import_source.h"

#include "csv_source.h"
#include "xlsx_source.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace tilvex::import {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("tilvex::import::ImportSource", text);
}

} // namespace

ImportSource::ImportSource(Kind kind, QList<SourceTable> tables, QString encodingName)
    : _kind(kind)
    , _tables(std::move(tables))
    , _encodingName(std::move(encodingName))
{
}

ImportSource::~ImportSource() = default;

Expected<std::unique_ptr<ImportSource>> ImportSource::open(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Unexpected(tr("The file \"%1\" does not exist.").arg(info.fileName()));
    if (info.isDir())
        return Unexpected(tr("\"%1\" is a folder, not a file.").arg(info.fileName()));
    // A pipe or a device could keep the reader waiting for ever, or give bytes without end.
    if (!info.isFile())
        return Unexpected(tr("\"%1\" is not a file that can be imported.").arg(info.fileName()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Unexpected(tr("The file cannot be read: %1").arg(file.errorString()));
    // The size of the open file: a name may point elsewhere by the time it is read.
    const qint64 size = file.size();
    if (size > MaxFileSize)
        return Unexpected(tr("This file is too large to import"));
    if (size == 0)
        return Unexpected(tr("The file is empty."));
    // A zip archive, whatever the name says, is read as a workbook; a file named .xlsx
    // that is none is not one.
    const QByteArray magic = file.peek(4);
    if (magic == QByteArrayView("PK\x03\x04") || magic == QByteArrayView("PK\x05\x06"))
        return XlsxSource::open(path);
    if (info.suffix().compare(u"xlsx", Qt::CaseInsensitive) == 0)
        return Unexpected(tr("This file is not a valid xlsx workbook."));
    return CsvSource::open(path, file);
}

} // namespace tilvex::import
