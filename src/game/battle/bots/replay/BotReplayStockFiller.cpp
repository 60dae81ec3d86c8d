/*
 * Tops up the bot's stock of a spell to a required count, adding each missing copy to the
 * inventory and submitting a free summon for it.
 */
#include "game/battle/bots/replay/BotReplayStockFiller.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

bool BotReplayStockFiller::EnsureStock(BotContext& context, int spellIndex, int requiredCount) const
{
    // With 3 required and 1 held, 2 are missing. A stock that suffices gives 0 or less and
    // succeeds before the table is consulted, so even a spell without a row passes then.
    const int missing = requiredCount - context.Inventory.GetSpellCount(spellIndex);
    if (missing <= 0)
        return true;
    const auto spells = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Spell>() : nullptr;
    const SpecRow<SpellData> spell = spells ? spells->GetSpellData(spellIndex) : SpecRow<SpellData>();
    if (!spell)
        return false;
    for (int i = 0; i < missing; ++i) {
        context.Inventory.AddSpell(spell->SpellIndex, spell->SkillIndex);
        // One command goes out per added copy, which keeps the submitted summons in step with the
        // inventory.
        SubmitFreeSummon(context, *spell);
    }
    return true;
}

void BotReplayStockFiller::SubmitFreeSummon(BotContext& context, const SpellData& spell)
{
    // The cooldown comes from the bot's slot effects rather than straight from the row; grade and
    // element are narrowed to a byte for the command.
    BotCommandBridge::SubmitSpellSummon(context.PlayerIndex, spell.SpellIndex, spell.SkillIndex,
        context.SlotEffects.GetSpellCooldown(spell), static_cast<uint8_t>(spell.SpellGrade),
        static_cast<uint8_t>(spell.SpellElement), false, 0, 0, false, 0);
}

} // namespace Morvane::Template
