#pragma once

#include "engine/base/CancellationSource.h"

#include <optional>

namespace Morvane::Template {

/// The cancellation source a skill's pending waits run under: renewed when it activates, cancelled when it leaves.
class SkillCancellation final {
public:
    /// A fresh source, the old one cancelled first.
    static void Renew(std::optional<Engine::CancellationSource>& cts)
    {
        Cancel(cts);
        cts.emplace();
    }
    static void Cancel(std::optional<Engine::CancellationSource>& cts)
    {
        if (cts)
            cts->Cancel();
        cts.reset();
    }
};

} // namespace Morvane::Template
