#include "ledger_command.h"

namespace tilvex {

LedgerCommand::LedgerCommand(const QString& text, Direction undo, Direction redo, Refused refused,
                             std::function<void()> onDestroyed)
    : QUndoCommand(text)
    , _undo(std::move(undo))
    , _redo(std::move(redo))
    , _refused(std::move(refused))
    , _onDestroyed(std::move(onDestroyed))
{
}

LedgerCommand::~LedgerCommand()
{
    if (_onDestroyed)
        _onDestroyed();
}

void LedgerCommand::undo()
{
    _run(_undo, true);
}

void LedgerCommand::redo()
{
    // QUndoStack::push calls redo; the change itself is stored already.
    if (!std::exchange(_pushed, true))
        return;
    _run(_redo, false);
}

void LedgerCommand::_run(const Direction& direction, bool undoing)
{
    const Outcome outcome = direction.step();
    if (outcome == Outcome::Done) {
        direction.show();
        return;
    }
    // QUndoStack deletes an obsolete command right after this call.
    setObsolete(true);
    _refused(outcome, undoing);
}

} // namespace tilvex
