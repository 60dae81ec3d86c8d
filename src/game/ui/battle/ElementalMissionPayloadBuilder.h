#pragma once

#include "engine/base/Ref.h"
#include "game/backend/api/CXMatchRecords.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class SpecData_Spell;
class UserInGameModel;

/// The stage report's elemental counts: per season element, how often its Mythic spell was acquired in the match.
class ElementalMissionPayloadBuilder final {
public:
    ElementalMissionPayloadBuilder(std::shared_ptr<SpecData_Spell> specSpell, Engine::Ref<UserInGameModel> model);

    /// In the season's element order; an element without a Mythic spell is left out. Never absent.
    std::vector<CX::StageClearAdditionalMissionElementItem> Build() const;

private:
    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<UserInGameModel> _userInGameModel;
};

} // namespace Morvane::Template
