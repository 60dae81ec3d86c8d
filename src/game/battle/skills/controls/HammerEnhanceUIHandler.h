#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/controls/WorldUIHandlerBase.h"
#include "game/ui/toolkit/world/IFollowingHammerMan.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
class Node;
} // namespace Engine

namespace Morvane::Template {

class WorldUIEventChannel;

/// What the hammer's control shows.
struct HammerEnhanceUIState {
    int32_t CurrentLevel = 0;
    bool IsDestroyed = false;
    bool IsMaxLevel = false;
    bool CanAfford = false;
    int32_t RepairCost = 0;
    int32_t EnhanceCost = 0;
    float SuccessRate = 0.0f; // 0 to 1 and above: shown unclamped
};

/// Owns the hammer's enhancement panel over its hero: requests it from the world UI, passes its button on and draws
/// the level, price, currency and chance. A release before the panel arrives is honoured when it does.
class HammerEnhanceUIHandler final
    : public WorldButtonUIHandler<IFollowingHammerMan, &IFollowingHammerMan::OnEnhanceClicked> {
public:
    HammerEnhanceUIHandler(Engine::Ref<WorldUIEventChannel> channel,
        std::shared_ptr<const Engine::SpriteFrame> coinSprite,
        std::shared_ptr<const Engine::SpriteFrame> magicStoneSprite);

    /// The enhance or repair button was pressed.
    Engine::Event<>& OnEnhanceClicked() noexcept { return Clicked; }
    void SetChargingState(bool charging);
    void Refresh(const HammerEnhanceUIState& state);

protected:
    void OnMissingControl(const Engine::Node& uiObject) override;

private:
    std::shared_ptr<const Engine::SpriteFrame> _coinSprite;
    std::shared_ptr<const Engine::SpriteFrame> _magicStoneSprite;
};

} // namespace Morvane::Template
