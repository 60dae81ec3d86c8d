#pragma once

#include "engine/base/Event.h"
#include "game/battle/rules/economy/EResourceKind.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

/// What hero skills pay their costs with; the battle's coins and stones, or the idle wallet.
struct HeroSkillPayment {
    bool Paid = false;
    int64_t SimCost = 0; // the amount the simulation charges when it runs the caller's command
    int RequestId = 0; // the reservation the command carries
};

/// The costs of hero skills, a scene service of the battle.
class IHeroSkillCostService {
public:
    /// Raised when a balance the costs are paid from changes.
    virtual Engine::Event<>& OnBalanceChanged() = 0;
    virtual bool CanAfford(EResourceKind kind, int64_t amount) const = 0;
    /// The sprite of the currency a cost is shown in; none when it has no sprite.
    virtual std::shared_ptr<const Engine::SpriteFrame> GetCostIcon(EResourceKind kind) const = 0;
    /// A cost paid on the spot.
    virtual bool TrySpend(EResourceKind kind, int64_t amount, Callback<void()> onRejected) = 0;
    /// A cost that travels inside the caller's own command.
    virtual HeroSkillPayment TryPayForCommand(EResourceKind kind, int64_t amount, Callback<void()> onRejected) = 0;

protected:
    ~IHeroSkillCostService() = default;
};

} // namespace Morvane::Template
