#pragma once

#include "game/battle/rules/session/ISlotController.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Morvane::Template {

/// Which local controller feeds a slot: local slot 0 for this device's human (registered with input polling), and
/// zero-based global slots (lanes) for the bots that play absent players. Cleared on every session stop.
class SlotControlRegistry final {
public:
    /// Adds or replaces.
    void Register(int32_t slotIndex, std::shared_ptr<ISlotController> controller)
    {
        _controllers[slotIndex] = std::move(controller);
    }
    void Unregister(int32_t slotIndex) { _controllers.erase(slotIndex); }
    /// Null when absent.
    std::shared_ptr<ISlotController> Get(int32_t slotIndex) const
    {
        const auto found = _controllers.find(slotIndex);
        return found == _controllers.end() ? nullptr : found->second;
    }
    bool Contains(int32_t slotIndex) const { return _controllers.contains(slotIndex); }
    void Clear() { _controllers.clear(); }
    size_t Count() const { return _controllers.size(); }

private:
    std::map<int32_t, std::shared_ptr<ISlotController>> _controllers;
};

} // namespace Morvane::Template
