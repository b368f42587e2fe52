#pragma once

#include "ledger_steps.h"

#include <QUndoCommand>

#include <functional>

namespace tilvex {

// One change of the ledger in the undo history. It is pushed once the change is
// stored, so its first redo does nothing; later, undo and redo each run a ledger
// step and, when the step went through, show its result. A step the ledger
// refuses (another program changed or removed the rows meanwhile, or holds the
// file) is reported and drops out of the history, so that the history never
// claims what the ledger does not hold.
class LedgerCommand : public QUndoCommand {
public:
    using Outcome = ledger_steps::Outcome;
    struct Direction {
        std::function<Outcome()> step;
        std::function<void()> show; // after a step that went through
    };
    // Told when a step was refused (`undoing` tells which); the command then leaves the history.
    using Refused = std::function<void(Outcome, bool undoing)>;

    LedgerCommand(const QString& text, Direction undo, Direction redo, Refused refused,
                  std::function<void()> onDestroyed = {});
    ~LedgerCommand() override;
    LedgerCommand(const LedgerCommand&) = delete;
    LedgerCommand& operator=(const LedgerCommand&) = delete;

    void undo() override;
    void redo() override;

private:
    void _run(const Direction& direction, bool undoing);

    Direction _undo;
    Direction _redo;
    Refused _refused;
    std::function<void()> _onDestroyed;
    bool _pushed = false;
};

} // namespace tilvex
