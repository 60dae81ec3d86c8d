#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/tables/pvp/SpecData_PvPInGameBattle.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct SpriteFrame;
class Node;
} // namespace Engine
namespace Engine::UI {
class Button;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

class FloatingUI_Currency;
class IPoolService;
class UI_PvpBattlePointSlotView;

/// The battle-point panel as drawn: the balance with a floating text on each gain, the button that opens the four
/// action slots in their display order, and the way out of lane targeting. Lookups go by action index.
class UI_InGamePvpBattlePointView final : public Engine::Component {
    FIELDS(UI_InGamePvpBattlePointView, _pvpBattlePointText, _currencyFloatingPrefab, _buffButton, _pvpBuffPanel,
        _pvpBuffImage, _targetCancelButton, _slotPrefab, _slotParent, _pvpBattlePointFloatingColor, _floatingOffset,
        _displayOrder)

public:
    Engine::Event<> OnBuffButtonClicked;
    Engine::Event<int> OnActionButtonClicked;
    Engine::Event<> OnTargetCancelClicked;

    bool IsBuffPanelActive() const;
    void SetPvpBattlePointText(int64_t points);
    void SpawnPvpBattlePointFloating(int64_t amount);
    void SetBuffPanelActive(bool active);
    /// The button with the balance, hidden while something covers its place.
    void SetBuffButtonShown(bool shown);
    void SetActionInfo(int actionIdx, std::shared_ptr<const Engine::SpriteFrame> icon, const std::string& nameLocalKey);
    void SetActionStyle(int actionIdx, bool isBuff, std::shared_ptr<const Engine::SpriteFrame> background);
    void SetActionCost(int actionIdx, int cost);
    void SetActionUsable(int actionIdx, bool usable);
    Engine::Ref<UI_PvpBattlePointSlotView> GetSlot(int actionIdx) const;
    void EnsureSlotCache();
    /// Takes the pool that lends the floating texts (keyed by the template's name), once; false without one.
    bool EnsureFloatingPool();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleBuffClick() { OnBuffButtonClicked.Raise(); }
    void HandleCancelClick() { OnTargetCancelClicked.Raise(); }
    void HandleSlotClicked(const int& actionIdx) { OnActionButtonClicked.Raise(actionIdx); }

    Engine::Ref<Engine::UI::Label> _pvpBattlePointText;
    Engine::TemplateRef<FloatingUI_Currency> _currencyFloatingPrefab;
    Engine::Ref<Engine::UI::Button> _buffButton;
    Engine::Ref<Engine::Node> _pvpBuffPanel;
    Engine::Ref<Engine::Node> _pvpBuffImage;
    Engine::Ref<Engine::UI::Button> _targetCancelButton;
    Engine::TemplateRef<UI_PvpBattlePointSlotView> _slotPrefab;
    Engine::Ref<Engine::Node> _slotParent;
    Engine::Color _pvpBattlePointFloatingColor { 1.0f, 0.55f, 0.2f, 1.0f };
    glm::vec2 _floatingOffset { 0, 30 };
    std::vector<EPvpBattlePointAction> _displayOrder { EPvpBattlePointAction::LaneStun, EPvpBattlePointAction::EnemyHp,
        EPvpBattlePointAction::ExtraEnemy, EPvpBattlePointAction::HeroRandom };
    std::array<Engine::Ref<UI_PvpBattlePointSlotView>, 4> _slotsByAction;
    bool _slotsBuilt = false;
    Engine::Ref<IPoolService> _floatingPool;
};

} // namespace Morvane::Template
