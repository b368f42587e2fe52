#include "entry_key.h"

#include <sqlite3.h>

#include <bit>
#include <cstring>

namespace tilvex::entry_key {

namespace {

// SplitMix64's finaliser: every input bit reaches every output bit.
quint64 mix(quint64 value)
{
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// FNV-1a over the bytes, then mixed, chained on `seed`; the length goes in too,
// so that moving bytes from one field to the next changes the key.
quint64 chain(quint64 seed, QByteArrayView bytes)
{
    quint64 hash = 0xcbf29ce484222325ULL ^ seed;
    for (const char byte : bytes) {
        hash ^= quint8(byte);
        hash *= 0x100000001b3ULL;
    }
    return mix(hash ^ quint64(bytes.size()));
}

QByteArrayView textColumn(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(statement, column)) : QByteArrayView();
}

} // namespace

quint64 of(QByteArrayView type, double amount, QByteArrayView notes, QByteArrayView date)
{
    // -0.0 and 0.0 are one amount.
    const quint64 amountBits = amount == 0 ? 0 : std::bit_cast<quint64>(amount);
    return chain(chain(mix(chain(0, type) ^ amountBits), notes), date);
}

quint64 ofTexts(const QString& type, double amount, const QString& notes, const QString& date)
{
    return of(type.toUtf8(), amount, notes.toUtf8(), date.toUtf8());
}

quint64 ofColumns(sqlite3_stmt* statement, int first)
{
    return of(textColumn(statement, first), sqlite3_column_double(statement, first + 1),
              textColumn(statement, first + 2), textColumn(statement, first + 3));
}

quint64 withId(qint64 id, quint64 key)
{
    return mix(key ^ mix(quint64(id)));
}

} // namespace tilvex::entry_key
