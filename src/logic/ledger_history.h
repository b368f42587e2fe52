#pragma once

#include "ledger_steps.h"

#include <QUndoStack>

#include <functional>

namespace tilvex {

// The changes of this run, to be undone and redone in order: one history for
// the whole program, so that a profile deleted in the settings and an entry
// added at home are taken back in the order they were made. The states put in
// the changes they store; screens only trigger undo and redo.
//
// A change is put in once it is stored, so its first redo does nothing; later,
// undo and redo each run a ledger step and, when the step went through, show
// its result. A step the ledger refuses (another program changed or removed the
// rows meanwhile, or holds the file) is reported through refused() and the
// change drops out of the history, which so never claims what the ledger does not hold.
class LedgerHistory : public QUndoStack {
    Q_OBJECT
public:
    using QUndoStack::QUndoStack;

    // Names one change for the rest of the run; never 0, never given twice.
    using ChangeId = quint64;

    struct Direction {
        std::function<ledger_steps::Outcome()> step;
        std::function<void()> show; // after a step that went through
    };
    // Puts in a stored change named `text` (as "Could not undo …" names it);
    // `onDestroyed` runs when the change leaves the history for good.
    ChangeId remember(const QString& text, Direction undo, Direction redo, std::function<void()> onDestroyed = {});
    // The last change made and not undone, or 0.
    ChangeId lastChange() const;
    // Undoes `change` when it is the last one made and not undone yet; a
    // message's "Undo" button takes back only the change it tells of.
    void undoIfLast(ChangeId change);

signals:
    // An undo or redo the ledger refused, in words for the user.
    void refused(const QString& message);
    // The ledger changed beyond the entries a screen shows and changes itself:
    // a profile deleted or put back (also by an undo or redo), or a copy
    // restored. Every screen that shows the ledger reads it again.
    void ledgerChanged();

private:
    ChangeId _lastId = 0;
};

} // namespace tilvex
