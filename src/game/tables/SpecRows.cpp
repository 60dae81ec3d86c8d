#include "game/tables/SpecRows.h"

#include <atomic>

namespace Morvane::Template {

uint64_t Detail::NextRowListVersion() noexcept
{
    // Lists are parsed on workers and may be made there.
    static std::atomic<uint64_t> next { 1 };
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Morvane::Template
