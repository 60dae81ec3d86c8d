#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/economy/HeroSummonService.h"
#include "game/battle/units/InGameHeroOwnership.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/ui/battle/HeroBookmarkStore.h"
#include "game/ui/battle/HeroMaterialProgressCalculator.h"
#include "game/ui/battle/HeroPreviewSummonRunner.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class InGameSpellWeightSetting;
class IPoolService;
class ITextureService;
class PlayerEventChannel;
class PopupBase;
class PopupEventChannel;
class SpecData_HeroDef;
class SpecData_Spell;
class SpecData_TutorialSetting;
class StatCalculator;
class ToastEventChannel;
class UI_MenuHeroSlotView;
class UserHeroModel;
class UserInGameModel;

/// The board's hero menu: one slot per root hero, showing how far its recipe's spells are collected. A first tap
/// selects a hero, highlights its recipe and explains it; a second tap on the same hero summons it. Ready heroes sort
/// first. One hero may be bookmarked: its recipe stays highlighted while nothing else is asked, across matches.
class UI_MenuHeroController final : public Engine::Component {
public:
    FIELDS(UI_MenuHeroController, _slotPrefab, _slotContainer)

    /// The selected hero's recipe, or empty to clear the highlight.
    Engine::Event<std::vector<int32_t>> OnRecipeFocusRequested;
    Engine::Event<> OnHeroSummoned;
    /// The bookmarked hero's recipe, or empty when none is bookmarked.
    Engine::Event<std::vector<int32_t>> OnBookmarkRecipeChanged;

    /// Builds the slots, once; the menu board calls it while it starts.
    Engine::Task<> Initialize();
    void RefreshAll();
    void ReorderSlotsBySummonability();
    void HandleSlotClicked(const int& heroIndex);
    void HandleBookmarkClicked(const int& heroIndex);
    void TryHeroSummon(int heroIndex);
    void SelectSlot(int heroIndex);
    void ClearSelection();
    void OpenHeroInfoPopup(int heroIndex);
    void ApplyBookmarkToSlots();
    void EmitBookmarkRecipe();
    void LoadBookmark();
    bool IsBookmarkableHero(int heroIndex) const;
    const std::string& GetSlotPoolKey();
    /// The one-based player number of this device's human; -1 while unknown.
    int GetLocalPlayerIndex() const;
    /// Whether the area of the one-based player has a cell a hero could stand on.
    bool HasAvailableFieldCell(int playerIndex) const;
    bool IsHeroUnlocked(int heroIndex) const;
    /// Every material held and the hero not banned.
    bool CanSummonNow(int heroIndex);
    /// The copies held towards the recipe, each spell counted at most as often as it is listed.
    int CalculateOwnedCount(const std::vector<int>& spellIndices);
    void HandleSpellChanged(const int& spellIndex);
    void HandleBanApplied();

    const std::vector<Engine::Ref<UI_MenuHeroSlotView>>& Slots() const noexcept { return _slots; }
    int FocusedHeroIndex() const noexcept { return _focusedHeroIndex; }
    int BookmarkedHeroIndex() const noexcept { return _bookmarkedHeroIndex; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureResolved();
    Engine::Task<> CreateSlots();
    void SetupSlotsFromContainer();
    void AddSlot(const Engine::Ref<UI_MenuHeroSlotView>& slot, const HeroDefData& hero);
    void HandleHeroInfoPopupOpened(Engine::Ref<PopupBase> popup);
    std::vector<int32_t> RecipeOf(int heroIndex) const;

    Engine::TemplateRef<UI_MenuHeroSlotView> _slotPrefab;
    Engine::Ref<Engine::Node> _slotContainer;
    Engine::Ref<StatCalculator> _statCalculator; // the battle's stats, a global service
    Engine::Ref<InGameSpellWeightSetting> _weightSetting; // the game's grade weights, a global service

    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    std::shared_ptr<SpecData_TutorialSetting> _specTutorialSetting;
    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<UserHeroModel> _userHeroModel;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<ITextureService> _textureService;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    std::optional<InGameHeroOwnership> _heroOwnership;
    std::optional<HeroMaterialProgressCalculator> _materialProgressCalculator;
    std::optional<HeroSummonService> _heroSummonService;
    std::optional<HeroPreviewSummonRunner> _summonRunner;
    HeroSkinAppearanceResolver _skinAppearance;
    HeroBookmarkStore _bookmarkStore;
    bool _resolved = false;
    bool _initialized = false;

    std::vector<Engine::Ref<UI_MenuHeroSlotView>> _slots;
    std::vector<HeroDefData> _slotHeroData;
    int _focusedHeroIndex = -1;
    int _bookmarkedHeroIndex = HeroBookmarkStore::NONE;
    int _pendingInfoHeroIndex = -1;
    std::string _slotPoolKey;
    std::map<int, int> _requiredCountCache;
    std::vector<Lockstep::Subscription> _simulationSubscriptions;
};

} // namespace Morvane::Template
