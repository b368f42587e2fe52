#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace tilvex::import {

enum class TextEncoding { Utf8, Utf8WithBom, Utf16Le, Utf16Be, Windows1252 };

// The encoding a BOM at the start of `head` names; nothing without one.
std::optional<TextEncoding> encodingFromBom(QByteArrayView head);
// The BOM's length in bytes (0 for none).
qsizetype bomLength(TextEncoding encoding);
// For the summary: "UTF-8", "UTF-8 with BOM", "UTF-16 LE", "UTF-16 BE", "Windows-1252".
QString encodingName(TextEncoding encoding);

// Turns the bytes of a text file, chunk by chunk in file order, into UTF-8, so
// that one CSV parser serves every encoding. A character split between two
// chunks comes out whole with the second. The BOM is left to the caller to skip.
class Utf8Converter {
public:
    explicit Utf8Converter(TextEncoding encoding);

    // The UTF-8 of `bytes`: `bytes` itself for UTF-8 input, else a view of a
    // buffer that the next call reuses.
    QByteArrayView convert(QByteArrayView bytes);

private:
    TextEncoding _encoding;
    QStringDecoder _utf16;
    QByteArray _out;
};

} // namespace tilvex::import
