/*
 * Fills the hero info popup and keeps it current and clear of the hero it describes. SetHeroData
 * is the entry point: it stores the hero, owner, stats and entity, looks the hero up on the board,
 * then writes the base stats, level, skill slots and one skill's text. From then on stat and
 * upgrade events lead back to UpdateHeroBaseInfo, slot taps to UpdateSkillInfo, and OnLateUpdate
 * places the popup again. The update methods read the stored _current fields, so these have to be
 * set first; OnDisable drops the handles to the hero and its board.
 */
#include "game/ui/battle/UI_InGameHeroInfoPopupController.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/HeroSkillUnlockUtility.h"
#include "game/battle/units/common/AttackRangeIndicator.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroLevel.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/ui/battle/UI_InGameHeroInfoPopupView.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/HeroAttackComponent.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameHeroInfoPopupController);

void UI_InGameHeroInfoPopupController::OnCreate()
{
    PopupBase::OnCreate();
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    // Without the table service the table handles stay empty, and SetHeroData then throws for any
    // hero, as it finds no row.
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specHeroDef = tables->GetSpecData<SpecData_HeroDef>();
        _specSkill = tables->GetSpecData<SpecData_Skill>();
        _specHeroLevel = tables->GetSpecData<SpecData_HeroLevel>();
    }
    if (const auto data = services.Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
    _statCalculator = services.Get<StatCalculator>();
}

void UI_InGameHeroInfoPopupController::OnEnable()
{
    PopupBase::OnEnable();
    if (_view) {
        _view->OnSkillSlotClick.Subscribe(this, &UI_InGameHeroInfoPopupController::HandleSkillSlotClick);
        _view->OnBackgroundClick.Subscribe(this, &UI_InGameHeroInfoPopupController::HandleBackgroundClose);
    }
    if (_userInGameModel)
        _userInGameModel->OnUpgradeLevelChanged.Subscribe(
            this, &UI_InGameHeroInfoPopupController::HandleUpgradeLevelChanged);
    // The handler is a lambda, so there is no member function to unsubscribe: its subscription is
    // kept in the list that OnDisable clears. It tests its handle to the popup before calling in.
    const Engine::Ref<UI_InGameHeroInfoPopupController> self(this);
    _simulationSubscriptions.push_back(QuantumViewFrame::Events().Subscribe<EventPlayerInGameUpgradeChanged>(
        [self](const EventPlayerInGameUpgradeChanged& event) {
            if (self)
                self->HandleSimulationUpgradeChanged(event.PlayerIndex, event.UpgradeType);
        }));
}

void UI_InGameHeroInfoPopupController::OnDisable()
{
    PopupBase::OnDisable();
    if (_view) {
        _view->OnSkillSlotClick.Unsubscribe(this, &UI_InGameHeroInfoPopupController::HandleSkillSlotClick);
        _view->OnBackgroundClick.Unsubscribe(this, &UI_InGameHeroInfoPopupController::HandleBackgroundClose);
    }
    if (_userInGameModel)
        _userInGameModel->OnUpgradeLevelChanged.Unsubscribe(
            this, &UI_InGameHeroInfoPopupController::HandleUpgradeLevelChanged);
    _simulationSubscriptions.clear();
    // An empty handle only unsubscribes from the current stats, so that a hero living on after the
    // popup closed no longer redraws it.
    AttachUnitInfo({});
    _shownHero.Reset();
    _shownHeroElements.clear();
    _shownBoardCells.clear();
    _localBoardCells.clear();
}

void UI_InGameHeroInfoPopupController::OnLateUpdate()
{
    // The hero's buttons show and hide, and the skill chosen changes the popup's height: it is placed again each
    // frame, which writes nothing while neither changed. A hero that left the board leaves it where it stands.
    if (!_view || !_shownHero)
        return;
    if (const std::optional<Engine::Rect> area = ShownHeroArea())
        _view->KeepClearOf(area, ShownBoardAreas(*area));
}

void UI_InGameHeroInfoPopupController::FindShownHero()
{
    // Everything is emptied first, since each early return below must leave no elements or cells
    // of the previous hero behind.
    _shownHero.Reset();
    _shownHeroElements.clear();
    _shownBoardCells.clear();
    _localBoardCells.clear();
    // A hero given without an entity gets no locator and so no shown hero. Past the check below,
    // the locator is therefore known not to be null.
    SceneServiceLocator* locator = _currentHeroEntity ? SceneServiceLocator::Instance() : nullptr;
    if (const auto heroes = locator ? locator->Get<IHeroService>() : Engine::Ref<IHeroService>())
        _shownHero = heroes->GetHeroController(*_currentHeroEntity);
    if (!_shownHero)
        return;
    _shownHeroElements = FollowingUIBase::FollowingElementsOf(_shownHero->GetNode());
    const Engine::Ref<IMapService> map = locator->Get<IMapService>();
    const Engine::Ref<MapCell> cell = _shownHero->CurrentCell();
    if (!map || !cell)
        return;
    // A player's board is the area (the lane in a duel) of its zero-based slot; the bench lies beside it.
    const auto boardOf = [&map, &cell](int32_t player) {
        // A negative player has no area and gets an empty list instead of a lookup.
        std::vector<Engine::Ref<MapCell>> cells
            = player >= 0 ? map->GetCellsForArea(player) : std::vector<Engine::Ref<MapCell>>();
        // Null cells go, and so do bench cells other than the hero's own, so that an empty bench
        // place does not widen the area the popup keeps clear of.
        std::erase_if(cells,
            [&cell](const Engine::Ref<MapCell>& other) { return !other || (other->IsBench() && other != cell); });
        return cells;
    };
    const int32_t owner = _shownHero->OwnerPlayerIndex();
    // Brings the one-based player index down to the zero-based slot the areas use: player 1 has
    // slot 0, and an index of 0 gives -1, for which boardOf returns no cells.
    const int32_t local = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    _shownBoardCells = boardOf(owner);
    // When the hero is the player's own, the list stays empty and ShownBoardAreas returns a single
    // area.
    if (local != owner)
        _localBoardCells = boardOf(local);
}

std::optional<Engine::Rect> UI_InGameHeroInfoPopupController::ShownHeroArea() const
{
    const HeroController* hero = _shownHero.TryGet();
    const Engine::Camera* camera = Engine::Camera::Main();
    // An inactive hero or a missing camera gives no area rather than an empty rectangle:
    // OnLateUpdate then leaves the popup where it is, and SetHeroData tells the view that there is
    // none.
    if (!hero || !camera || !hero->GetNode().IsActiveInHierarchy())
        return std::nullopt;
    std::optional<Engine::Rect> area;
    // Grows the area to the smallest rectangle that holds both: 10 to 30 across joined with 20 to
    // 50 gives 10 to 50. The first rectangle is taken as it is, so the window's origin is not
    // drawn in.
    const auto add = [&area](const Engine::Rect& rect) {
        area = area
            ? Engine::Rect::FromEdges(std::min(area->Left(), rect.Left()), std::min(area->Bottom(), rect.Bottom()),
                  std::max(area->Right(), rect.Right()), std::max(area->Top(), rect.Top()))
            : rect;
    };
    // What is drawn of the hero, from the world to the window, but the circle of its range that shows while it is
    // selected, and the buttons and bars over it.
    for (const Engine::Ref<Engine::SpriteRenderer>& sprite :
        hero->GetNode().GetComponentsInChildren<Engine::SpriteRenderer>()) {
        const Engine::Rect bounds = sprite->Bounds();
        // Empty bounds are skipped, since even a rectangle without size would stretch the area to
        // where it lies.
        if (bounds.IsEmpty() || sprite->GetComponent<AttackRangeIndicator>())
            continue;
        const glm::vec2 a = camera->WorldToScreen({ bounds.Left(), bounds.Bottom() });
        const glm::vec2 b = camera->WorldToScreen({ bounds.Right(), bounds.Top() });
        // The corners are sorted again after the projection, so that left stays left of right
        // should the camera flip an axis.
        add(Engine::Rect::FromEdges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
    }
    // The list dates from FindShownHero, so each element is asked again whether it shows over this
    // hero now.
    for (const Engine::Ref<FollowingUIBase>& element : _shownHeroElements)
        if (element && element->ShowsOver(hero->GetNode()))
            if (const std::optional<Engine::Rect> shown = element->ShownScreenRect())
                add(*shown);
    return area;
}

std::vector<Engine::Rect> UI_InGameHeroInfoPopupController::ShownBoardAreas(const Engine::Rect& heroArea) const
{
    std::vector<Engine::Rect> areas;
    const HeroController* hero = _shownHero.TryGet();
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Ref<MapCell> own = hero ? hero->CurrentCell() : Engine::Ref<MapCell>();
    if (!own || !camera || _shownBoardCells.empty())
        return areas;
    const auto onScreen = [camera](const MapCell& cell) {
        const glm::vec3 at = cell.ViewPosition();
        return camera->WorldToScreen({ at.x, at.y });
    };
    const glm::vec2 from = onScreen(*own);
    // Both offsets start at zero, the hero's own cell, so the result is never smaller than
    // heroArea. The two calls of the lambda share them without a reset, which makes the second
    // area contain the first.
    glm::vec2 low { 0, 0 };
    glm::vec2 high { 0, 0 };
    const auto stretched = [&](const std::vector<Engine::Ref<MapCell>>& cells) {
        for (const Engine::Ref<MapCell>& cell : cells)
            if (cell) {
                // With a hero area from 100 to 140 across, its cell at 120 and board cells from 60
                // to 300, the offsets are -60 and 180, and the area becomes 40 to 320: the room
                // the hero would take up on any of these cells.
                const glm::vec2 offset = onScreen(*cell) - from;
                low = glm::min(low, offset);
                high = glm::max(high, offset);
            }
        return Engine::Rect::FromEdges(
            heroArea.Left() + low.x, heroArea.Bottom() + low.y, heroArea.Right() + high.x, heroArea.Top() + high.y);
    };
    // Has to be worked out before the local board: in the other order, the area of the hero's
    // board would take in the player's own as well.
    const Engine::Rect board = stretched(_shownBoardCells);
    if (!_localBoardCells.empty())
        areas.push_back(stretched(_localBoardCells)); // the hero's board and, grown on, the player's own
    // The list runs from the wider area to the narrower one, and holds just this one when there is
    // no second board.
    areas.push_back(board);
    return areas;
}

// Leaves the old stats before taking the new ones, so at most one unit redraws the popup, and
// passing the same unit again does not subscribe twice.
void UI_InGameHeroInfoPopupController::AttachUnitInfo(Engine::Ref<UnitInfo> unitInfo)
{
    // A pooled hero's stats may already be gone; a dead handle is simply dropped.
    if (_currentUnitInfo)
        _currentUnitInfo->OnStatChanged.Unsubscribe(this, &UI_InGameHeroInfoPopupController::UpdateHeroBaseInfo);
    _currentUnitInfo = unitInfo ? std::move(unitInfo) : Engine::Ref<UnitInfo>();
    if (_currentUnitInfo)
        _currentUnitInfo->OnStatChanged.Subscribe(this, &UI_InGameHeroInfoPopupController::UpdateHeroBaseInfo);
}

void UI_InGameHeroInfoPopupController::SetHeroData(int heroIndex, bool showBackgroundClose,
    Engine::Ref<UnitInfo> unitInfo, int ownerPlayerIndex, std::optional<Lockstep::EntityHandle> heroEntity)
{
    const SpecRow<HeroDefData> hero = _specHeroDef ? _specHeroDef->GetHeroData(heroIndex) : SpecRow<HeroDefData>();
    // The check comes before any field changes, so an unknown index throws and leaves the previous
    // hero shown as it was.
    if (!hero)
        throw std::out_of_range(
            "the hero info popup was given hero " + std::to_string(heroIndex) + ", which the hero table does not hold");
    if (_view)
        _view->SetBackgroundCloseEnabled(showBackgroundClose);
    _currentHeroIndex = heroIndex;
    _currentHeroData = *hero;
    _currentHeroEntity = heroEntity;
    _currentOwnerPlayerIndex = ownerPlayerIndex;
    AttachUnitInfo(std::move(unitInfo));
    // Reads _currentHeroEntity, so it has to follow the assignments above; the placing at the end
    // relies on what it finds.
    FindShownHero();
    UpdateHeroBaseInfo();
    if (_view)
        _view->UpdateDamageIcon(_currentHeroData.DamageType);

    // The hero table cannot be null here: without it the lookup above gives no row and throws.
    _currentBaseHeroIdx = _specHeroDef->GetBaseHeroIdx(heroIndex);
    // Without a calculator the hero counts as level 1, which also decides the skills shown as
    // unlocked.
    _currentHeroLevel = _statCalculator ? _statCalculator->GetHeroLevel(heroIndex, ownerPlayerIndex) : 1;
    if (!_view)
        return;
    _view->UpdateLevelText(_currentHeroLevel);

    const std::vector<int> skills
        = HeroSkillDisplayUtility::FilterVisibleSkills(&_currentHeroData, _currentHeroData.skillIndex);
    // Both lists run parallel to the skills, one entry for each. A skill without a table row still
    // adds an empty icon key, which keeps the three in step.
    std::vector<bool> unlocked;
    std::vector<std::string> icons;
    for (const int skill : skills) {
        unlocked.push_back(HeroSkillUnlockUtility::IsSkillUnlocked(
            _specHeroLevel.get(), _currentBaseHeroIdx, _currentHeroLevel, skill));
        const SpecRow<SkillData> row = _specSkill ? _specSkill->GetSkillData(skill) : SpecRow<SkillData>();
        icons.push_back(row ? row->IconKey : std::string());
    }
    _view->SetupSkillSlots(skills, unlocked, icons);
    if (!skills.empty()) {
        // Describes the first unlocked skill, or the first of all when none is unlocked: skills
        // 11, 12 and 13 with false, true, true show 12.
        const auto firstUnlocked = std::find(unlocked.begin(), unlocked.end(), true);
        const int shown = firstUnlocked == unlocked.end() ? skills.front() : skills[firstUnlocked - unlocked.begin()];
        if (const SpecRow<SkillData> row = _specSkill ? _specSkill->GetSkillData(shown) : SpecRow<SkillData>())
            UpdateSkillInfo(*row);
    }
    // A hero on the board keeps in sight: the popup stands clear of it and its buttons, at the height its texts
    // give it now.
    if (_shownHero)
        Engine::UI::Canvas::ForceUpdateCanvases();
    const std::optional<Engine::Rect> area = ShownHeroArea();
    // Called even without an area, unlike in OnLateUpdate, so that a popup used again for a hero
    // off the board is told there is nothing to keep clear of.
    _view->KeepClearOf(area, area ? ShownBoardAreas(*area) : std::vector<Engine::Rect>());
}

// Prefers the cooldown the simulation holds for this very hero, then the calculator's, and last
// the table's plain value. A missing frame, entity or attack component leads to the fallbacks.
float UI_InGameHeroInfoPopupController::ResolveSummonedHeroCooldown() const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    const HeroAttackComponent* attack
        = frame && _currentHeroEntity ? frame->TryGet<HeroAttackComponent>(*_currentHeroEntity) : nullptr;
    // Raw is a fixed-point number with 16 fractional bits, so dividing by 65536 gives its value:
    // 98304 becomes 1.5.
    if (attack)
        return static_cast<float>(attack->BaseCooldown.Raw) / 65536.0f;
    return _statCalculator ? _statCalculator->GetHeroEffectiveCoolDown(_currentHeroData, _currentOwnerPlayerIndex)
                           : _currentHeroData.Cooldown;
}

void UI_InGameHeroInfoPopupController::UpdateHeroBaseInfo()
{
    // The upgrade events are subscribed from OnEnable on and can arrive before a hero was set; a
    // negative index counts as no hero.
    if (!_view || _currentHeroIndex < 0)
        return;
    const int hero = _currentHeroIndex;
    const int owner = _currentOwnerPlayerIndex;
    _view->UpdateIcon(_skinAppearance.GetProfileInfoKey(hero, owner).value_or(std::string()));
    _view->UpdateNameText(_currentHeroData.NameLocalKey);
    int64_t baseAttack = 0;
    int64_t finalAttack = 0;
    float finalCooldown = _currentHeroData.Cooldown;
    // With live stats, the base attack comes from the unit and the cooldown from
    // ResolveSummonedHeroCooldown; without them the calculator gives both by hero and owner. With
    // neither, the attack stays 0 and the cooldown keeps the table's value.
    if (_currentUnitInfo) {
        baseAttack = _currentUnitInfo->BaseStat().Attack;
        finalAttack = _statCalculator ? _statCalculator->GetInGameHeroFinalAttack(
                                            *_currentUnitInfo.Get(), owner, hero, _currentHeroData.DamageType, false)
                                      : baseAttack;
        finalCooldown = ResolveSummonedHeroCooldown();
    } else if (_statCalculator) {
        baseAttack = _statCalculator->GetOutGameHeroAttack(hero, owner);
        finalAttack = _statCalculator->GetInGameHeroDisplayAttack(hero, owner);
        finalCooldown = _statCalculator->GetHeroEffectiveCoolDown(_currentHeroData, owner);
    }
    // The view gets the base and the bonus apart: a base of 100 and a final attack of 130 give 100
    // and 30. A final attack below the base gives a bonus of 0, not a negative one.
    _view->UpdateAttackText(baseAttack, std::max<int64_t>(0, finalAttack - baseAttack));
    _view->UpdateCooldownText(_currentHeroData.Cooldown, finalCooldown);
}

std::vector<float> UI_InGameHeroInfoPopupController::BuildEffectiveSkillValues(const SkillData& skill) const
{
    // A copy, so that the additions for the hero's level do not end up in the table's row, where
    // they would pile up with each call.
    std::vector<float> values = skill.Value;
    if (!values.empty())
        HeroSkillUnlockUtility::AddHeroLevelSkillUpgrade(
            _specHeroLevel.get(), _currentBaseHeroIdx, _currentHeroLevel, skill.SkillIndex, &values);
    return values;
}

void UI_InGameHeroInfoPopupController::UpdateSkillInfo(const SkillData& skill)
{
    if (!_view)
        return;
    _view->UpdateSkillNameText(skill.NameKey);
    // The values depend on _currentBaseHeroIdx and _currentHeroLevel, which is why SetHeroData
    // sets both before it shows a skill.
    _view->UpdateDescriptionText(skill.DescKey, BuildEffectiveSkillValues(skill));
    _view->SetUltimateVisible(skill.Ultimate);
    _view->SetTriggerCondition(skill.SkillTriggerCondition);
}

void UI_InGameHeroInfoPopupController::HandleSkillSlotClick(const int& skillIndex)
{
    // An index without a table row leaves the skill shown before in place.
    if (const SpecRow<SkillData> row = _specSkill ? _specSkill->GetSkillData(skillIndex) : SpecRow<SkillData>())
        UpdateSkillInfo(*row);
}

void UI_InGameHeroInfoPopupController::HandleBackgroundClose()
{
    Close();
}

void UI_InGameHeroInfoPopupController::HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int&)
{
    // Writes only the base stats again; the level and skill texts stay as SetHeroData left them.
    if (type == EInGameUpgradeType::UpgradeHero)
        UpdateHeroBaseInfo();
}

void UI_InGameHeroInfoPopupController::HandleSimulationUpgradeChanged(int32_t playerIndex, int32_t upgradeType)
{
    // The owner is compared so that one player's upgrade does not redraw another's hero. A
    // negative owner stands for no player and matches nothing, not even an equal playerIndex. The
    // type arrives as a plain number, hence the cast.
    if (_currentOwnerPlayerIndex >= 0 && _currentOwnerPlayerIndex == playerIndex
        && upgradeType == static_cast<int32_t>(EInGameUpgradeType::UpgradeHero))
        UpdateHeroBaseInfo();
}

} // namespace Morvane::Template
