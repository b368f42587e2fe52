/*
 * Runs pdftotext with output to standard output ("-") and decodes that output as UTF-8, but only
 * after a zero exit within 60 s.
 */
#include "pdf_text.h"

#include <QProcess>

namespace tilvex::testing {

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace tilvex::testing
