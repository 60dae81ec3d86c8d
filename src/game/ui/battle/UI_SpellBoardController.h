#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "lockstep/EventDispatcher.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class EffectEventChannel;
class ISpellSellRewardPolicy;
class PlayerEventChannel;
class PopupEventChannel;
class SpecData_InGameInfo;
class SpecData_Spell;
class PopupBase;
class SpecData_SpellInfo;
class SpecData_SpellSellPrice;
class SpellBoardFocusController;
class SpellChangeDeferralBuffer;
class SpellMergeService;
class SpellSellService;
class SpellSlotRefresher;
class StatCalculator;
class TrailEffectEventChannel;
class TutorialEventChannel;
class TutorialStepData;
class UI_SpellBoardSlotView;
class UI_SpellBoardView;
class UI_SpellSellFloatingView;
class UserInGameModel;

/// The local player's spells as a fixed grid, one line per element and one slot per grade. A tap focuses a slot and
/// opens its info; a second tap merges three copies into a spell of the next grade; the focused slot's sell button
/// sells one copy. Every change of a spell whose summon or merge trail is still flying is held back, so that its
/// count rises when the trail lands.
class UI_SpellBoardController final : public Engine::Component {
public:
    FIELDS(UI_SpellBoardController, _view, _sellFloatingView, _materialFocusColor, _bookmarkFocusColor)

    /// The order of every sweep over the board.
    static constexpr std::array<ESpellElement, 3> Elements { ESpellElement::Water, ESpellElement::Fire,
        ESpellElement::Lightning };
    static constexpr std::array<ESpellGrade, 6> Grades { ESpellGrade::Common, ESpellGrade::UnCommon, ESpellGrade::Rare,
        ESpellGrade::Epic, ESpellGrade::Legendary, ESpellGrade::Mythic };
    static constexpr int32_t ELEMENT_LOCK_SLOT_COUNT = 4;

    UI_SpellBoardController();
    ~UI_SpellBoardController() override;

    /// Marks each listed spell's slot with the copies the recipe needs (a spell listed twice needs two).
    void ShowRecipeFocus(const std::vector<int32_t>& spellIndices, bool isBookmark);
    void ClearRecipeFocus();

    void HandleSpellChanged(const int& spellIndex);
    void HandleSlotClicked(const ESpellElement& element, const int32_t& gradeIndex);
    void HandleSellClicked(const ESpellElement& element, const int32_t& gradeIndex);
    void HandleTrailArrived(const int32_t& spellIndex);
    void HandleDeferralChanged();
    void HandleSpellBoardRefreshRequested();
    void HandleSpellMutateMarked(const int32_t& spellIndex, const bool& active, const EEffectType& effectType);
    void HandleSpellMutateReplaced(const int32_t& spellIndex);
    void HandleSpellBuffEffectChanged(const int32_t& spellIndex, const bool& active);
    void HandleFocusAutoCleared();
    /// A tutorial step with a forced merge result sets it for the next merge; its completion drops it.
    void HandleTutorialStepStarted(const std::shared_ptr<const TutorialStepData>& step);
    void HandleTutorialStepCompleted(const std::shared_ptr<const TutorialStepData>& step);
    void HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int& level);
    void ApplyBuffEffects(bool active, ESpellElement allowed);
    void RefreshBuffEffectsFromSimulation();
    bool TryMerge();
    int32_t ResolveLocalPlayerIndex();

    /// For the battle's loading (`PopupManager::WarmTextsAsync`): the spell info popup set up for each spell of the
    /// board's grid, as a tap on its slot opens it.
    std::vector<std::function<void(PopupBase&)>> SpellInfoSetups() const;

    Engine::Ref<UI_SpellBoardSlotView> GetSlot(ESpellElement element, int32_t gradeIndex) const;
    const SpellBoardFocusController& Focus() const;
    const SpellChangeDeferralBuffer& Deferral() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    /// The idle wallet's sale in an idle match, the battle's coins and stones otherwise.
    std::unique_ptr<ISpellSellRewardPolicy> CreateSellRewardPolicy(
        std::shared_ptr<SpecData_SpellSellPrice> sellPrices, std::shared_ptr<SpecData_InGameInfo> inGameInfo) const;
    void ApplySpellChanged(int32_t spellIndex);
    static bool HasSpellInfoPopup();
    void OpenSpellInfoPopup(int32_t spellIndex);
    void HandleSpellInfoPopupOpened(Engine::Ref<PopupBase> popup);
    void RegisterSlots();
    void UnregisterSlots();
    void SubscribeSimulation();
    void LoadSlotArt();
    void HandleUserSlotResolved();
    bool IsOverBoardSlot(const glm::vec2& screen) const;

    Engine::Ref<UI_SpellBoardView> _view;
    Engine::Ref<UI_SpellSellFloatingView> _sellFloatingView;
    Engine::Color _materialFocusColor = Engine::Color::FromRgba8(147, 255, 52);
    Engine::Color _bookmarkFocusColor = Engine::Color::FromRgba8(255, 235, 4);

    std::shared_ptr<SpecData_Spell> _specSpell;
    std::shared_ptr<SpecData_SpellInfo> _specSpellInfo;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<StatCalculator> _statCalculator;
    std::unique_ptr<SpellMergeService> _mergeService;
    std::unique_ptr<SpellSellService> _sellService;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<TrailEffectEventChannel> _trailEventChannel;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    Engine::Ref<TutorialEventChannel> _tutorialEventChannel;
    Engine::Owned<SpellBoardFocusController> _focus;
    std::unique_ptr<SpellChangeDeferralBuffer> _deferral;
    std::unique_ptr<SpellSlotRefresher> _slotRefresher;
    std::vector<Lockstep::Subscription> _simulationSubscriptions;

    int32_t _localPlayerIndex = -1;
    int32_t _mergeSourceSpellIndex = -1;
    int32_t _pendingInfoSpellIndex = -1; // the spell whose info popup is opening
    int32_t _sellSourceSpellIndex = -1;
    std::map<int32_t, int32_t> _recipeCountCache;
};

} // namespace Morvane::Template
