/*
 * Walks the season's elements in their listed order, looks up the target spell of each in the
 * spell table and pairs the element's server key with the acquired count from the match model. A
 * missing spell table gives an empty list.
 */
#include "game/ui/battle/ElementalMissionPayloadBuilder.h"

#include "game/backend/account/ElementalSeasonSpell.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

ElementalMissionPayloadBuilder::ElementalMissionPayloadBuilder(
    std::shared_ptr<SpecData_Spell> specSpell, Engine::Ref<UserInGameModel> model)
    : _specSpell(std::move(specSpell))
    , _userInGameModel(std::move(model))
{
}

std::vector<CX::StageClearAdditionalMissionElementItem> ElementalMissionPayloadBuilder::Build() const
{
    std::vector<CX::StageClearAdditionalMissionElementItem> items;
    if (!_specSpell)
        return items;
    for (const ESpellElement element : ElementalSeasonSpell::SeasonElements) {
        const auto spell = ElementalSeasonSpell::GetTargetSpell(*_specSpell, element);
        if (!spell)
            continue;
        CX::StageClearAdditionalMissionElementItem item;
        item.key = ElementalSeasonSpell::ToServerKey(element);
        // Without a match model the element is still listed, with a count of 0, so the list
        // depends on the spell table alone.
        item.count = _userInGameModel ? _userInGameModel->GetSpellAcquiredCount(spell->SpellIndex) : 0;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace Morvane::Template
