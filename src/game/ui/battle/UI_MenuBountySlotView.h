#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/battle/IBountyCooldownSlot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Node;
namespace UI {
class Button;
class Image;
class Label;
} // namespace UI
} // namespace Engine

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

class LocalizedText;

/// One bounty of the bounty menu: its enemy, the level reached as stars, its reward, its enemy's health, and the
/// shared cooldown over it.
class UI_MenuBountySlotView final : public Engine::Component, public IBountyCooldownSlot {
public:
    FIELDS(UI_MenuBountySlotView, _bountyImage, _rewardPanelImage, _rewardIcon, _rewardAmountText, _hpText, _slotButton,
        _starList, _cooldownOverlay, _cooldownText)

    /// The slot's group index.
    Engine::Event<int> OnSlotClicked;

    /// A missing bounty or reward sprite clears the picture, a missing panel sprite keeps the template's panel.
    void Setup(int groupIndex, int level, std::shared_ptr<const Engine::SpriteFrame> bountySprite,
        std::shared_ptr<const Engine::SpriteFrame> rewardSprite,
        std::shared_ptr<const Engine::SpriteFrame> rewardPanelSprite, int rewardAmount, Engine::Color rewardAmountColor,
        int64_t enemyHealth);
    void SetCooldown(bool isCooling, int remainSeconds) override;

    int GroupIndex() const noexcept { return _groupIndex; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();

    Engine::Ref<Engine::UI::Image> _bountyImage;
    Engine::Ref<Engine::UI::Image> _rewardPanelImage;
    Engine::Ref<Engine::UI::Image> _rewardIcon;
    Engine::Ref<Engine::UI::Label> _rewardAmountText;
    Engine::Ref<Engine::UI::Label> _hpText;
    Engine::Ref<Engine::UI::Button> _slotButton;
    std::vector<Engine::Ref<Engine::Node>> _starList;
    Engine::Ref<Engine::Node> _cooldownOverlay;
    Engine::Ref<LocalizedText> _cooldownText;
    int _groupIndex = 0;
};

} // namespace Morvane::Template
