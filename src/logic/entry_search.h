#pragma once

#include "record.h"

#include <QString>

namespace tilvex {

// Narrowing the entries to those a typed text finds: the entries whose notes
// contain it, ignoring letter case, or whose amount as the screen writes it
// ("250.0") contains it.
class EntrySearch {
public:
    // An empty text (after trimming) finds every entry.
    explicit EntrySearch(const QString& text);

    bool isEmpty() const { return _needle.isEmpty(); }
    // The rows found, in their order.
    RowList rowsFound(const RowList& rows) const;
    bool finds(RowView row, int notesColumn, int amountColumn) const;

private:
    QString _needle;
    std::string _asciiLower; // the text in lower case, when it is all ASCII; else empty
    // Whether the text can be part of an amount's text at all (digits, a point, ...).
    bool _mayBeAmount = false;
};

} // namespace tilvex
