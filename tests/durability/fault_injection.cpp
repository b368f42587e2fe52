/*
 * Lets a test make exactly one chosen POSIX file call fail by registering a callback with libfiu
 * for every wrapped call point of a kind. The callbacks share process-wide atomic state: a Fault
 * sets the target count, the errno value and whether counting has begun, then decide counts each
 * wrapped call and fails only the one whose 1-based number equals the target. An optional after
 * point switches counting on at its first call, so calls made earlier always pass.
 */
#include "fault_injection.h"

#include <fiu-control.h>
#include <fiu.h>

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace tilvex::durability::fault_injection {

namespace {

std::atomic<int> target{0};
std::atomic<int> calls{0};
std::atomic<int> failure{0};
std::atomic<bool> hit{false};
std::atomic<bool> counting{false};

int decide(const char*, int*, void** failinfo, unsigned int*)
{
    // Calls made before counting starts are not counted; with n = 3, the third counted call
    // returns 1 (fail) and every other call returns 0.
    if (!counting || calls.fetch_add(1) + 1 != target.load())
        return 0;
    // The wrappers set errno to the failure information when there is one.
    *failinfo = reinterpret_cast<void*>(std::intptr_t(failure.load()));
    hit = true;
    return 1;
}

// The call that starts the count: it never fails.
int startCounting(const char*, int*, void**, unsigned int*)
{
    counting = true;
    return 0;
}

} // namespace

const Kind& kind(const QString& name)
{
    const auto& all = kinds();
    return *std::find_if(all.begin(), all.end(), [&](const Kind& k) { return k.name == name; });
}

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {QStringLiteral("write"),
         {"posix/io/rw/write", "posix/io/rw/pwrite", "posix/io/rw/writev", "posix/io/rw/pwritev",
          "posix/stdio/rw/fwrite"}},
        {QStringLiteral("sync"), {"posix/io/sync/fsync", "posix/io/sync/fdatasync"}},
        {QStringLiteral("rename"), {"posix/io/dir/rename"}},
        {QStringLiteral("open"), {"posix/io/oc/open", "posix/stdio/oc/fopen"}},
        {QStringLiteral("close"), {"posix/io/oc/close", "posix/stdio/oc/fclose"}},
    };
    return all;
}

bool available()
{
    // The wrappers are in when the preload is; then libfiu is set up once.
    static const bool loaded = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        // The preload library is detected by its name appearing among the process's mapped files.
        if (!maps.open(QIODevice::ReadOnly) || !maps.readAll().contains("fiu_posix_preload"))
            return false;
        return fiu_init(0) == 0;
    }();
    return loaded;
}

Fault::Fault(const Kind& kind, int n, int error, const char* after)
    : _kind(kind)
    , _after(after)
{
    // The shared state is reset before the points are enabled, so no callback sees the previous
    // Fault's count or hit flag.
    calls = 0;
    hit = false;
    failure = error;
    target = n;
    counting = !_after;
    for (const char* point : _kind.points)
        fiu_enable_external(point, 1, nullptr, 0, decide);
    if (_after)
        fiu_enable_external(_after, 1, nullptr, 0, startCounting);
}

Fault::~Fault()
{
    for (const char* point : _kind.points)
        fiu_disable(point);
    if (_after)
        fiu_disable(_after);
    // A zero target matches no count, since each counted call is at least 1.
    target = 0;
}

bool Fault::fired() const
{
    return hit;
}

} // namespace tilvex::durability::fault_injection
