#pragma once

#include <QString>

#include <vector>

// Fails one chosen POSIX file call of the process on demand, through libfiu's
// wrappers (fiu_posix_preload.so, preloaded by CTest into the fault test alone).
namespace tilvex::durability::fault_injection {

// The calls that fail together, counted as one kind: "write", "sync", "rename", "open", "close".
struct Kind {
    QString name;
    std::vector<const char*> points; // libfiu's names of the wrapped calls
};
const std::vector<Kind>& kinds();
// The kind of that name, which must be one of them.
const Kind& kind(const QString& name);

// Whether libfiu's wrappers are in the process; without them nothing can fail.
bool available();

// While it lives, the `n`-th call (1-based) of `kind` made anywhere in the process
// fails with `error` (errno), and only that one. With `after` (a libfiu name, e.g.
// "posix/io/dir/unlink"), the calls are counted from the first call of `after` on.
class Fault {
public:
    Fault(const Kind& kind, int n, int error, const char* after = nullptr);
    ~Fault();
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;
    // Whether the call came, and failed.
    bool fired() const;

private:
    const Kind& _kind;
    const char* _after;
};

} // namespace tilvex::durability::fault_injection
