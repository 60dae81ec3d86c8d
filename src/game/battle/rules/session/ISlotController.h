#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

class BotBrainController;

/// What feeds one player slot each tick. Every game action travels as a command, so the per-tick input itself is
/// always empty: a controller only says whether it produced that input.
class ISlotController {
public:
    virtual ~ISlotController() = default;
    virtual bool TryGenerateInput(const Lockstep::Frame* frame, int32_t slotIndex) = 0;
};

/// This device's human: produces the (empty) input while it has a provider.
class HumanSlotController final : public ISlotController {
public:
    explicit HumanSlotController(bool hasInputProvider = true)
        : _hasInputProvider(hasInputProvider)
    {
    }
    bool TryGenerateInput(const Lockstep::Frame*, int32_t) override { return _hasInputProvider; }

private:
    bool _hasInputProvider;
};

/// A slot a bot plays: its brain acts through the commands it sends, so the controller never produces input.
class BotSlotController final : public ISlotController {
public:
    explicit BotSlotController(Engine::Ref<BotBrainController> brain);
    bool TryGenerateInput(const Lockstep::Frame*, int32_t) override { return false; }
    const Engine::Ref<BotBrainController>& Brain() const { return _brain; }
    /// Destroys the brain's scene object when both still exist.
    void Dispose();

private:
    Engine::Ref<BotBrainController> _brain;
};

} // namespace Morvane::Template
