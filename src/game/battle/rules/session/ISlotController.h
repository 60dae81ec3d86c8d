#pragma once

#include <cstdint>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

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

} // namespace Morvane::Template
