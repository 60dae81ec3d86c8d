#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/battle/IBountyCooldownSlot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct SpriteFrame;
class Node;
} // namespace Engine
namespace Engine::UI {
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

class LocalizedText;

/// One slot of the PvP bounty menu: the bounty's picture, its fixed level with its stars, its health and up to two
/// rewards, under the menu's shared cooldown.
class UI_MenuBountyPvPSlotView final : public Engine::Component, public IBountyCooldownSlot {
    FIELDS(UI_MenuBountyPvPSlotView, _bountyImage, _hpText, _slotButton, _levelText, _rewardPanelImage, _rewardIcon,
        _rewardAmountText, _rewardIcon2, _rewardAmountText2, _stars, _cooldownOverlay, _cooldownText)

public:
    static constexpr int StarStepPerSlot = 2;

    /// How one reward is drawn; the empty display has no icon, amount 0 and a transparent colour.
    struct RewardDisplay {
        std::shared_ptr<const Engine::SpriteFrame> Icon;
        int Amount = 0;
        Engine::Color AmountColor { 0, 0, 0, 0 };
    };

    Engine::Event<int> OnSlotClicked;

    /// A missing panel sprite keeps the template's panel; a reward without an icon hides it.
    void Setup(int slotIndex, int level, std::shared_ptr<const Engine::SpriteFrame> bountySprite,
        const RewardDisplay& reward1, std::shared_ptr<const Engine::SpriteFrame> rewardPanelSprite,
        const RewardDisplay& reward2, int64_t enemyHealth);
    void SetCooldown(bool isCooling, int remainSeconds) override;
    void UpdateStars(int slotIndex);
    int SlotIndex() const noexcept { return _slotIndex; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void ApplyReward(const Engine::Ref<Engine::UI::Image>& icon,
        const Engine::Ref<Engine::UI::Label>& amountText, const RewardDisplay& reward);
    void HandleClick() { OnSlotClicked.Raise(_slotIndex); }

    Engine::Ref<Engine::UI::Image> _bountyImage;
    Engine::Ref<Engine::UI::Label> _hpText;
    Engine::Ref<Engine::UI::Button> _slotButton;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Image> _rewardPanelImage;
    Engine::Ref<Engine::UI::Image> _rewardIcon;
    Engine::Ref<Engine::UI::Label> _rewardAmountText;
    Engine::Ref<Engine::UI::Image> _rewardIcon2;
    Engine::Ref<Engine::UI::Label> _rewardAmountText2;
    std::vector<Engine::Ref<Engine::Node>> _stars;
    Engine::Ref<Engine::Node> _cooldownOverlay;
    Engine::Ref<LocalizedText> _cooldownText;
    int _slotIndex = 0;
};

} // namespace Morvane::Template
