#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Geometry.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/EventDispatcher.h"

#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class FollowingUIBase;
class HeroController;
class MapCell;
class SpecData_HeroLevel;
class SpecData_Skill;
class StatCalculator;
class UI_InGameHeroInfoPopupView;
class UnitInfo;
class UserInGameModel;
struct SkillData;

/// Explains a hero during a battle: a card of the hero menu (the local player's numbers) or a hero standing on the
/// board (its live stats and its owner's). Attack with its in-battle bonus, cooldown, level, damage type and skills,
/// each selectable, with locks for skills the level has not reached; kept current while open.
class UI_InGameHeroInfoPopupController final : public PopupBase {
public:
    FIELDS(UI_InGameHeroInfoPopupController, _view)

    void Setup() override { }
    /// `ownerPlayerIndex` is the owner's zero-based slot, -1 for the local player; a menu card passes no unit and no
    /// entity. Throws `std::out_of_range` for a hero the hero table does not hold.
    void SetHeroData(int heroIndex, bool showBackgroundClose, Engine::Ref<UnitInfo> unitInfo, int ownerPlayerIndex,
        std::optional<Lockstep::EntityHandle> heroEntity);
    void UpdateHeroBaseInfo();
    void UpdateSkillInfo(const SkillData& skill);
    /// The skill's parameters with what the stored hero level adds to them.
    std::vector<float> BuildEffectiveSkillValues(const SkillData& skill) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    float ResolveSummonedHeroCooldown() const;
    /// Takes the view of the shown hero on the board and the elements that follow it, or forgets them.
    void FindShownHero();
    /// The window rectangle that the shown hero on the board and its shown buttons take; nothing for a menu card.
    std::optional<Engine::Rect> ShownHeroArea() const;
    /// What of the board the popup keeps clear of where it can, widest first: the board the shown hero stands on
    /// with the player's own, when the hero is another's, then the hero's board alone; each as heroes like the shown
    /// one would take it standing on all of its cells (`heroArea` stretched from the hero's cell to the outer cells).
    /// None when the hero stands on no cell of the map.
    std::vector<Engine::Rect> ShownBoardAreas(const Engine::Rect& heroArea) const;
    void AttachUnitInfo(Engine::Ref<UnitInfo> unitInfo);
    void HandleSkillSlotClick(const int& skillIndex);
    void HandleBackgroundClose();
    void HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int& level);
    void HandleSimulationUpgradeChanged(int32_t playerIndex, int32_t upgradeType);

    Engine::Ref<StatCalculator> _statCalculator; // the battle's stats, a global service
    Engine::Ref<UI_InGameHeroInfoPopupView> _view;
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    std::shared_ptr<SpecData_Skill> _specSkill;
    std::shared_ptr<SpecData_HeroLevel> _specHeroLevel;
    Engine::Ref<UserInGameModel> _userInGameModel;
    HeroDefData _currentHeroData;
    int _currentHeroIndex = -1;
    Engine::Ref<UnitInfo> _currentUnitInfo;
    int _currentOwnerPlayerIndex = -1;
    std::optional<Lockstep::EntityHandle> _currentHeroEntity;
    HeroSkinAppearanceResolver _skinAppearance;
    int _currentBaseHeroIdx = -1;
    int _currentHeroLevel = 1;
    std::vector<Lockstep::Subscription> _simulationSubscriptions;
    /// The shown hero's view on the board and the world elements (bars, buttons) that follow it, which the popup
    /// keeps clear of; none for a menu card.
    Engine::Ref<HeroController> _shownHero;
    std::vector<Engine::Ref<FollowingUIBase>> _shownHeroElements;
    /// The cells of the board the shown hero stands on (its owner's area, or lane in a duel), but the bench; and
    /// those of the player's own board when the hero is another's.
    std::vector<Engine::Ref<MapCell>> _shownBoardCells;
    std::vector<Engine::Ref<MapCell>> _localBoardCells;
};

} // namespace Morvane::Template
