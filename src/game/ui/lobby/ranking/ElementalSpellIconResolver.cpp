/*
 * Turns a spell element into an icon in two lookups: the season's target spell from the spell
 * table, then that spell's icon key at the texture service.
 */
#include "game/ui/lobby/ranking/ElementalSpellIconResolver.h"

#include "game/backend/account/ElementalSeasonSpell.h"
#include "game/core/resource/ITextureService.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

ElementalSpellIconResolver::ElementalSpellIconResolver(
    std::shared_ptr<SpecData_Spell> specSpell, Engine::Ref<ITextureService> textureService)
    : _specSpell(std::move(specSpell))
    , _textureService(std::move(textureService))
{
}

std::shared_ptr<const Engine::SpriteFrame> ElementalSpellIconResolver::Resolve(ESpellElement element) const
{
    // Without an element, table or texture service there is nothing to look up, so callers have to
    // accept a null icon.
    if (element == ESpellElement::None || !_specSpell || !_textureService)
        return nullptr;
    const SpecRow<SpellData> spell = ElementalSeasonSpell::GetTargetSpell(*_specSpell, element);
    // A missing spell row also gives null, tested before its icon key is read.
    return spell ? _textureService->Get(spell->IconKey) : nullptr;
}

} // namespace Morvane::Template
