#pragma once

#include "engine/base/Ref.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

class TrailEffectEventChannel;

/// Holds back the spell board's changes of spells whose trail is still flying (or while a summon or merge is being
/// settled), in arrival order; one spell may wait several times.
class SpellChangeDeferralBuffer final {
public:
    explicit SpellChangeDeferralBuffer(Engine::Ref<TrailEffectEventChannel> trailChannel)
        : _trailChannel(std::move(trailChannel))
    {
    }

    /// Keeps the change when the spell must wait; false when it may be shown now.
    bool TryEnqueue(int32_t spellIndex);
    /// Forgets the spell's first waiting change.
    void Remove(int32_t spellIndex);
    /// Hands every change that no longer has to wait to `apply`, from the newest to the oldest. `apply` may change
    /// the buffer (or start a new suppression) meanwhile: each entry is looked at once, as the list stands then.
    void DrainReleasable(const Callback<void(int32_t)>& apply);

    const std::vector<int32_t>& Deferred() const noexcept { return _deferred; }

private:
    std::vector<int32_t> _deferred;
    Engine::Ref<TrailEffectEventChannel> _trailChannel;
};

} // namespace Morvane::Template
