#pragma once

#include "engine/base/Event.h"
#include "game/battle/units/common/IUnit.h"

namespace Morvane::Template {

class UnitInfo;

/// A unit on the player's side, a hero or the captain: it has live stats and faces left or right.
class IAllyUnit : public virtual IUnit {
public:
    virtual Engine::Ref<UnitInfo> GetUnitInfo() const = 0;
    /// The transform whose horizontal scale sign shows the facing.
    virtual Engine::Ref<Engine::Node> GetFacingTarget() const = 0;
    /// Raised after the facing flips.
    virtual Engine::Event<>& OnFacingChanged() = 0;

protected:
    ~IAllyUnit() = default;
};

} // namespace Morvane::Template
