#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/ui/battle/IBountyCooldownSlot.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class ToastEventChannel;

/// Counts one bounty cooldown down in game time and shows it on every slot of its menu. The menu's slot list is
/// shared by reference, so slots added after the handler was built are reached too.
class BountyCooldownHandler final {
public:
    /// The refusal of a bounty called while the cooldown runs.
    static constexpr const char* CoolingToastKey = "toast_bounty_cooling";

    template <typename Slot>
        requires std::convertible_to<Slot*, IBountyCooldownSlot*>
    explicit BountyCooldownHandler(const std::vector<Engine::Ref<Slot>>& slots)
        : _state(std::make_shared<State>())
    {
        _state->visitSlots = [&slots](const std::function<void(IBountyCooldownSlot&)>& visit) {
            for (const auto& slot : slots)
                if (slot) // a destroyed slot is skipped
                    visit(*slot.Get());
        };
    }
    BountyCooldownHandler(const BountyCooldownHandler&) = delete;
    BountyCooldownHandler& operator=(const BountyCooldownHandler&) = delete;
    ~BountyCooldownHandler();

    bool IsCooling() const noexcept { return _state->isCooling; }

    /// Restarts the countdown from `coolTime` seconds; the destroy token of the menu ends it quietly.
    void StartCooldown(float coolTime, Engine::CancellationToken destroyToken);
    /// Takes up the cooldown the simulation still holds for `globalSlot`, as after a rejoin; nothing for an unknown
    /// slot (-1) or when none remains.
    void RestoreFromSimulation(int globalSlot, Engine::CancellationToken destroyToken);
    /// True while cooling, after telling the player so with the cooling toast: a tap then sends nothing.
    bool RefuseWhileCooling(const Engine::Ref<ToastEventChannel>& toasts) const;
    void UpdateSlots(bool isCooling, int remainSeconds) const;
    /// Cancels the running countdown.
    void Dispose();

private:
    // What the countdown shares with its handler; it outlives the handler while a cancelled countdown unwinds.
    struct State {
        std::function<void(const std::function<void(IBountyCooldownSlot&)>&)> visitSlots;
        bool isCooling = false;
        float cooldownRemain = 0;
        bool alive = true; // false once the handler, and so the slot list, is gone
        void UpdateSlots(bool cooling, int remainSeconds) const;
    };

    static Engine::Task<> CountdownAsync(std::shared_ptr<State> state, Engine::CancellationSource linked);

    std::shared_ptr<State> _state;
    std::optional<Engine::CancellationSource> _cooldownCts;
};

} // namespace Morvane::Template
