/*
 * Fills the skins and profile cosmetics of a simulation player from the bot session, a recorded
 * owner taking precedence over the generated bonus. The cosmetics are a separate step that runs in
 * both cases.
 */
#include "game/battle/bots/BotSlotRuntimeAppearance.h"

#include "game/battle/bots/BotMatchSession.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

void BotSlotRuntimeAppearance::Apply(RuntimePlayer& runtimePlayer)
{
    if (const auto owner = BotMatchSession::ReplayOwner()) {
        runtimePlayer.EquippedSkinIdx = static_cast<int32_t>(owner->skin);
        // Rebuilt from empty, so skins already in the record do not stay beside the owner's
        // equipped ones.
        runtimePlayer.EquippedHeroSkinIdx.clear();
        if (owner->hero_skins)
            for (const auto& skin : *owner->hero_skins)
                if (skin.equipped)
                    runtimePlayer.EquippedHeroSkinIdx.push_back(static_cast<int32_t>(skin.idx));
    } else {
        // Must run before GeneratedBonus is read; if there is still no bonus, the captain skin
        // becomes 0.
        BotMatchSession::EnsureGeneratedBonus();
        const auto& bonus = BotMatchSession::GeneratedBonus();
        runtimePlayer.EquippedSkinIdx = bonus ? bonus->EquippedCommanderSkinIdx : 0;
    }
    // Without cosmetics these five fields keep the values they had.
    if (const auto& cosmetics = BotMatchSession::Cosmetics()) {
        runtimePlayer.EquippedProfileIdx = cosmetics->ProfileIdx;
        runtimePlayer.EquippedFrameIdx = cosmetics->FrameIdx;
        runtimePlayer.EquippedTitleIdx = cosmetics->TitleIdx;
        runtimePlayer.EquippedNamePrefixIdx = cosmetics->NamePrefixIdx;
        runtimePlayer.EquippedNameSuffixIdx = cosmetics->NameSuffixIdx;
    }
}

} // namespace Morvane::Template
