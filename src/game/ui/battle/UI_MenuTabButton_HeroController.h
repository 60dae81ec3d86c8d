#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/InGameHeroOwnership.h"
#include "game/ui/lobby/menu/UI_MenuTabButtonController.h"
#include "game/ui/lobby/menu/UI_MenuTabButtonView.h"
#include "lockstep/EventDispatcher.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

class SpecData_HeroDef;
class UserHeroModel;
class UserInGameModel;

/// The hero tab: how many heroes the player could summon right now from the spells held on the board.
class UI_MenuTabButton_HeroController final : public UI_MenuTabButtonController {
    FIELDS(UI_MenuTabButton_HeroController, _mergeCountLabel, _mergeCountText)

public:
    void UpdateMergeCount();
    int CountSummonableHeroes();
    /// A spell listed n times needs n free copies; an empty recipe is never met.
    bool IsRecipeSatisfied(const std::vector<int>& spellIndices);
    void HandleSpellChanged(const int& spellIndex);
    void HandleHeroPurchased(const int& heroIndex);

protected:
    void OnCreate() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

private:
    Engine::Ref<Engine::Node> _mergeCountLabel;
    Engine::Ref<Engine::UI::Label> _mergeCountText;
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<UserHeroModel> _userHeroModel;
    std::optional<InGameHeroOwnership> _heroOwnership;
    std::map<int, int> _materialCache;
    std::vector<Lockstep::Subscription> _simulationSubscriptions;
};

} // namespace Morvane::Template
