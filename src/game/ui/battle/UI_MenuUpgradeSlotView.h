#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <memory>
#include <optional>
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

class ISoundService;

/// One in-battle upgrade: its level, the price of the next level, or the max panel once there is none.
class UI_MenuUpgradeSlotView final : public Engine::Component {
public:
    FIELDS(UI_MenuUpgradeSlotView, _costIcon, _costText, _levelText, _slotButton, _maxPanel, _upgradeEffect,
        _upgradeType, _upgradeEffectDuration)

    Engine::Event<EInGameUpgradeType> OnSlotClicked;

    EInGameUpgradeType UpgradeType() const noexcept { return _upgradeType; }
    void UpdateSlot(int level, int cost, std::shared_ptr<const Engine::SpriteFrame> costSprite, bool isMax);
    void SetCostColor(bool isEnough);
    /// Has the level and the cost it shows laid out and drawn ahead while the slot is hidden, the cost in both of its
    /// colours (`Label::WarmUnshown`); the cost is left in the colour of enough currency.
    void WarmLevelTexts();
    /// The upgrade sound, then the effect for its duration of game time.
    void PlayUpgradeEffect();

    /// The first slot of `type` among `slots`, or none.
    static Engine::Ref<UI_MenuUpgradeSlotView> FindSlot(
        const std::vector<Engine::Ref<UI_MenuUpgradeSlotView>>& slots, EInGameUpgradeType type);
    /// What a menu shows of a level that rose: the slot's sound and effect, when it has a slot, and for the heroes'
    /// attack an effect on every hero of the player's.
    static void ShowLevelRise(const Engine::Ref<UI_MenuUpgradeSlotView>& slot, EInGameUpgradeType type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleClick();
    Engine::Task<> ShowEffectAsync(Engine::CancellationToken token);

    Engine::Ref<Engine::UI::Image> _costIcon;
    Engine::Ref<Engine::UI::Label> _costText;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Button> _slotButton;
    Engine::Ref<Engine::Node> _maxPanel;
    Engine::Ref<Engine::Node> _upgradeEffect;
    EInGameUpgradeType _upgradeType = EInGameUpgradeType::None;
    float _upgradeEffectDuration = 1.0f; // seconds, game time
    std::optional<Engine::CancellationSource> _effectCts;
    Engine::Ref<ISoundService> _soundService;
};

} // namespace Morvane::Template
