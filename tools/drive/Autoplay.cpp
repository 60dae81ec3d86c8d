#include "drive/Autoplay.h"

#include "drive/Driver.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/pvp/PvpBattlePointService.h"
#include "game/battle/rules/pvp/PvpBattleTargetMarker.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/ICaptainService.h"
#include "game/battle/units/enemies/EnemyController.h"
#include "game/battle/units/enemies/skills/BombMarkView.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/ingame/SpecData_InGameGambleChance.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/battle/HeroPreviewSummonRunner.h"
#include "game/ui/battle/UI_MenuBoardController.h"
#include "game/ui/battle/UI_MenuGamblingSlotView.h"
#include "game/ui/battle/UI_MenuHeroSlotView.h"
#include "game/ui/battle/UI_MenuUpgradeSlotView.h"
#include "game/ui/battle/UI_SpellBoardSlotView.h"
#include "game/ui/battle/pvp/UI_PvpBattlePointSlotView.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "lockstep/EventDispatcher.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/SpellSlotComponent.h"
#include "simulation/systems/waves/PentagramSystem.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iomanip>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tools {
namespace {

using Engine::Node;

/// How long a match may take without a limit given, in seconds: a Normal stage played to its eightieth wave runs
/// some 2,700 s (72 waves of 30 s, 8 bosses of 60 s, the countdowns), so a won match ends within it too.
constexpr double LongestMatch = 3000;
/// How long the player looks before the next move, in game seconds.
constexpr double ThinkSeconds = 0.3;
/// How long a gamble's result plays on its slot, in game seconds, and a little more.
constexpr double GambleResultSeconds = 2.2;
/// How long the player leaves the hero menu alone after a summon that did not happen, in game seconds.
constexpr double HeroRetrySeconds = 10;
/// Seconds between two looks at a duel's battle points.
constexpr double BattlePointLookSeconds = 5;
/// How long the player leaves spells of other elements alone after a sale that did not happen, in game seconds.
constexpr double SellRetrySeconds = 10;
/// How long the player leaves the locked cell alone after a look at its offer, in game seconds.
constexpr double UnlockRetrySeconds = 10;
/// How long the player collects for a hero of Rares, keeping its Rares from merges and the last free cell from
/// heroes of Commons, before it gives up on that hero, in game seconds: four waves. Such a hero comes only when
/// merges and summons happen to bring every Rare of its recipe at once, which on some boards they never do.
constexpr double HeroWaitSeconds = 120;
/// The summons' worth of coin from which the player counts its coin plentiful, and how much more than a summon brings
/// a copy may then be worth that it sells to make room for one.
constexpr long PlentyOfSummons = 10;
constexpr double PlentifulSaleWorth = 2;
/// The successes on the mean that the player's stones must pay for before it takes a gamble of a higher grade.
constexpr double GambleSuccessesHeld = 2;
/// Copies of a spell that one merge takes.
constexpr int MergeCost = 3;
/// The board's grade column of Rare spells (Common is 0).
constexpr int RareGradeIndex = 2;
/// How often the player looks over its heroes for a control to work, in unscaled seconds, and how long a hero is
/// left alone after a look: soon again after a press (a hammer that was just enhanced may be enhanced once more), a
/// while when its control asked for more than the player holds, long when it has none (its skills are set by its
/// level, which a match does not change; a hero that changes its form is another hero).
constexpr double HeroControlSeconds = 2;
constexpr double HeroControlPressedSeconds = 3;
constexpr double HeroControlWaitSeconds = 8;
constexpr double HeroControlNoneSeconds = 90;
/// The hammer level the player enhances to: the last whose try adds more attack on the mean than it risks. From +8 a
/// try raises the bonus by 5 points at 60 % and breaks the hammer at 8 %, losing all 40 points, the hero's attack
/// until the repair and its 20 magic stones; going on to +15 breaks it some fourteen times on the mean.
constexpr int HammerLevelGoal = 8;
/// How long the player leaves the upgrades alone after finding that none pays, in unscaled seconds.
constexpr double UpgradeLookSeconds = 1;
/// The own heroes on the field from which the player counts its board as built, as it counts half a board of spells.
constexpr int HeroesForUpgrade = 3;
/// How often the player looks where its captain's spells reach, and how long it leaves the captain on a cell it was
/// moved to, in unscaled seconds.
constexpr double CaptainLookSeconds = 2;
constexpr double CaptainStaySeconds = 6;
/// How many times the hit points in reach its first cell must offer before the player moves its captain back there.
constexpr double CaptainHomeGain = 1.5;
/// How long one of the player's heroes may reach no enemy while enemies stand on the screen before the player drags it
/// where it reaches some, in unscaled seconds: longer than the enemies of a wave take to walk into reach of a cell
/// beside the road, so that only a hero left out of every fight, as by a boss stunned where it came onto the lane,
/// is moved.
constexpr double HeroIdleSeconds = 10;
/// Where the two boards' halves of the map meet, in world units: the road runs there, and no cell.
constexpr float MapMiddleY = 4.3f;
/// The board's menu panels, in tab order.
constexpr int HeroMenu = 1;
constexpr int UpgradeMenu = 2;
constexpr int BountyMenu = 0;
constexpr int MiningMenu = 3;

class Player final {
public:
    Player(Driver& driver, Template::ESpellElement only, bool fieldHeroes)
        : _driver(driver)
        , _only(only)
        , _fieldHeroes(fieldHeroes)
    {
    }

    /// One look at the screen and at most one move; false when the result shows. In a duel the player is done
    /// once the own lane falls and the watching shows, or the duel's result does.
    bool Move()
    {
        if (Shown("quitButton") || Shown("pvpQuitButton") || Shown("spectateExit"))
            return false;
        FollowHeroWait();
        _done.coinHeld = NumberIn("coinText");
        _done.stonesHeld = NumberIn("magicStoneText");
        if (TryMoveBombedHero() || TryMoveCaptain() || TryMoveIdleHero() || TryUnlockCell() || TrySummonHero()
            || TryHeroControl() || TrySpendBattlePoints() || TrySellOther(OtherSale::RareOrBetter) || TryUpgrade()
            || TryGamble() || TrySummonSpell() || TryMerge() || TrySellForRoom() || TryCallBounty())
            return true;
        _driver.RunFor(ThinkSeconds);
        return true;
    }

private:
    bool Shown(std::string_view id) const
    {
        const Engine::Ref<Node> node = _driver.FindTarget(id);
        return node && node->IsActiveInHierarchy();
    }

    /// A tap as a finger makes it: whatever covers the node takes it instead, and then the popup in front is shut.
    bool Tap(const Node& node)
    {
        const Engine::UI::TapResult result = Engine::UI::EventSystem::Tap(node);
        _driver.Frame();
        _driver.Frame();
        if (result.tapped)
            return true;
        if (const Engine::Ref<Node> close = _driver.FindTarget("closeButton"); close && close->IsActiveInHierarchy()) {
            Engine::UI::EventSystem::Tap(*close);
            _driver.Frame();
            _driver.Frame();
        }
        return false;
    }
    bool Tap(std::string_view id)
    {
        const Engine::Ref<Node> node = _driver.FindTarget(id);
        return node && node->IsActiveInHierarchy() && Tap(*node);
    }

    Engine::Ref<Template::UI_MenuBoardController> Board() const
    {
        const Engine::Ref<Node> node = _driver.FindTarget("menuBoard");
        return node ? node->GetComponent<Template::UI_MenuBoardController>()
                    : Engine::Ref<Template::UI_MenuBoardController>();
    }

    /// Opens the board's menu behind that tab and waits for it to slide open.
    bool OpenMenu(int index, std::string_view tab)
    {
        const auto board = Board();
        if (!board)
            return false;
        if (board->ActiveMenuIndex() != index && !Tap(tab))
            return false;
        _driver.RunUntil([&] { return board->ActiveMenuIndex() == index && !board->IsAnimating(); }, 2);
        return board->ActiveMenuIndex() == index;
    }
    void CloseMenu(int index, std::string_view tab)
    {
        if (const auto board = Board(); board && board->ActiveMenuIndex() == index)
            Tap(tab);
        _driver.RunFor(ThinkSeconds);
    }

    template <typename T> static std::vector<Engine::Ref<T>> AllShown()
    {
        std::vector<Engine::Ref<T>> found;
        for (const Engine::Ref<Engine::Scene>& scene : Engine::SceneManager::Scenes())
            for (const Engine::Ref<Node>& root : scene->Roots())
                for (const auto& component : root->GetComponentsInChildren<T>())
                    if (component->GetNode().IsActiveInHierarchy())
                        found.push_back(component);
        return found;
    }
    static Engine::Ref<Node> Child(const Node& node, std::string_view id)
    {
        return node.FindInChildren([&](const Node& n) { return n.Name() == id; });
    }

    /// Spells of Rare grade or better in a hero's recipe: what the hero costs beyond Commons, and so how strong the
    /// hero table makes it.
    static int RareMaterials(int heroIndex)
    {
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto heroes = tables ? tables->GetSpecData<Template::SpecData_HeroDef>() : nullptr;
        const auto spells = tables ? tables->GetSpecData<Template::SpecData_Spell>() : nullptr;
        const Template::SpecRow<Template::HeroDefData> hero
            = heroes ? heroes->GetHeroData(heroIndex) : Template::SpecRow<Template::HeroDefData>();
        int rares = 0;
        if (hero && spells)
            for (const int spellIndex : hero->SpellIndex)
                if (const auto spell = spells->GetSpellData(spellIndex);
                    spell && spell->SpellGrade >= Template::ESpellGrade::Rare)
                    ++rares;
        return rares;
    }

    static Engine::Ref<Template::IMapService> Map()
    {
        const Template::SceneServiceLocator* locator = Template::SceneServiceLocator::Instance();
        return locator ? locator->Get<Template::IMapService>() : Engine::Ref<Template::IMapService>();
    }

    /// The cells of the own area; none before the match knows its local player.
    static std::vector<Engine::Ref<Template::MapCell>> OwnCells()
    {
        const int player = Template::HeroPreviewSummonRunner::GetLocalPlayerIndex();
        const auto map = Map();
        return player >= 1 && map ? map->GetCellsForArea(player - 1) : std::vector<Engine::Ref<Template::MapCell>>();
    }

    /// The cells of the own area that a hero may still take.
    static int FreeFieldCells()
    {
        int free = 0;
        for (const Engine::Ref<Template::MapCell>& cell : OwnCells())
            free += cell && cell->IsPlaceable() ? 1 : 0;
        return free;
    }

    /// The copies of each spell on the board, by spell.
    static std::map<int, int> BoardCopies()
    {
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto spells = tables ? tables->GetSpecData<Template::SpecData_Spell>() : nullptr;
        std::map<int, int> copies;
        if (!spells)
            return copies;
        for (const auto& slot : AllShown<Template::UI_SpellBoardSlotView>())
            if (slot->IsActive() && slot->CurrentDrawCount() > 0)
                if (const auto spell = spells->GetSpellByElementAndGrade(
                        slot->Element(), static_cast<Template::ESpellGrade>(slot->GradeIndex() + 1)))
                    copies[spell->SpellIndex] += slot->CurrentDrawCount();
        return copies;
    }

    /// Whether that spell is of Rare grade or better.
    static bool IsRare(int spellIndex)
    {
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto spells = tables ? tables->GetSpecData<Template::SpecData_Spell>() : nullptr;
        const auto spell = spells ? spells->GetSpellData(spellIndex) : Template::SpecRow<Template::SpellData>();
        return spell && spell->SpellGrade >= Template::ESpellGrade::Rare;
    }

    /// The copies of each spell that a hero's recipe takes.
    static std::map<int, int> Recipe(int heroIndex)
    {
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto heroes = tables ? tables->GetSpecData<Template::SpecData_HeroDef>() : nullptr;
        const Template::SpecRow<Template::HeroDefData> hero
            = heroes ? heroes->GetHeroData(heroIndex) : Template::SpecRow<Template::HeroDefData>();
        std::map<int, int> recipe;
        if (hero)
            for (const int spellIndex : hero->SpellIndex)
                ++recipe[spellIndex];
        return recipe;
    }

    /// The hero menu lists every hero, those the account does not own under a lock and, in a duel, those the match
    /// bans under the ban's mark: the player notes from it which heroes it can field, which of them take Rares and the
    /// recipes of the others. Those of Rares are worth the Rares: one such hero is some five Commons' strength on one
    /// cell, where a merge of three Rares gives one Epic of any element.
    void NoteOwnedHeroes()
    {
        _rareRecipes.clear();
        _lowRecipes.clear();
        _ownsHero = false;
        _heroesNoted = true;
        for (const auto& slot : AllShown<Template::UI_MenuHeroSlotView>()) {
            const Engine::Ref<Node> locked = Child(slot->GetNode(), "heroSlotLocked");
            const Engine::Ref<Node> banned = Child(slot->GetNode(), "heroSlotBan");
            if ((locked && locked->IsActiveInHierarchy()) || (banned && banned->IsActiveInHierarchy()))
                continue;
            _ownsHero = true;
            (RareMaterials(slot->HeroIndex()) > 0 ? _rareRecipes : _lowRecipes).push_back(Recipe(slot->HeroIndex()));
        }
    }

    /// True once the menu can show the match's bans: outside a duel at once, in a duel when its bans apply, which is
    /// after the opening's hold and may be some seconds into the match, when the rivals' lanes are filled.
    static bool BansShown()
    {
        if (!Template::ViewPositionHelper::IsPvpMode())
            return true;
        const Lockstep::Frame* frame = Template::QuantumViewFrame::Predicted();
        return frame && Globals(*frame).PvpBanApplied != 0;
    }

    /// The first merge the board offers is a choice about the heroes too: before it, a player who fields heroes and
    /// has not seen the hero menu yet (its badge shows only once a recipe is complete) looks over it once, in a duel
    /// not before the bans show, lest it count a banned hero as one it can field.
    bool TryLookAtHeroes()
    {
        if (!_fieldHeroes || _heroesNoted || !BansShown() || !OpenMenu(HeroMenu, "heroButton"))
            return false;
        NoteOwnedHeroes();
        CloseMenu(HeroMenu, "heroButton");
        return true;
    }

    /// Until the player has summoned its first hero, the recipe of Commons and Uncommons that the board comes nearest
    /// to among the heroes the player owns, when one more summon may complete it: the first hero is most of an opening
    /// board's strength, and three Commons merged while it waits for its last copy give an Uncommon worth less than the
    /// three and put the hero a summon or more further off. Empty otherwise.
    std::map<int, int> FirstHeroRecipe() const
    {
        if (_done.heroes > 0 || _lowRecipes.empty())
            return {};
        const std::map<int, int> board = BoardCopies();
        const std::map<int, int>* nearest = nullptr;
        int fewest = 0;
        for (const auto& recipe : _lowRecipes) {
            int missing = 0;
            for (const auto& [spell, copies] : recipe) {
                const auto held = board.find(spell);
                missing += std::max(0, copies - (held == board.end() ? 0 : held->second));
            }
            if (!nearest || missing < fewest) {
                nearest = &recipe;
                fewest = missing;
            }
        }
        return nearest && fewest <= 1 ? *nearest : std::map<int, int>();
    }

    /// Whether the board holds a Rare (or better) that a hero of Rares the player owns takes.
    bool HoldsRareForHeroes() const
    {
        const std::map<int, int> board = BoardCopies();
        for (const auto& recipe : _rareRecipes)
            for (const auto& [spell, copies] : recipe)
                if (board.contains(spell) && IsRare(spell))
                    return true;
        return false;
    }

    /// Whether a hero of Rares the player owns takes that spell.
    bool InRareRecipe(int spellIndex) const
    {
        return std::ranges::any_of(_rareRecipes, [&](const auto& recipe) { return recipe.contains(spellIndex); });
    }

    /// Whether the player is collecting for a hero of Rares: the board holds one of its Rares, and has not for longer
    /// than the player waits for such a hero. Once it gives up, it collects again only after the board has held none
    /// of those Rares (they went into a hero or a merge). Followed at every look.
    void FollowHeroWait()
    {
        if (_rareRecipes.empty() || !HoldsRareForHeroes())
            _heroWaitStart.reset();
        else if (!_heroWaitStart)
            _heroWaitStart = Engine::Time::UnscaledTime();
    }
    bool WaitsForHero() const
    {
        return _heroWaitStart && Engine::Time::UnscaledTime() - *_heroWaitStart < HeroWaitSeconds;
    }

    /// Whether a merge of that spell would break up copies that a hero of Rares the player owns takes: while the
    /// field and the board have room, those stay for the hero.
    bool IsHeldForHeroes(int spellIndex, int copies) const
    {
        for (const auto& recipe : _rareRecipes)
            if (const auto needed = recipe.find(spellIndex);
                needed != recipe.end() && copies - MergeCost < needed->second)
                return true;
        return false;
    }

    /// The hero to summon of those ready: the one whose recipe takes the most Rares (the strongest), the menu's first
    /// among equals. The last free cell waits for a hero of Rares the player owns while the board holds one of its
    /// Rares: a sensible player does not give the strong hero's cell to a hero of Commons once it is collecting for
    /// it, nor keeps a cell empty before, nor waits for it longer than `HeroWaitSeconds`. None when no ready hero may
    /// take a cell.
    Engine::Ref<Template::UI_MenuHeroSlotView> HeroToSummon()
    {
        Engine::Ref<Template::UI_MenuHeroSlotView> best;
        int bestRares = -1;
        for (const auto& slot : AllShown<Template::UI_MenuHeroSlotView>()) {
            const int rares = RareMaterials(slot->HeroIndex());
            if (slot->IsReady() && rares > bestRares) {
                best = slot;
                bestRares = rares;
            }
        }
        if (best && bestRares == 0 && FreeFieldCells() <= 1 && WaitsForHero())
            return {};
        return best;
    }

    /// Heroes on the eight cells around that cell of the own area, but for `self`: what a bomb there takes with it.
    static int HeroesAround(const Template::MapCell& cell, const Template::HeroController* self)
    {
        const int player = Template::HeroPreviewSummonRunner::GetLocalPlayerIndex();
        const auto map = Map();
        if (player < 1 || !map)
            return 0;
        int heroes = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const Engine::Ref<Template::MapCell> near = dx || dy
                    ? map->GetCellInArea(player - 1, cell.GridPosition() + glm::ivec2(dx, dy))
                    : Engine::Ref<Template::MapCell>();
                if (!near || near->IsBench())
                    continue;
                const auto hero = Engine::RefCast<Template::HeroController>(near->Occupant());
                heroes += hero && hero.TryGet() != self ? 1 : 0;
            }
        return heroes;
    }

    /// A boss's bomb over one of the player's heroes takes the heroes around it too when it goes off: the player
    /// drags the bombed hero to the cell with the fewest heroes around, when that spares any; onto another hero's
    /// cell the two change places, unless that hero is held in place or its summon trail still flies, as then its
    /// cell takes no drop. A hero held in place (or whose drop the board refused) is left where it stands.
    bool TryMoveBombedHero()
    {
        const int local = Template::HeroPreviewSummonRunner::GetLocalPlayerIndex();
        if (local < 1)
            return false;
        const auto marks = AllShown<Template::BombMarkView>();
        if (marks.empty())
            _bombedStuck = nullptr;
        for (const auto& mark : marks) {
            Engine::Ref<Template::HeroController> hero;
            for (Engine::Ref<Node> n = mark->GetNode().Parent(); n && !hero; n = n->Parent())
                hero = n->GetComponent<Template::HeroController>();
            if (!hero || hero->OwnerPlayerIndex() != local - 1 || hero->IsMoving() || hero->IsMovementLocked()
                || !hero->CurrentCell() || &hero->GetNode() == _bombedStuck)
                continue;
            const Engine::Ref<Template::MapCell> from = hero->CurrentCell();
            Engine::Ref<Template::MapCell> best;
            int fewest = HeroesAround(*from, hero.TryGet());
            for (const Engine::Ref<Template::MapCell>& cell : OwnCells()) {
                if (!cell || cell == from || !cell->IsUsable() || cell->IsBench())
                    continue;
                const auto other = Engine::RefCast<Template::HeroController>(cell->Occupant());
                if (!cell->IsPlaceable()
                    && !(other && !other->IsMoving() && !other->IsMovementLocked() && !other->IsVisualHidden()))
                    continue;
                // The hero changed places with comes to stand beside the bomb when the two cells touch.
                const glm::ivec2 apart = glm::abs(cell->GridPosition() - from->GridPosition());
                const int around = HeroesAround(*cell, hero.TryGet()) + (other && apart.x <= 1 && apart.y <= 1 ? 1 : 0);
                if (around < fewest) {
                    best = cell;
                    fewest = around;
                }
            }
            if (!best)
                continue;
            const Engine::Ref<Node> anchor = best->GetViewAnchor();
            if (!anchor)
                continue;
            TapEmptyWorld();
            Engine::UI::EventSystem::Drag(hero->GetNode(), Engine::UI::EventSystem::ScreenCenter(*anchor), 8);
            _driver.Frame();
            _driver.Frame();
            if (hero && !hero->IsMoving() && hero->CurrentCell() == from)
                _bombedStuck = &hero->GetNode();
            else
                ++_done.bombedMoved;
            if (Shown("dimmer"))
                Tap("closeButton");
            _driver.RunFor(ThinkSeconds);
            return true;
        }
        return false;
    }

    /// The hit points of the enemies on the screen within the captain's reach of that cell, on the board's own
    /// ground: what its spells there have to take down.
    static double HitPointsInReach(const Template::MapCell& cell, float reach)
    {
        const glm::vec3 at = cell.WorldPosition();
        double hitPoints = 0;
        for (const auto& enemy : AllShown<Template::EnemyController>()) {
            const glm::vec3 view = enemy->GetNode().Position();
            const glm::vec3 ground = Template::ViewPositionHelper::ViewToQuantum(view.x, view.y);
            if (glm::distance(glm::vec2(ground), glm::vec2(at)) <= reach)
                hitPoints += double(enemy->GetEnemyData().EnemyHp);
        }
        return hitPoints;
    }

    /// The local player's captain, none while no captain service runs.
    static Engine::Ref<Template::CaptainController> LocalCaptain(int local)
    {
        const Template::SceneServiceLocator* locator = Template::SceneServiceLocator::Instance();
        const auto captains
            = locator ? locator->Get<Template::ICaptainService>() : Engine::Ref<Template::ICaptainService>();
        return captains ? captains->GetCaptainController(local - 1) : Engine::Ref<Template::CaptainController>();
    }

    /// Drags UNIT, the captain or a hero of the player's, onto CELL as a finger does, shuts what the drop opened and
    /// thinks a while; MOVED runs when the unit stands on another cell afterwards. False, with nothing done, when the
    /// cell shows no anchor to drop on.
    template <class Unit, class Moved>
    bool DragOntoCell(const Engine::Ref<Unit>& unit, Template::MapCell& cell, const Moved& moved)
    {
        const Engine::Ref<Node> anchor = cell.GetViewAnchor();
        if (!anchor)
            return false;
        const Engine::Ref<Template::MapCell> from = unit->CurrentCell();
        TapEmptyWorld();
        Engine::UI::EventSystem::Drag(unit->GetNode(), Engine::UI::EventSystem::ScreenCenter(*anchor), 8);
        _driver.Frame();
        _driver.Frame();
        if (unit && unit->CurrentCell() != from)
            moved();
        if (Shown("dimmer"))
            Tap("closeButton");
        _driver.RunFor(ThinkSeconds);
        return true;
    }

    /// The captain's spells strike the enemy that came furthest within its reach, and nothing out of it: a boss
    /// stunned where it came onto the lane may stand beyond the reach of the captain's first cell, which covers most
    /// of the road. Every few seconds the player looks: while its captain reaches no enemy on the screen it drags the
    /// captain to the cell that reaches the most enemy hit points (an empty cell before a landed hero's, with which it
    /// changes places), and from there back to the first cell once that reaches half as many more again; it leaves
    /// the crowd's front in reach otherwise, and a captain moved where it stands a while.
    bool TryMoveCaptain()
    {
        const double now = Engine::Time::UnscaledTime();
        const int local = Template::HeroPreviewSummonRunner::GetLocalPlayerIndex();
        // A duel's captain stands where it is, and reaches the whole lane.
        if (local < 1 || now < _captainLookTime || Template::ViewPositionHelper::IsPvpMode())
            return false;
        _captainLookTime = now + CaptainLookSeconds;
        const Engine::Ref<Template::CaptainController> captain = LocalCaptain(local);
        if (!captain || captain->IsMoving() || !captain->CurrentCell())
            return false;
        const Engine::Ref<Template::MapCell> from = captain->CurrentCell();
        if (!_captainHome)
            _captainHome = from;
        const float reach = captain->GetCommanderData().AttackRange;
        const double here = HitPointsInReach(*from, reach);
        Engine::Ref<Template::MapCell> best;
        double most = 0;
        bool bestEmpty = false;
        for (const Engine::Ref<Template::MapCell>& cell : OwnCells()) {
            if (!cell || cell == from || !cell->IsUsable() || cell->IsBench() || (here > 0 && cell != _captainHome))
                continue;
            const auto hero = Engine::RefCast<Template::HeroController>(cell->Occupant());
            const bool empty = cell->IsPlaceable();
            if (!empty
                && !(hero && !hero->IsMoving() && !hero->IsMovementLocked() && !hero->IsVisualHidden()
                    && HitPointsInReach(*cell, hero->GetDisplayAttackRange()) <= 0))
                continue;
            const double there = HitPointsInReach(*cell, reach);
            if (there > most || (there == most && best && empty && !bestEmpty)) {
                best = cell;
                most = there;
                bestEmpty = empty;
            }
        }
        if (!best || most <= 0 || (here > 0 && most < here * CaptainHomeGain))
            return false;
        return DragOntoCell(captain, *best, [&] {
            ++_done.captainMoves;
            _captainLookTime = now + CaptainStaySeconds;
        });
    }

    /// A hero strikes only what comes within its reach of its cell, and most heroes reach less than the captain: at a
    /// boss stunned where it came onto the lane only the cells by the road's start reach it, and the game sets every
    /// hero on the first free cell of the area. Every few seconds the player looks: a hero of its that has reached no
    /// enemy for `HeroIdleSeconds` while enemies stood on the screen is dragged to the free cell from which it reaches
    /// the most enemy hit points, or to the captain's, with which it changes places, when the captain still has a free
    /// cell in its longer reach to go to (`TryMoveCaptain` then takes it there). One hero a look; a hero held in place
    /// is left where it stands.
    bool TryMoveIdleHero()
    {
        const double now = Engine::Time::UnscaledTime();
        const int local = Template::HeroPreviewSummonRunner::GetLocalPlayerIndex();
        if (local < 1 || now < _heroLookTime || Template::ViewPositionHelper::IsPvpMode())
            return false;
        _heroLookTime = now + CaptainLookSeconds;
        const bool enemies = !AllShown<Template::EnemyController>().empty();
        const Engine::Ref<Template::CaptainController> captain = LocalCaptain(local);
        std::map<const Node*, double> idleSince;
        Engine::Ref<Template::HeroController> chosen;
        for (const auto& hero : AllShown<Template::HeroController>()) {
            if (hero->OwnerPlayerIndex() != local - 1 || !hero->CurrentCell() || hero->CurrentCell()->IsBench())
                continue;
            if (!enemies || HitPointsInReach(*hero->CurrentCell(), hero->GetDisplayAttackRange()) > 0)
                continue;
            const auto seen = _heroIdleSince.find(&hero->GetNode());
            const double since = seen == _heroIdleSince.end() ? now : seen->second;
            idleSince[&hero->GetNode()] = since;
            if (!chosen && now - since >= HeroIdleSeconds && !hero->IsMoving() && !hero->IsMovementLocked())
                chosen = hero;
        }
        _heroIdleSince = std::move(idleSince);
        if (!chosen)
            return false;
        const float reach = chosen->GetDisplayAttackRange();
        const Engine::Ref<Template::MapCell> captainCell
            = captain && !captain->IsMoving() ? captain->CurrentCell() : Engine::Ref<Template::MapCell>();
        bool captainMayGo = false;
        Engine::Ref<Template::MapCell> best;
        double most = 0;
        for (const Engine::Ref<Template::MapCell>& cell : OwnCells()) {
            if (!cell || !cell->IsUsable() || cell->IsBench())
                continue;
            if (cell->IsPlaceable() && captain)
                captainMayGo = captainMayGo || HitPointsInReach(*cell, captain->GetCommanderData().AttackRange) > 0;
            if (!cell->IsPlaceable() && cell != captainCell)
                continue;
            const double there = HitPointsInReach(*cell, reach);
            if (there > most || (there == most && best && best == captainCell)) {
                best = cell;
                most = there;
            }
        }
        if (!best || most <= 0 || (best == captainCell && !captainMayGo))
            return false;
        return DragOntoCell(chosen, *best, [&] {
            ++_done.idleHeroesMoved;
            _heroIdleSince.erase(&chosen->GetNode());
        });
    }

    /// The own board's locked cell opens for magic stones, a little less surely and more dearly each try (the first
    /// for one stone, surely): the player opens it once the field is down to its last free cell, while it owns
    /// heroes to stand there, whenever its stones pay the price the cell's offer shows; a cell for a hero comes
    /// before the stones that a hero's control waits for.
    bool TryUnlockCell()
    {
        if (!_ownsHero || _done.cellOpen || Engine::Time::UnscaledTime() < _unlockRetryTime || FreeFieldCells() > 1)
            return false;
        const std::vector<Engine::Ref<Template::MapCell>> cells = OwnCells();
        Engine::Ref<Template::MapCell> locked;
        for (const Engine::Ref<Template::MapCell>& cell : cells)
            if (cell && cell->IsLocked() && !cell->IsBench())
                locked = cell;
        if (cells.empty())
            return false;
        if (!locked) {
            _done.cellOpen = true;
            return false;
        }
        const long stones = NumberIn("magicStoneText");
        if (stones < 1)
            return false;
        _unlockRetryTime = Engine::Time::UnscaledTime() + UnlockRetrySeconds;
        const Engine::Ref<Node> anchor = locked->GetViewAnchor();
        if (!anchor)
            return false;
        // The controls over a selected hero may lie over the cell: the player lets the hero go first. Then a tap on
        // the cell, as the world takes one: a press and a release on the spot.
        TapEmptyWorld();
        Engine::UI::EventSystem::Drag(*anchor, Engine::UI::EventSystem::ScreenCenter(*anchor), 1);
        _driver.Frame();
        _driver.Frame();
        _driver.RunUntil([&] { return Shown("unlockButton"); }, 1);
        const long price = NumberIn("unlockButton/priceText");
        if (Shown("unlockButton") && price >= 1 && stones >= price && Tap("unlockButton")) {
            ++_done.unlockTries;
            _driver.RunUntil([&] { return !locked || !locked->IsLocked(); }, 1);
            _done.cellOpen = !locked || !locked->IsLocked();
        }
        _driver.RunFor(ThinkSeconds);
        return true;
    }

    /// A tap on the road between the two boards, where nothing stands: the selected hero and the controls over it
    /// go, as when a finger taps the field beside the units.
    void TapEmptyWorld()
    {
        const Engine::Camera* camera = Engine::Camera::Main();
        if (!camera)
            return;
        const glm::vec2 point = camera->WorldToScreen({ 0.0f, MapMiddleY });
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, point);
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, point);
        _driver.Frame();
        _driver.Frame();
    }

    /// A hero slot beyond the edges of the menu's row comes into it as a finger brings it, by swipes along the row of
    /// at most a third of its width: with many heroes ready the one chosen may stand past the last that shows, and a
    /// tap there reaches nothing.
    bool ScrollIntoView(const Node& button)
    {
        const Engine::Ref<Node> scroll = _driver.FindTarget("heroScroll");
        const auto view
            = scroll ? scroll->GetComponent<Engine::UI::RectTransform>() : Engine::Ref<Engine::UI::RectTransform>();
        const auto rect = button.GetComponent<Engine::UI::RectTransform>();
        if (!view || !rect)
            return true;
        for (int swipe = 0; swipe < 8; ++swipe) {
            Engine::UI::Canvas::ForceUpdateCanvases();
            const Engine::Rect shown = view->ScreenRect();
            const Engine::Rect slot = rect->ScreenRect();
            if (slot.Left() >= shown.Left() && slot.Right() <= shown.Right())
                return true;
            const float reach = shown.width / 3;
            const float off = slot.Center().x - shown.Center().x;
            const glm::vec2 from = shown.Center();
            Engine::UI::EventSystem::Drag(*scroll, { from.x - std::clamp(off, -reach, reach), from.y }, 8);
            _driver.Frame();
            _driver.RunFor(ThinkSeconds);
        }
        return false;
    }

    /// The hero tab's badge says a hero can be summoned; the menu shows which, ready heroes first. A summon the game
    /// refuses (no free cell on the board) is not tried again for a while, so that the player goes on with the rest.
    bool TrySummonHero()
    {
        if (!_fieldHeroes || Engine::Time::UnscaledTime() < _heroRetryTime || !Shown("heroBadge")
            || !OpenMenu(HeroMenu, "heroButton"))
            return false;
        NoteOwnedHeroes();
        const int before = _done.heroes;
        if (const Engine::Ref<Template::UI_MenuHeroSlotView> slot = HeroToSummon()) {
            const Engine::Ref<Node> button = Child(slot->GetNode(), "heroSlotButton");
            if (button && ScrollIntoView(*button) && Tap(*button)) {
                _driver.RunFor(ThinkSeconds);
                // The second tap summons the chosen hero.
                if (slot && button && slot->IsSelected() && Tap(*button) && slot && !slot->IsSelected()) {
                    ++_done.heroes;
                    _done.heroesSummoned.push_back(slot->HeroIndex());
                }
                _driver.RunFor(ThinkSeconds);
            }
        }
        CloseMenu(HeroMenu, "heroButton");
        if (_done.heroes == before)
            _heroRetryTime = Engine::Time::UnscaledTime() + HeroRetrySeconds;
        return true;
    }

    /// A spell that shows the merge arrow: chosen, then merged with a second tap. Copies that a hero of Rares the
    /// player owns takes are not merged while the board and the field have room for it and the player still waits
    /// for that hero, nor, while they have room, those of the first hero's recipe that one summon may complete.
    bool TryMerge()
    {
        // A merge gives the next grade of any element: with one element kept, a board that holds less than half its
        // room keeps its few copies of it fighting rather than trade three of them for another element's one.
        if (_only != Template::ESpellElement::None && (SpellsHeld() * 2 < BoardRoom() || AwaitsSale()))
            return false;
        const bool room = !IsBoardFull() && FreeFieldCells() > 0;
        const std::map<int, int> firstHero = room ? FirstHeroRecipe() : std::map<int, int>();
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto spells = tables ? tables->GetSpecData<Template::SpecData_Spell>() : nullptr;
        for (const auto& slot : AllShown<Template::UI_SpellBoardSlotView>()) {
            const Engine::Ref<Node> arrow = Child(slot->GetNode(), "mergeAvailableIndicator");
            const Engine::Ref<Node> button = Child(slot->GetNode(), "slotButton");
            if (!arrow || !arrow->IsActiveInHierarchy() || !button || !IsKept(slot->Element()))
                continue;
            if (TryLookAtHeroes())
                return true;
            if (room && spells)
                if (const auto spell = spells->GetSpellByElementAndGrade(
                        slot->Element(), static_cast<Template::ESpellGrade>(slot->GradeIndex() + 1))) {
                    if (WaitsForHero() && IsHeldForHeroes(spell->SpellIndex, slot->CurrentDrawCount()))
                        continue;
                    if (const auto needed = firstHero.find(spell->SpellIndex);
                        needed != firstHero.end() && slot->CurrentDrawCount() - MergeCost < needed->second)
                        continue;
                }
            if (Tap(*button)) {
                _driver.RunFor(ThinkSeconds);
                _done.merges += button && Tap(*button) ? 1 : 0;
            }
            _driver.RunFor(ThinkSeconds);
            return true;
        }
        return false;
    }

    bool IsKept(Template::ESpellElement element) const
    {
        return _only == Template::ESpellElement::None || element == _only;
    }

    /// With one element kept, what a summon, a gamble or a merge brought is seen before the next one: a spell lands
    /// on the board only when its trail does (a gamble's 0.8 s after its 2 s of result), and another element's Rare
    /// or better waiting there is sold first. Otherwise the next gamble was won while the last one's spell was still
    /// on its way, and the board carried two of another element's Epics where it sells each at once.
    bool AwaitsSale() const
    {
        if (_only == Template::ESpellElement::None)
            return false;
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto spells = tables ? tables->GetSpecData<Template::SpecData_Spell>() : nullptr;
        const auto hub = Template::EventHub::Instance();
        const auto trails = hub ? hub->GetEvent<Template::TrailEffectEventChannel>()
                                : Engine::Ref<Template::TrailEffectEventChannel>();
        if (spells && trails)
            for (const auto& spell : spells->datas)
                if (trails->ShouldDefer(spell.SpellIndex))
                    return true;
        for (const auto& slot : AllShown<Template::UI_SpellBoardSlotView>())
            if (slot->IsActive() && slot->CurrentDrawCount() >= 1 && !IsKept(slot->Element())
                && slot->GradeIndex() >= RareGradeIndex)
                return true;
        return false;
    }

    /// Which spells of other elements a sale takes.
    enum class OtherSale {
        /// Rare or better, what merges and gambles bring of any element: sold before anything else is done, for the
        /// coin and stones of the next summon and gamble, where they would otherwise carry the board.
        RareOrBetter,
        /// Any, to make room for the next summon on a full board with nothing to merge (below).
        ForRoom,
    };

    /// With one element kept, the board stays that element's from Rare up; lower spells of other elements fight
    /// until the board needs their room.
    bool TrySellOther(OtherSale sale)
    {
        if (_only == Template::ESpellElement::None || Engine::Time::UnscaledTime() < _sellRetryTime)
            return false;
        for (const auto& slot : AllShown<Template::UI_SpellBoardSlotView>())
            if (slot->IsActive() && slot->CurrentDrawCount() >= 1 && !IsKept(slot->Element())
                && (sale == OtherSale::ForRoom || slot->GradeIndex() >= RareGradeIndex))
                return Sell(slot);
        return false;
    }

    /// A full board with nothing to merge takes no summon and no gamble: while coin pays the next summon or stones a
    /// gamble, the player sells a copy to make room. With one element kept, another element's goes first. Otherwise
    /// the copy worth least (its damage a second), a lone copy before one of a pair that a third would merge, and
    /// only one worth less than a summon brings (twice that while its coin lies plentiful) or than the grade of the
    /// gamble its stones would take; a Rare that a hero it waits for takes is kept.
    bool TrySellForRoom()
    {
        if (!IsBoardFull() || Engine::Time::UnscaledTime() < _sellRetryTime)
            return false;
        _boardFilled = true;
        const long coin = NumberIn("coinText");
        const long summon = NumberIn("summonButton/costText");
        const long stones = NumberIn("magicStoneText") - StonesKeptForHeroes();
        const std::optional<GambleOffer> gamble = GambleToTake(stones);
        if ((summon < 1 || coin < summon) && !gamble)
            return false;
        if (TrySellOther(OtherSale::ForRoom))
            return true;
        double most = 0;
        if (summon >= 1 && coin >= summon)
            most = SummonWorth(SummonLevel()) * (coin >= PlentyOfSummons * summon ? PlentifulSaleWorth : 1);
        if (gamble)
            most = std::max(most, GradeWorth(gamble->grade));
        const bool waiting = WaitsForHero();
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto spells = tables ? tables->GetSpecData<Template::SpecData_Spell>() : nullptr;
        Engine::Ref<Template::UI_SpellBoardSlotView> chosen;
        std::pair<double, int> least;
        for (const auto& slot : AllShown<Template::UI_SpellBoardSlotView>()) {
            if (!slot->IsActive() || slot->CurrentDrawCount() < 1 || !spells)
                continue;
            const auto grade = static_cast<Template::ESpellGrade>(slot->GradeIndex() + 1);
            const auto spell = spells->GetSpellByElementAndGrade(slot->Element(), grade);
            const double worth = SpellWorth(slot->Element(), grade);
            if (!spell || worth >= most || (waiting && IsRare(spell->SpellIndex) && InRareRecipe(spell->SpellIndex)))
                continue;
            const std::pair<double, int> rank { worth, slot->CurrentDrawCount() };
            if (!chosen || rank < least) {
                chosen = slot;
                least = rank;
            }
        }
        return chosen && Sell(chosen);
    }

    /// One copy of that spell sold through its sell button, which shows while the slot is focused. A sale the board
    /// refuses (no sell button on the chosen spell) is not tried again for a while.
    bool Sell(const Engine::Ref<Template::UI_SpellBoardSlotView>& chosen)
    {
        const Engine::Ref<Node> button = Child(chosen->GetNode(), "slotButton");
        if (!button)
            return false;
        if (!chosen->IsFocused() && Tap(*button))
            _driver.RunFor(ThinkSeconds);
        const Engine::Ref<Node> sell = chosen ? Child(chosen->GetNode(), "sellButton") : Engine::Ref<Node>();
        if (sell && chosen->IsFocused() && sell->IsActiveInHierarchy() && Tap(*sell))
            ++_done.sold;
        else
            _sellRetryTime = Engine::Time::UnscaledTime() + SellRetrySeconds;
        _driver.RunFor(ThinkSeconds);
        return true;
    }

    bool TryCallBounty()
    {
        if (!Shown("bountyNoti") || !OpenMenu(BountyMenu, "bountyButton"))
            return false;
        // A duel's bounty menu has slots of its own.
        const bool duel = static_cast<bool>(_driver.FindTarget("pvpBountySlotButton"));
        _done.bounties += Tap(duel ? "pvpBountySlotButton" : "bountySlotButton") ? 1 : 0;
        CloseMenu(BountyMenu, "bountyButton");
        return true;
    }

    /// A duel's battle points, which its bounties earn, go on the attacks against a rival lane: more hit points for
    /// its enemies or one enemy more, the cheapest the points pay, on the rival with the most of its lives left (the
    /// first such lane on a tie). The panel opens from the points' button; an attack marks the lanes it may strike,
    /// and a tap on the mark strikes. A rival's hero swapped for a random one or the own lane's stun is left alone.
    bool TrySpendBattlePoints()
    {
        const double now = Engine::Time::UnscaledTime();
        if (now < _battlePointTime || !Shown("pvpPointButton"))
            return false;
        _duel = true;
        if (NumberIn("pvpPointText") < 1)
            return false;
        _battlePointTime = now + BattlePointLookSeconds;
        if (!Tap("pvpPointButton") || !_driver.RunUntil([&] { return Shown("pvpActionPanel"); }, 1))
            return false;
        _driver.RunFor(ThinkSeconds);
        Engine::Ref<Node> chosen;
        long cheapest = 0;
        for (const auto& slot : AllShown<Template::UI_PvpBattlePointSlotView>()) {
            const int action = slot->ActionIdx();
            const Engine::Ref<Node> button = Child(slot->GetNode(), "pvpSlotButton");
            const auto selectable
                = button ? button->GetComponent<Engine::UI::Selectable>() : Engine::Ref<Engine::UI::Selectable>();
            if ((action != Template::PvpBattlePointService::ActionEnemyHp
                    && action != Template::PvpBattlePointService::ActionExtraEnemy)
                || !selectable || !selectable->IsInteractable())
                continue;
            const long cost = NumberOf(Child(slot->GetNode(), "pvpSlotCost"));
            if (!chosen || cost < cheapest) {
                chosen = button;
                cheapest = cost;
            }
        }
        if (chosen && Tap(*chosen)) {
            _driver.RunFor(ThinkSeconds);
            if (const Engine::Ref<Node> mark = HealthiestRivalMark()) {
                const glm::vec2 at = Engine::UI::EventSystem::ScreenCenter(*mark);
                Engine::Input::InjectPointer(Engine::PointerPhase::Down, at);
                _driver.Frame();
                Engine::Input::InjectPointer(Engine::PointerPhase::Up, at);
                _driver.Frame();
                _driver.Frame();
                if (!Shown("pvpActionPanel"))
                    ++_done.battlePointActions;
            }
        }
        // The panel closes itself once an attack struck; otherwise the player shuts it.
        if (Shown("pvpActionPanel"))
            Tap("pvpPointButton");
        _driver.RunFor(ThinkSeconds);
        return true;
    }

    /// The shown mark over the rival lane with the largest share of its lives left.
    static Engine::Ref<Node> HealthiestRivalMark()
    {
        const Lockstep::Frame* frame = Template::QuantumViewFrame::Verified();
        Engine::Ref<Node> best;
        int64_t bestLife = -1, bestMax = 1;
        for (const auto& mark : AllShown<Template::PvpBattleTargetMarker>()) {
            const int lane = mark->Lane();
            if (lane < 0 || lane >= 4)
                continue;
            int64_t life = 1, most = 1;
            if (frame) {
                const MatchGlobals& g = Globals(*frame);
                life = g.PvpLaneLife[size_t(lane)];
                most = std::max<int64_t>(1, g.PvpLaneMaxLife[size_t(lane)]);
            }
            if (!best || life * bestMax > bestLife * most) {
                best = mark->NodeRef();
                bestLife = life;
                bestMax = most;
            }
        }
        return best;
    }

    bool TrySummonSpell()
    {
        const Engine::Ref<Node> node = _driver.FindTarget("summonButton");
        const auto button = node ? node->GetComponent<Engine::UI::Button>() : Engine::Ref<Engine::UI::Button>();
        if (!button || !button->IsInteractable() || IsBoardFull()
            || NumberIn("coinText") < NumberIn("summonButton/costText") || AwaitsSale())
            return false;
        _done.spells += Tap(*node) ? 1 : 0;
        _driver.RunFor(ThinkSeconds);
        return true;
    }

    /// The whole number a label shows, its grouping marks skipped; 0 without one.
    long NumberIn(std::string_view id) const { return NumberOf(_driver.FindTarget(id)); }
    static long NumberOf(const Engine::Ref<Node>& node)
    {
        const auto label = node ? node->GetComponent<Engine::UI::Label>() : Engine::Ref<Engine::UI::Label>();
        long value = 0;
        if (label)
            for (const char c : label->Text())
                if (c >= '0' && c <= '9')
                    value = value * 10 + (c - '0');
        return value;
    }

    /// The count under the currencies reads "held/most": the spells on the board and its room.
    std::pair<int, int> SpellCount() const
    {
        const Engine::Ref<Node> node = _driver.FindTarget("spellCountText");
        const auto label = node ? node->GetComponent<Engine::UI::Label>() : Engine::Ref<Engine::UI::Label>();
        if (!label)
            return {};
        const std::string& text = label->Text();
        const auto slash = text.find('/');
        if (slash == std::string::npos)
            return {};
        int held = 0, most = 0;
        std::from_chars(text.data(), text.data() + slash, held);
        std::from_chars(text.data() + slash + 1, text.data() + text.size(), most);
        return { held, most };
    }
    int SpellsHeld() const { return SpellCount().first; }
    int BoardRoom() const { return SpellCount().second; }
    bool IsBoardFull() const
    {
        const auto [held, most] = SpellCount();
        return most > 0 && held >= most;
    }

    /// A control over a hero, as the world shows it while the hero is selected: its button, the price on it and the
    /// currency of the price (none for a free press), and the level it shows.
    struct HeroControl {
        Engine::Ref<Node> button;
        long price = 0;
        bool stones = false;
        long level = -1;
    };

    /// The controls that follow the hero's node and show their button now.
    static std::vector<HeroControl> ControlsOver(const Node& hero)
    {
        static constexpr std::string_view Buttons[]
            = { "enhanceButton", "transformButton", "overclockButton", "upgradeButton", "triggerButton" };
        std::vector<HeroControl> found;
        for (const auto& following : AllShown<Template::FollowingUIBase>()) {
            const Engine::Ref<Node>& target = following->Target();
            bool over = false;
            for (const Node* n = target.TryGet(); n && !over; n = n->Parent().TryGet())
                over = n == &hero;
            if (!over)
                continue;
            const Node& root = following->GetNode();
            for (const std::string_view name : Buttons) {
                HeroControl control;
                control.button = Child(root, name);
                const auto button = control.button ? control.button->GetComponent<Engine::UI::Button>()
                                                   : Engine::Ref<Engine::UI::Button>();
                if (!button || !control.button->IsActiveInHierarchy() || !button->IsInteractable())
                    continue;
                // A lock over the button: the skill is not ready, whatever a tap says.
                const Engine::Ref<Node> lock = Child(root, name == "triggerButton" ? "lockImage" : "lockObject");
                if (lock && lock->IsActiveInHierarchy())
                    continue;
                control.price = NumberOf(Child(root, "buttonCostText"));
                Engine::Ref<Node> icon = Child(root, "currencyIcon");
                if (!icon)
                    icon = Child(root, "costIcon");
                const auto image = icon ? icon->GetComponent<Engine::UI::Image>() : Engine::Ref<Engine::UI::Image>();
                std::string sprite;
                if (image)
                    sprite = image->Frame() ? image->Frame()->key : image->SpriteKey();
                control.stones = sprite.find("magic_stone") != std::string::npos;
                if (const Engine::Ref<Node> level = Child(root, "levelText"))
                    control.level = NumberOf(level);
                found.push_back(control);
            }
        }
        return found;
    }

    /// Whether the player presses that control now: what it asks is held (a hammer is enhanced with coin up to its
    /// goal, and mended with stones whenever it breaks); a skill of the player's own, pressed as its button offers it.
    bool Worth(const HeroControl& control) const
    {
        const long held = NumberIn(control.stones ? "magicStoneText" : "coinText");
        if (held < control.price)
            return false;
        if (control.button->Name() == "enhanceButton" && !control.stones)
            return control.level >= 0 && control.level < HammerLevelGoal;
        // A sacrifice gives up a copy of a spell on the board: only once the board has no room for another.
        if (control.button->Name() == "triggerButton")
            return IsBoardFull();
        return true;
    }

    /// The player's heroes' own controls: the hammer's enhancement and its repair, the paid transforms and
    /// evolutions, the flame's upgrade slot, the free overclock and a skill's trigger. They show over a hero while it
    /// is selected, so the player selects one hero at a time, shuts the hero's info that the selection opens, and
    /// presses what is worth it. The stones a control asks for and the player does not hold yet are kept from the
    /// gamble until it is paid, or the hero is gone.
    bool TryHeroControl()
    {
        const double now = Engine::Time::UnscaledTime();
        if (now < _heroControlTime)
            return false;
        _heroControlTime = now + HeroControlSeconds;
        const int local = Template::HeroPreviewSummonRunner::GetLocalPlayerIndex();
        if (local < 1)
            return false;
        std::map<const Node*, double> next;
        Engine::Ref<Template::HeroController> chosen;
        for (const auto& hero : AllShown<Template::HeroController>()) {
            // A hero whose summon trail still flies is not there yet to look at.
            if (hero->OwnerPlayerIndex() != local - 1 || !hero->CurrentCell() || hero->IsMoving() || hero->IsBenched()
                || hero->IsVisualHidden())
                continue;
            const Node* key = &hero->GetNode();
            const auto looked = _heroLooks.find(key);
            next[key] = looked == _heroLooks.end() ? 0 : looked->second;
            if (!chosen && next[key] <= now)
                chosen = hero;
        }
        // Heroes that left the field take their look times and their wishes with them.
        _heroLooks.swap(next);
        std::erase_if(_stonesWanted, [&](const auto& wish) { return !_heroLooks.contains(wish.first); });
        if (!chosen)
            return false;
        const Node* key = &chosen->GetNode();
        const Engine::Ref<Node> heroNode = chosen->NodeRef();
        const glm::vec2 at = Engine::UI::EventSystem::ScreenCenter(*heroNode);
        Engine::UI::EventSystem::Drag(*heroNode, at, 1);
        _driver.Frame();
        _driver.Frame();
        _driver.RunFor(ThinkSeconds);
        // The selection opens the hero's info, whose dimmer covers the board.
        if (Shown("dimmer"))
            Tap("closeButton");
        double wait = HeroControlNoneSeconds;
        _stonesWanted.erase(key);
        for (const HeroControl& control : heroNode ? ControlsOver(*heroNode) : std::vector<HeroControl>()) {
            if (!Worth(control)) {
                wait = std::min(wait, HeroControlWaitSeconds);
                const bool enhance = control.button->Name() == "enhanceButton" && !control.stones;
                if (control.stones && !enhance)
                    _stonesWanted[key] = std::max(_stonesWanted[key], control.price);
                continue;
            }
            if (control.button && Tap(*control.button)) {
                ++_done.heroControls;
                if (control.stones)
                    _done.heroControlStones += control.price;
                wait = HeroControlPressedSeconds;
                _driver.RunFor(ThinkSeconds);
                break;
            }
        }
        _heroLooks[key] = Engine::Time::UnscaledTime() + wait;
        return true;
    }

    /// The stones the player keeps for its heroes' controls.
    long StonesKeptForHeroes() const
    {
        long kept = 0;
        for (const auto& [hero, price] : _stonesWanted)
            kept = std::max(kept, price);
        return kept;
    }

    /// A gamble as its slot of the gamble menu shows it, the menu open or shut (its labels keep what they showed
    /// last): its slot, its price in stones, its chance of success and the grade a success brings.
    struct GambleOffer {
        Engine::Ref<Node> slot;
        long price = 0;
        double chance = 0;
        Template::ESpellGrade grade = Template::ESpellGrade::None;
    };

    /// The gambles the menu offers; empty before it has been opened once.
    std::vector<GambleOffer> GambleOffers() const
    {
        std::vector<GambleOffer> offers;
        const Engine::Ref<Node> panel = _driver.FindTarget("miningPanel");
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto gambles = tables ? tables->GetSpecData<Template::SpecData_InGameGambleChance>() : nullptr;
        if (!panel || !gambles || !_gambleOpened)
            return offers;
        for (const auto& view : panel->GetComponentsInChildren<Template::UI_MenuGamblingSlotView>(true)) {
            const size_t index = size_t(view->DataIndex());
            if (index >= gambles->datas.size())
                continue;
            GambleOffer offer;
            offer.slot = view->NodeRef();
            offer.price = NumberOf(Child(view->GetNode(), "gambleCostText"));
            // The chance shows with one decimal ("50.0%").
            offer.chance = double(NumberOf(Child(view->GetNode(), "gambleChanceText"))) / 1000;
            offer.grade = gambles->datas[index].SpellGrade;
            if (offer.price >= 1 && offer.chance > 0)
                offers.push_back(offer);
        }
        return offers;
    }

    /// The gamble those stones go into: the first of the menu, the most for a stone, until the board has once been
    /// full; from then on room is what the board lacks, and a failed try takes none, so the player takes the highest
    /// grade whose price its stones pay for a few successes on the mean, and the first otherwise. None when the
    /// stones pay for none.
    std::optional<GambleOffer> GambleToTake(long stones) const
    {
        std::optional<GambleOffer> chosen;
        for (const GambleOffer& offer : GambleOffers()) {
            if (stones < offer.price)
                continue;
            if (!chosen)
                chosen = offer;
            else if (_boardFilled && offer.grade > chosen->grade
                && double(stones) >= GambleSuccessesHeld * double(offer.price) / offer.chance)
                chosen = offer;
        }
        return chosen;
    }

    /// Magic stones go into a gamble (above) whenever they pay for it and the board has room, but for those that a
    /// hero's control waits for: the gamble is what stones buy besides, so they are spent before coin. The prices
    /// show once the menu has been opened; the player watches the result before shutting it.
    bool TryGamble()
    {
        const long stones = NumberIn("magicStoneText") - StonesKeptForHeroes();
        if (IsBoardFull() || stones < 1 || (_gambleOpened && !GambleToTake(stones)) || AwaitsSale())
            return false;
        if (!OpenMenu(MiningMenu, "miningButton"))
            return false;
        _gambleOpened = true;
        const std::optional<GambleOffer> offer = GambleToTake(stones);
        const Engine::Ref<Node> slot = offer ? offer->slot : Engine::Ref<Node>();
        const Engine::Ref<Node> button = slot ? Child(*slot, "gambleSlotButton") : Engine::Ref<Node>();
        const auto shown = [&](std::string_view effect) {
            const Engine::Ref<Node> node = slot ? Child(*slot, effect) : Engine::Ref<Node>();
            return node && node->IsActiveInHierarchy();
        };
        if (button && Tap(*button)
            && _driver.RunUntil([&] { return shown("gambleSuccessEffect") || shown("gambleFailEffect"); }, 1)) {
            ++_done.gambles;
            _done.gamblesWon += shown("gambleSuccessEffect") ? 1 : 0;
            _driver.RunFor(GambleResultSeconds);
        }
        CloseMenu(MiningMenu, "miningButton");
        return true;
    }

    /// What one summon adds to the board at that summon level: the mean of the grades' damage a second (attack over
    /// cooldown, at the first spell level, the elements alike) by the level's grade weights.
    static double SummonWorth(int level)
    {
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto chances = tables ? tables->GetSpecData<Template::SpecData_InGameSpellChance>() : nullptr;
        const auto row = chances ? chances->GetRow(level) : Template::SpecRow<Template::InGameSpellChanceData>();
        if (!row)
            return 0;
        const std::array weights { row->GradeCommon_Weight, row->GradeUnCommon_Weight, row->GradeRare_Weight,
            row->GradeEpic_Weight, row->GradeLegendary_Weight, row->GradeMythic_Weight };
        double worth = 0, total = 0;
        for (size_t grade = 0; grade < weights.size(); ++grade) {
            worth += weights[grade] * GradeWorth(static_cast<Template::ESpellGrade>(grade + 1));
            total += weights[grade];
        }
        return total > 0 ? worth / total : 0;
    }
    /// A spell's damage a second at the first spell level: its attack over its cooldown.
    static double SpellWorth(Template::ESpellElement element, Template::ESpellGrade grade)
    {
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto spells = tables ? tables->GetSpecData<Template::SpecData_Spell>() : nullptr;
        const auto spell
            = spells ? spells->GetSpellByElementAndGrade(element, grade) : Template::SpecRow<Template::SpellData>();
        return spell && spell->CoolDown > 0 ? spell->Attack / spell->CoolDown : 0;
    }
    static double GradeWorth(Template::ESpellGrade grade)
    {
        static constexpr std::array Elements { Template::ESpellElement::Fire, Template::ESpellElement::Water,
            Template::ESpellElement::Lightning };
        double worth = 0;
        for (const Template::ESpellElement element : Elements)
            worth += SpellWorth(element, grade);
        return worth / double(Elements.size());
    }

    /// An upgrade as its slot of the upgrade menu shows it, the menu open or shut (its labels keep what they showed
    /// last, and only the player's own purchases change them): its price and currency, its level, and what it adds
    /// to the board's damage a second.
    struct UpgradeOffer {
        Engine::Ref<Node> button;
        Template::EInGameUpgradeType type = Template::EInGameUpgradeType::None;
        long price = 0;
        bool stones = false;
        double gain = 0;
    };

    /// The upgrades the menu offers that are not at their maximum, and what each adds: an element's 10 % of the
    /// damage its spells on the board deal, a summon level the rise of a summon's worth over a whole board of them.
    /// Empty before the menu has shown its prices once.
    std::vector<UpgradeOffer> UpgradeOffers() const
    {
        std::vector<UpgradeOffer> offers;
        const Engine::Ref<Node> panel = _driver.FindTarget("upgradePanel");
        const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
        const auto upgrades = tables ? tables->GetSpecData<Template::SpecData_InGameUpgrade>() : nullptr;
        if (!panel || !upgrades)
            return offers;
        const std::vector<Engine::Ref<Template::UI_SpellBoardSlotView>> board
            = AllShown<Template::UI_SpellBoardSlotView>();
        for (const auto& slot : panel->GetComponentsInChildren<Template::UI_MenuUpgradeSlotView>(true)) {
            const Node& root = slot->GetNode();
            const Engine::Ref<Node> maxPanel = root.FindChild("upgradeMaxPanel");
            if (maxPanel && maxPanel->IsActiveSelf())
                continue;
            UpgradeOffer offer;
            offer.button = root.FindChild("upgradeSlotButton");
            offer.type = slot->UpgradeType();
            offer.price = NumberOf(root.FindChild("upgradeCostText"));
            const Engine::Ref<Node> icon = root.FindChild("upgradeCostIcon");
            const auto image = icon ? icon->GetComponent<Engine::UI::Image>() : Engine::Ref<Engine::UI::Image>();
            std::string sprite;
            if (image)
                sprite = image->Frame() ? image->Frame()->key : image->SpriteKey();
            offer.stones = sprite.find("magic_stone") != std::string::npos;
            const int level = int(NumberOf(root.FindChild("upgradeLevelText")));
            if (!offer.button || offer.price < 1 || level < 1)
                return {};
            const auto row = upgrades->GetByTypeAndLevel(offer.type, level);
            const double buff = row ? row->BuffValue : 0;
            using Template::EInGameUpgradeType;
            switch (offer.type) {
            case EInGameUpgradeType::UpgradeSummonLevel:
                offer.gain = (SummonWorth(level + 1) - SummonWorth(level)) * BoardRoom();
                break;
            case EInGameUpgradeType::UpgradeFire:
            case EInGameUpgradeType::UpgradeWater:
            case EInGameUpgradeType::UpgradeLightning: {
                const auto element = offer.type == EInGameUpgradeType::UpgradeFire ? Template::ESpellElement::Fire
                    : offer.type == EInGameUpgradeType::UpgradeWater               ? Template::ESpellElement::Water
                                                                                   : Template::ESpellElement::Lightning;
                for (const auto& spell : board)
                    if (spell->IsActive() && spell->Element() == element)
                        offer.gain += buff * spell->CurrentDrawCount()
                            * SpellWorth(element, static_cast<Template::ESpellGrade>(spell->GradeIndex() + 1));
                break;
            }
            default:
                break;
            }
            offers.push_back(offer);
        }
        return offers;
    }

    /// The own heroes standing on the field.
    static int HeroesOnField()
    {
        const int local = Template::HeroPreviewSummonRunner::GetLocalPlayerIndex();
        int heroes = 0;
        for (const auto& hero : AllShown<Template::HeroController>())
            heroes += local >= 1 && hero->OwnerPlayerIndex() == local - 1 && hero->CurrentCell() && !hero->IsBenched();
        return heroes;
    }

    /// Whether the player buys that upgrade now. Coin goes to the board first: no upgrade before the board has
    /// held half its room or three of the player's heroes stand, and then only while the coin left still pays the
    /// next summon and the upgrade adds more for its price than that coin's summons would (the summon level's rise
    /// counts over a whole board of summons); on a full board, where coin buys no summon, every upgrade pays. The
    /// heroes' attack is paid in stones, which the gamble takes while the board has room (an Epic at half the tries
    /// for one stone, worth more than a tenth of a few heroes' attack): it is bought on a full board.
    bool Pays(const UpgradeOffer& offer, long coin, long stones) const
    {
        if (!_boardBuilt)
            return false;
        if (offer.stones)
            return offer.type == Template::EInGameUpgradeType::UpgradeHero && stones >= offer.price && IsBoardFull();
        if (IsBoardFull())
            return coin >= offer.price;
        const long summon = NumberIn("summonButton/costText");
        if (summon < 1 || coin < offer.price + summon)
            return false;
        return offer.gain / double(offer.price) >= SummonWorth(SummonLevel()) / double(summon);
    }

    /// The summon level the upgrade menu shows; the first before it has shown.
    int SummonLevel() const
    {
        const long level = NumberIn("upgradeUpgradeSummonLevel/upgradeLevelText");
        return level >= 1 ? int(level) : 1;
    }

    /// The battle's upgrades, when one pays (above): the one that adds the most for its price. The menu is opened
    /// once to show its prices, and again whenever one pays; a level is bought at a time.
    bool TryUpgrade()
    {
        const double now = Engine::Time::UnscaledTime();
        if (now < _upgradeLookTime)
            return false;
        _boardBuilt = _boardBuilt || SpellsHeld() * 2 >= BoardRoom() || HeroesOnField() >= HeroesForUpgrade;
        if (!_boardBuilt)
            return false;
        const long coin = NumberIn("coinText");
        const long stones = NumberIn("magicStoneText") - StonesKeptForHeroes();
        const auto best = [&] {
            std::optional<UpgradeOffer> chosen;
            for (const UpgradeOffer& offer : UpgradeOffers())
                if (Pays(offer, coin, stones)
                    && (!chosen || offer.stones > chosen->stones
                        || (offer.stones == chosen->stones
                            && offer.gain / double(offer.price) > chosen->gain / double(chosen->price))))
                    chosen = offer;
            return chosen;
        };
        if (_upgradesSeen && !best()) {
            _upgradeLookTime = now + UpgradeLookSeconds;
            return false;
        }
        if (!OpenMenu(UpgradeMenu, "upgradeButton"))
            return false;
        _upgradesSeen = true;
        _driver.Frame();
        if (const std::optional<UpgradeOffer> offer = best()) {
            const Engine::Ref<Node> node = offer->button;
            const std::string before = LevelShown(*node);
            // The level comes back through the simulation's next frames.
            if (Tap(*node) && _driver.RunUntil([&] { return !node || LevelShown(*node) != before; }, ThinkSeconds)
                && node)
                ++_done.upgrades;
        }
        CloseMenu(UpgradeMenu, "upgradeButton");
        return true;
    }

    /// The level an upgrade slot shows ("Lv.3"), to tell a bought level from a tap that was refused for its price.
    static std::string LevelShown(const Node& slotButton)
    {
        const Engine::Ref<Node> slot = slotButton.Parent();
        const Engine::Ref<Node> level = slot ? slot->FindChild("upgradeLevelText") : Engine::Ref<Node>();
        const auto label = level ? level->GetComponent<Engine::UI::Label>() : Engine::Ref<Engine::UI::Label>();
        return label ? label->Text() : std::string();
    }

public:
    /// What the player did, for the drive's output.
    struct Tally {
        int spells = 0, merges = 0, heroes = 0, bounties = 0, gambles = 0, gamblesWon = 0, upgrades = 0, sold = 0,
            heroControls = 0, unlockTries = 0, bombedMoved = 0, captainMoves = 0, idleHeroesMoved = 0,
            battlePointActions = 0;
        /// The magic stones that the pressed hero controls asked for.
        long heroControlStones = 0;
        /// The coin and magic stones held at the last look.
        long coinHeld = 0, stonesHeld = 0;
        /// The own board's locked cell is open, or it has none.
        bool cellOpen = false;
        /// Which heroes were summoned, in order.
        std::vector<int> heroesSummoned;
    };
    const Tally& Done() const { return _done; }
    /// The match is a duel: its battle points showed.
    bool InDuel() const { return _duel; }
    /// The wave the HUD shows; 0 once it is gone.
    long Wave() const { return NumberIn("waveText"); }

private:
    Driver& _driver;
    /// The one element the player keeps, or None for all.
    Template::ESpellElement _only;
    /// Whether the player summons heroes; one that does not also keeps no Rares and opens no cell for them.
    bool _fieldHeroes;
    /// The upgrade menu has shown its prices once, and when the player next looks whether an upgrade pays.
    bool _upgradesSeen = false;
    double _upgradeLookTime = 0;
    /// The board has held half its room, or three of the player's heroes have stood: from then on upgrades may pay.
    bool _boardBuilt = false;
    /// The gamble menu was opened once, so its prices show.
    bool _gambleOpened = false;
    /// The board has once been full with nothing to merge: from then on room is what it lacks.
    bool _boardFilled = false;
    Tally _done;
    /// When a refused hero summon may be tried again, in unscaled seconds.
    double _heroRetryTime = 0;
    /// When a refused sale may be tried again, in unscaled seconds.
    double _sellRetryTime = 0;
    /// When the player next looks over its heroes, and when each hero on the field may be looked at again.
    double _heroControlTime = 0;
    /// When the player next looks at a duel's battle points.
    double _battlePointTime = 0;
    /// A duel's battle points were seen.
    bool _duel = false;
    std::map<const Node*, double> _heroLooks;
    /// The stones each hero's control asks for that the player did not hold at its last look.
    std::map<const Node*, long> _stonesWanted;
    /// What the hero menu showed when last open: whether the account owns a hero, and the recipes of those of Rares
    /// it owns.
    bool _ownsHero = false;
    std::vector<std::map<int, int>> _rareRecipes;
    /// The recipes of the heroes it owns that take no Rare, and whether it has looked at the menu yet.
    std::vector<std::map<int, int>> _lowRecipes;
    bool _heroesNoted = false;
    /// Since when the player collects for a hero of Rares, in unscaled seconds; none while it does not.
    std::optional<double> _heroWaitStart;
    /// The bombed hero whose drag the board refused, while a bomb shows.
    const Node* _bombedStuck = nullptr;
    /// When the own locked cell's offer may be looked at again, in unscaled seconds.
    double _unlockRetryTime = 0;
    /// When the player next looks where its captain's spells reach, in unscaled seconds.
    double _captainLookTime = 0;
    double _heroLookTime = 0;
    /// Since when each of the player's heroes on the field has reached no enemy while enemies stood on the screen.
    std::map<const Node*, double> _heroIdleSince;
    /// The cell the captain first stood on.
    Engine::Ref<Template::MapCell> _captainHome;
};

/// What a match was like beyond the wave it reached, read from the simulation's settled frame as the match goes:
/// the shared lives after some waves and the first wave that took one, how long each boss wave's boss stood, how much
/// of the last boss was left when its wave ended, the damage each side dealt, the player's spells, the kills of each
/// of the player's heroes and, on a stage with the pentagram, the shamans felled before each prepared boss came. These
/// tell apart matches that end at the same wave.
class MatchFigures final {
public:
    /// The waves after which the lives are reported.
    static constexpr int LifeWaves[] = { 20, 40, 60 };
    /// In a duel, whose waves are fewer.
    static constexpr int DuelLifeWaves[] = { 10, 20, 30 };

    MatchFigures()
        : _stageEnd(Template::QuantumViewFrame::Events().Subscribe<EventStageClearEvent>(
              [this](const EventStageClearEvent& e) { _cleared = bool(e.IsClear); }))
    {
    }

    void Sample()
    {
        const Lockstep::Frame* frame = Template::QuantumViewFrame::VerifiedOrPredicted();
        if (!frame)
            return;
        const MatchGlobals& g = Globals(*frame);
        if (const int lane = DuelLane(*frame); lane >= 0) {
            SampleDuel(*frame, g, size_t(lane));
            return;
        }
        if (g.CurrentWave < 1 || g.MaxLife < 1)
            return;
        _maxLife = g.MaxLife;
        _maxWave = g.MaxWave;
        _lifeAfter[g.CurrentWave] = g.CurrentLife;
        if (_firstLoss == 0 && g.CurrentLife < g.MaxLife)
            _firstLoss = g.CurrentWave;
        SampleDamage(*frame);
        // A preparation's shamans only fall, and the next preparation spawns its own as the boss's wave begins.
        if (g.PentagramActive && g.PentagramTargetBossWave > 0 && !g.IsMatchEnded)
            _shamansStanding[g.PentagramTargetBossWave] = g.PentagramShamanAliveCount;
        if (g.BossAppearedThisWave && (!g.IsMatchEnded || _cleared)) {
            BossFight& fight = _bossFights[g.CurrentWave];
            fight.killed = g.ActiveBossCount == 0;
            if (!fight.killed)
                fight.seconds = g.WaveElapsed.ToDouble();
        }
        if (g.CurrentWave >= g.MaxWave)
            SampleLastBoss(*frame, g);
    }

    void Report(std::ostream& out) const
    {
        if (_maxLife < 1)
            return;
        if (_duelLane >= 0) {
            ReportDuel(out);
        } else {
            out << "autoplay: lives";
            for (const int wave : LifeWaves)
                out << " " << LifeAfter(wave) << " after wave " << wave << ",";
            out << " " << LifeAfter(_maxWave) << " at the end, of " << _maxLife << "; first lost in wave " << _firstLoss
                << "\n";
        }
        if (!_bossFights.empty()) {
            out << "autoplay: boss kill seconds by wave:";
            const char* comma = "";
            for (const auto& [wave, fight] : _bossFights) {
                out << comma << " " << wave << " ";
                if (fight.killed)
                    out << std::fixed << std::setprecision(1) << fight.seconds << std::defaultfloat;
                else
                    out << "none";
                comma = ",";
            }
            out << "\n";
        }
        if (!_shamansStanding.empty()) {
            out << "autoplay: pentagram shamans felled by boss wave:";
            const char* comma = "";
            for (const auto& [wave, standing] : _shamansStanding) {
                out << comma << " " << wave << " " << std::max(0, PentagramSystem::SHAMAN_COUNT - standing);
                comma = ",";
            }
            out << "\n";
        }
        if (_bossMaxHp > 0)
            out << "autoplay: last boss " << _bossHpLeft << " of " << _bossMaxHp << " hit points left (" << std::fixed
                << std::setprecision(1) << 100.0 * double(_bossHpLeft) / double(_bossMaxHp) << " %)\n"
                << std::defaultfloat;
        if (_local < 1)
            return;
        int64_t total = 0;
        for (const int64_t damage : _damage)
            total += damage;
        const int64_t own = _damage[size_t(_local - 1)];
        out << "autoplay: damage " << own << " by the player, " << total - own << " by the others (" << std::fixed
            << std::setprecision(1) << (total > 0 ? 100.0 * double(own) / double(total) : 0.0) << " % the player's)\n"
            << std::defaultfloat;
        if (!_board.empty()) {
            out << "autoplay: spells on the board at the end:";
            for (const auto& [spell, count] : _board)
                out << " " << spell << " x" << count;
            out << "\n";
        }
        if (_heroKills.empty())
            return;
        std::map<int, int> byHero;
        for (const auto& [entity, hero] : _heroKills)
            byHero[hero.first] += hero.second;
        out << "autoplay: hero kills";
        for (const auto& [hero, kills] : byHero)
            out << " " << hero << " " << kills;
        out << "\n";
    }

private:
    /// The player's lane in a duel; -1 in any other match.
    static int DuelLane(const Lockstep::Frame& frame)
    {
        const auto* config = dynamic_cast<const RuntimeConfig*>(&frame.Config());
        const int lane = Template::ViewPositionHelper::MyLane();
        return config && config->IsPvpMode && lane >= 0 && lane < 4 ? lane : -1;
    }

    /// A duel's figures are the player's lane's: its lives, its place, the rivals' attacks it took and its own
    /// bosses, the waves' bosses of the other lanes left out.
    void SampleDuel(const Lockstep::Frame& frame, const MatchGlobals& g, size_t lane)
    {
        if (g.CurrentWave < 1 || g.PvpLaneMaxLife[lane] < 1)
            return;
        _duelLane = int(lane);
        _maxLife = g.PvpLaneMaxLife[lane];
        _maxWave = g.MaxWave;
        const int life = g.PvpLaneLife[lane];
        _lifeAfter[g.CurrentWave] = life;
        if (_firstLoss == 0 && life < _maxLife)
            _firstLoss = g.CurrentWave;
        const bool fallen = g.PvpLaneDead[lane] != 0;
        _laneFell = fallen ? g.PvpLaneDeathWave[lane] : 0;
        _lanePlace = g.PvpLaneRank[lane];
        _hpAttacks = g.PvpLaneEnemyHpStack[lane];
        _hpBonus = g.PvpLaneEnemyHpBonus[lane].ToDouble();
        _extraEnemies = g.PvpLaneExtraEnemyCount[lane];
        if (g.PvpBanApplied != 0)
            _bannedHeroes = g.PvpBannedHeroes;
        for (size_t l = 0; l < _laneMost.size(); ++l)
            if (g.PvpLaneDead[l] == 0) {
                _laneMost[l].lives = std::max(_laneMost[l].lives, g.PvpLaneLife[l]);
                _laneMost[l].shield = std::max(_laneMost[l].shield, g.PvpLaneShield[l]);
            }
        SampleDamage(frame);
        // A lane's boss is down once none of the lane's stands and none reached its goal; a fallen lane's are taken
        // away with the lane.
        if (g.PvpLaneBossAppeared[lane] && !fallen) {
            BossFight& fight = _bossFights[g.CurrentWave];
            fight.killed = !g.PvpLaneBossEscaped[lane] && g.PvpLaneBossCount[lane] <= 0;
            if (!fight.killed)
                fight.seconds = g.WaveElapsed.ToDouble();
        }
        // The last boss as it stood while the lane played it; none left once the lane killed it, which ranks the lane.
        if (g.CurrentWave >= g.MaxWave) {
            const auto last = _bossFights.find(g.CurrentWave);
            if (last != _bossFights.end() && last->second.killed)
                _bossHpLeft = 0;
            else if (!g.PvpMatchEnded && _lanePlace == 0)
                SampleLastBoss(frame, g, int(lane));
        }
    }

    void ReportDuel(std::ostream& out) const
    {
        out << "autoplay: lane lives";
        for (const int wave : DuelLifeWaves)
            out << " " << LifeAfter(wave) << " after wave " << wave << ",";
        out << " " << LifeAfter(_maxWave) << " at the end, of " << _maxLife << "; first lost in wave " << _firstLoss;
        if (_laneFell > 0)
            out << ", fell in wave " << _laneFell;
        out << "; place " << _lanePlace << "\n";
        out << "autoplay: rivals' attacks on the lane: " << _hpAttacks << " for more hit points (+" << std::fixed
            << std::setprecision(0) << 100.0 * _hpBonus << std::defaultfloat << " %), " << _extraEnemies
            << " for one enemy more\n";
        // A lane's card shows its lives and shield together, which a shield of the lane's water spells can double.
        out << "autoplay: lanes' most lives and shield:";
        for (size_t l = 0; l < _laneMost.size(); ++l)
            out << (l == size_t(_duelLane) ? " own " : " ") << _laneMost[l].lives << "+" << _laneMost[l].shield;
        out << "\n";
        out << "autoplay: heroes banned:";
        for (const int hero : _bannedHeroes)
            if (hero >= 0)
                out << " " << hero;
        out << "\n";
    }

    void SampleDamage(const Lockstep::Frame& frame)
    {
        const int local = Template::HeroPreviewSummonRunner::GetLocalPlayerIndex();
        if (local < 1)
            return;
        _local = local;
        for (int32_t slot = 0; slot < int32_t(_damage.size()); ++slot)
            _damage[size_t(slot)] = PlayerResourceMutation::ReadDamage(frame, slot);
        if (!Globals(frame).IsMatchEnded) {
            _board.clear();
            frame.ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& spell) {
                if (spell.PlayerIndex == local && spell.Count > 0)
                    _board[spell.SpellIndex] += spell.Count;
            });
        }
        frame.ForEach<HeroComponent>([&](Lockstep::EntityHandle entity, const HeroComponent& hero) {
            if (hero.PlayerIndex == local)
                _heroKills[{ entity.Index, entity.Version }] = { hero.HeroIndex, hero.KillCount };
        });
    }

    /// The last wave's boss: its hit points as they last stood while the match ran, none once the stage is cleared.
    /// A lost match's enemies may still take hits or be taken away after its end, which tells nothing.
    /// In a duel, `lane`'s boss alone.
    void SampleLastBoss(const Lockstep::Frame& frame, const MatchGlobals& g, int lane = -1)
    {
        if (_cleared)
            _bossHpLeft = 0;
        if (g.IsMatchEnded)
            return;
        frame.ForEach<EnemyComponent>([&](Lockstep::EntityHandle, const EnemyComponent& enemy) {
            if (!enemy.IsBoss || (lane >= 0 && enemy.PlayerIndex != lane))
                return;
            _bossMaxHp = std::max<int64_t>(_bossMaxHp, enemy.MaxHp.CeilingToInt());
            _bossHpLeft = enemy.State == uint8_t(EnemyState::Dead) ? 0 : enemy.CurrentHp.CeilingToInt();
        });
    }

    /// The lives as they stood last while that wave ran; the last lives seen when the match ended before it.
    int LifeAfter(int wave) const
    {
        const auto found = _lifeAfter.upper_bound(wave);
        return found == _lifeAfter.begin() ? _maxLife : std::prev(found)->second;
    }

    /// A wave's boss: killed or not, and how far into the wave it was last seen standing.
    struct BossFight {
        bool killed = false;
        double seconds = 0;
    };

    Lockstep::Subscription _stageEnd;
    /// The stage's end said it was cleared.
    bool _cleared = false;
    int _maxLife = 0;
    int _maxWave = 0;
    /// A duel's: the player's lane (-1 in another match), the wave it fell in (0 while it stands), its place (0
    /// while it plays) and the rivals' attacks it took, the hit points they added to its enemies as a fraction.
    int _duelLane = -1;
    int _laneFell = 0;
    int _lanePlace = 0;
    int _hpAttacks = 0;
    double _hpBonus = 0;
    int _extraEnemies = 0;
    /// The heroes the duel banned, once its bans apply; -1 for an entry left empty.
    std::array<int32_t, 3> _bannedHeroes { -1, -1, -1 };
    /// The most lives and the most shield each lane held while it stood.
    struct LaneMost {
        int32_t lives = 0;
        int32_t shield = 0;
    };
    std::array<LaneMost, 4> _laneMost {};
    std::map<int, BossFight> _bossFights;
    /// The shamans standing last while each prepared boss's preparation ran, by its wave.
    std::map<int, int> _shamansStanding;
    int _firstLoss = 0;
    std::map<int, int> _lifeAfter;
    int64_t _bossMaxHp = 0;
    int64_t _bossHpLeft = 0;
    int _local = 0;
    std::array<int64_t, 4> _damage {};
    /// The player's spells as the match ran last, by spell.
    std::map<int, int> _board;
    /// Each hero entity's hero (a form once it has changed) and kills, so that a hero summoned twice counts both.
    std::map<std::pair<int32_t, int32_t>, std::pair<int, int>> _heroKills;
};

} // namespace

std::string Autoplay(Driver& driver, std::optional<double> seconds, Template::ESpellElement only, bool fieldHeroes)
{
    if (!driver.FindTarget("menuBoard"))
        return "no battle is running (battle bot)";
    const double limit = seconds.value_or(LongestMatch);
    Player player(driver, only, fieldHeroes);
    MatchFigures figures;
    const double start = Engine::Time::UnscaledTime();
    bool resultShown = false;
    long wave = 0;
    while (!resultShown && Engine::Time::UnscaledTime() - start < limit) {
        wave = std::max(wave, player.Wave());
        resultShown = !player.Move();
        figures.Sample();
    }
    const auto& done = player.Done();
    driver.Out() << "autoplay: " << done.spells << " spells summoned, " << done.merges << " merges, " << done.heroes
                 << " heroes, " << done.bounties << " bounties, ";
    if (player.InDuel())
        driver.Out() << done.battlePointActions << " battle-point attacks, ";
    driver.Out() << done.gambles << " gambles (" << done.gamblesWon << " won), " << done.upgrades << " upgrades, "
                 << done.heroControls << " hero controls pressed (" << done.heroControlStones << " magic stones), "
                 << done.bombedMoved << " bombed heroes moved, " << done.captainMoves << " captain moves, "
                 << done.idleHeroesMoved << " idle heroes moved, " << done.unlockTries << " cell unlocks tried ("
                 << (done.cellOpen ? "open" : "locked") << ")";
    driver.Out() << ", " << done.sold << " spells sold, " << done.coinHeld << " coin and " << done.stonesHeld
                 << " magic stones left";
    driver.Out() << "; wave " << wave << " after " << int(Engine::Time::UnscaledTime() - start) << " s"
                 << (resultShown ? ", result shown" : "") << "\n";
    if (!done.heroesSummoned.empty()) {
        driver.Out() << "autoplay: heroes summoned";
        for (const int heroIdx : done.heroesSummoned)
            driver.Out() << " " << heroIdx;
        driver.Out() << "\n";
    }
    figures.Report(driver.Out());
    if (resultShown || seconds)
        return {};
    return "no result after " + std::to_string(int(LongestMatch)) + " s of play";
}

} // namespace Morvane::Tools
