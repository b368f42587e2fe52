/*
 * Recognises a file's byte-order mark and turns text in any supported encoding into UTF-8, one
 * chunk at a time. A caller learns the encoding from encodingFromBom, skips bomLength bytes, then
 * feeds the rest in file order to a single Utf8Converter. UTF-8 passes through unchanged, UTF-16
 * goes through a stateful decoder that carries partial characters over to the next chunk, and
 * Windows-1252 is mapped byte by byte through HighControls and appendUtf8.
 */
#include "text_encoding.h"

#include <array>

namespace tilvex::import {

namespace {

// Windows-1252's characters at 0x80..0x9F; the five it leaves undefined keep their C1 code.
constexpr std::array<char16_t, 32> HighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one code unit as one to three UTF-8 bytes. Three are enough because every value passed
// here is below 0x10000. Example: 0xE9 gives 0xC3 0xA9.
void appendUtf8(QByteArray& out, char16_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

// A view shorter than a mark, or one that starts with none, gives nothing, which leaves plain
// UTF-8 and Windows-1252 for the caller to tell apart.
std::optional<TextEncoding> encodingFromBom(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8WithBom;
    if (head.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16Le;
    if (head.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16Be;
    return std::nullopt;
}

qsizetype bomLength(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithBom:
        return 3;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return 2;
    case TextEncoding::Utf8:
    case TextEncoding::Windows1252:
        break;
    }
    return 0;
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf8WithBom:
        return QStringLiteral("UTF-8 with BOM");
    case TextEncoding::Utf16Le:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16Be:
        return QStringLiteral("UTF-16 BE");
    case TextEncoding::Windows1252:
        break;
    }
    return QStringLiteral("Windows-1252");
}

Utf8Converter::Utf8Converter(TextEncoding encoding)
    : _encoding(encoding)
    // The decoder keeps a half character or a lone high surrogate for the next chunk.
    , _utf16(encoding == TextEncoding::Utf16Be ? QStringConverter::Utf16BE : QStringConverter::Utf16LE)
{
}

QByteArrayView Utf8Converter::convert(QByteArrayView bytes)
{
    switch (_encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        // UTF-8 input comes back as the very same view, neither copied nor checked.
        return bytes;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
        _out = QString(_utf16.decode(bytes)).toUtf8();
        return _out;
    }
    case TextEncoding::Windows1252:
        break;
    }
    _out.resize(0); // keeps the buffer, unlike clear()
    // Allows about one extra byte in eight, since bytes 0x80 and above grow to two or three.
    // push_back still grows the buffer if the guess falls short.
    _out.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        // Bytes 0xA0..0xFF are the same code points; only 0x80..0x9F go through the table, indexed
        // from 0.
        if (c < 0x80)
            _out.push_back(byte);
        else
            appendUtf8(_out, c < 0xA0 ? HighControls[c - 0x80] : char16_t(c));
    }
    return _out;
}

} // namespace tilvex::import
