/*
 * Wraps each stored ledger change in a QUndoStack command that carries a run-wide id. Pushing a
 * command does not run its redo, because the change is already stored. Each later undo or redo
 * runs its ledger step and shows the result when the step is Done. If the ledger refuses, the
 * command marks itself obsolete and its message goes out through refused().
 */
#include "ledger_history.h"

namespace tilvex {

namespace {

using Outcome = ledger_steps::Outcome;

class LedgerCommand : public QUndoCommand {
public:
    using Refused = std::function<void(Outcome, bool undoing)>;

    LedgerCommand(LedgerHistory::ChangeId id, const QString& text, LedgerHistory::Direction undo,
                  LedgerHistory::Direction redo, Refused refused, std::function<void()> onDestroyed)
        : QUndoCommand(text)
        , _id(id)
        , _undo(std::move(undo))
        , _redo(std::move(redo))
        , _refused(std::move(refused))
        , _onDestroyed(std::move(onDestroyed))
    {
    }
    // Runs when QUndoStack deletes the command, including the obsolete drop after a refused step.
    ~LedgerCommand() override
    {
        if (_onDestroyed)
            _onDestroyed();
    }
    Q_DISABLE_COPY_MOVE(LedgerCommand)

    LedgerHistory::ChangeId changeId() const { return _id; }

    void undo() override { _run(_undo, true); }
    // std::exchange returns the old flag, which is false only on push's call, so that call returns
    // early and every later redo runs the step.
    void redo() override
    {
        // QUndoStack::push calls redo; the change itself is stored already.
        if (!std::exchange(_pushed, true))
            return;
        _run(_redo, false);
    }

private:
    void _run(const LedgerHistory::Direction& direction, bool undoing)
    {
        const Outcome outcome = direction.step();
        if (outcome == Outcome::Done) {
            direction.show();
            return;
        }
        // QUndoStack deletes an obsolete command right after this call.
        setObsolete(true);
        // The refusal is reported after setObsolete, so the history has already given up the
        // command.
        _refused(outcome, undoing);
    }

    LedgerHistory::ChangeId _id;
    LedgerHistory::Direction _undo;
    LedgerHistory::Direction _redo;
    Refused _refused;
    std::function<void()> _onDestroyed;
    bool _pushed = false;
};

} // namespace

LedgerHistory::ChangeId LedgerHistory::remember(const QString& text, Direction undo, Direction redo,
                                                std::function<void()> onDestroyed)
{
    const auto refused = [this, text](Outcome outcome, bool undoing) {
        // A lock is told by the ledger itself; say what was not done.
        const QString what = undoing ? tr("Could not undo \"%1\"").arg(text) : tr("Could not redo \"%1\"").arg(text);
        // Only Changed gets its own wording; any other refusal reads as a write failure.
        emit this->refused(outcome == Outcome::Changed ? tr("%1: the ledger was changed meanwhile.").arg(what)
                                                       : tr("%1: the ledger could not be written.").arg(what));
    };
    // The id is incremented before use, so the first is 1 and 0 never names a change.
    push(new LedgerCommand(++_lastId, text, std::move(undo), std::move(redo), refused, std::move(onDestroyed)));
    return _lastId;
}

// index() counts the commands done, so command(index() - 1) is the one the next undo takes back.
LedgerHistory::ChangeId LedgerHistory::lastChange() const
{
    // Every change in this history is a LedgerCommand.
    return canUndo() ? static_cast<const LedgerCommand*>(command(index() - 1))->changeId() : 0;
}

void LedgerHistory::undoIfLast(ChangeId change)
{
    // lastChange() also returns 0 when nothing can be undone, so 0 is ruled out first.
    if (change != 0 && lastChange() == change)
        undo();
}

} // namespace tilvex
