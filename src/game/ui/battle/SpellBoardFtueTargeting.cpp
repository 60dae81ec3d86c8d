/*
 * Searches the held spells for a guide target by walking grades in the outer loop and elements in
 * the inner one, and returns the first match. It reads the model afresh on each call and keeps no
 * result.
 */
#include "game/ui/battle/SpellBoardFtueTargeting.h"

#include "game/battle/rules/economy/SpellMergeService.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

SpellBoardFtueTargeting::SpellBoardFtueTargeting(std::shared_ptr<SpecData_Spell> specSpell,
    Engine::Ref<UserInGameModel> model, std::shared_ptr<const SpellMergeService> mergeService)
    : _specSpell(std::move(specSpell))
    , _model(std::move(model))
    , _mergeService(std::move(mergeService))
{
}

std::optional<SpellBoardFtueTargeting::Target> SpellBoardFtueTargeting::TryPick(bool wantMergeable) const
{
    if (!_specSpell || !_model || !_mergeService)
        return std::nullopt;
    for (size_t g = 0; g < Grades.size(); ++g) {
        if (!wantMergeable && Grades[g] == ESpellGrade::Mythic)
            continue;
        for (const ESpellElement element : Elements) {
            // A common fire spell beats a rare water one, because grade is the outer loop: the
            // result is { Fire, 0 }.
            const SpecRow<SpellData> spell = _specSpell->GetSpellByElementAndGrade(element, Grades[g]);
            if (!spell)
                continue;
            const auto held = _model->GetSpellByIndex(spell->SpellIndex);
            // GradeIndex is the position in Grades, not the enum value; the sell guide passes it
            // on as a slot index.
            if (held && held->_drawCount > 0 && _mergeService->CanMerge(spell->SpellIndex) == wantMergeable)
                return Target { element, int32_t(g) };
        }
    }
    return std::nullopt;
}

} // namespace Morvane::Template
