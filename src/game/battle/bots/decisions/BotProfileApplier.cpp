/*
 * Writes the bot's persona into its context: preferred heroes, play type and VIP mark. The
 * preferred heroes must be built before the play type, because that step finds out whether the bot
 * covers a person's slot, and such a bot gets no play type.
 */
#include "game/battle/bots/decisions/BotProfileApplier.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/config/MembershipDecisionParameters.h"
#include "game/battle/bots/config/PlayTypeDecisionParameters.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "lockstep/Frame.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

BotProfileApplier::BotProfileApplier(BotContext& context, std::optional<BotProfileData> persona,
    std::shared_ptr<SpecDataManager> specManager, int botPlayerIndex)
    : _context(context)
    , _profileData(std::move(persona))
    , _specManager(std::move(specManager))
    , _botPlayerIndex(botPlayerIndex)
{
}

// The sources are tried in order: a first-play match leaves the set empty, a covered person's
// heroes come next, and the persona's list is used last.
void BotProfileApplier::BuildPreferredHeroIndices()
{
    _context.PreferredHeroIndices.clear();
    if (BotMatchSession::IsFirstPlayMatch())
        return;
    if (TryApplyTakeoverPool())
        return;
    if (_profileData)
        _context.PreferredHeroIndices.insert(
            _profileData->_preferredHeroIndices.begin(), _profileData->_preferredHeroIndices.end());
}

// The slot counts as taken over when the frame holds player data for it that is not marked as a
// bot. Without a frame, or with a negative index, the persona applies instead.
bool BotProfileApplier::TryApplyTakeoverPool()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    const RuntimePlayer* player
        = frame && _botPlayerIndex >= 0 ? frame->GetPlayerData<RuntimePlayer>(_botPlayerIndex) : nullptr;
    if (!player || player->IsBot)
        return false;
    _context.PreferredHeroIndices.insert(player->HeroIndices.begin(), player->HeroIndices.end());
    _context.SetSummonPoolRestricted();
    _isTakeoverSlot = true;
    return true;
}

void BotProfileApplier::RollBotMembership()
{
    for (const BotBehaviorProfile::DecisionEntry& entry : _context.Profile.EnabledDecisions()) {
        const auto membership = std::dynamic_pointer_cast<MembershipDecisionParameters>(entry.Parameters());
        if (!entry.IsEnabled() || !membership)
            continue;
        // With a probability of 0.3, a draw of 0.29 makes a VIP bot and a draw of 0.3 does not.
        _context.Memory.IsVipBot = _context.Random.Uniform() < membership->Probability();
        // Set either way: a bot that takes over a lane which an earlier bot played wears its own mark, not that one's.
        BotMatchSession::SetBotVip(_botPlayerIndex, _context.Memory.IsVipBot);
        // Leaving here keeps it to one draw, so further membership entries have no effect.
        return;
    }
}

void BotProfileApplier::BuildPlayType()
{
    EBotPlayType playType = EBotPlayType::None;
    if (!BotMatchSession::IsFirstPlayMatch() && _profileData && !_isTakeoverSlot)
        playType = _profileData->_playType;
    // Set even when the type is None, so the context receives the profile's play type parameters
    // in each case.
    _context.SetPlayType(playType, _context.Profile.PlayTypeParameters());

    const auto heroes = _specManager ? _specManager->GetSpecData<SpecData_HeroDef>() : nullptr;
    if (!heroes || _context.SupportHeroIndices.empty())
        return;
    // Support heroes are replaced by their base heroes, and the set merges duplicates: two heroes
    // with the same base leave one entry.
    std::set<int> bases;
    for (const int hero : _context.SupportHeroIndices)
        bases.insert(heroes->GetBaseHeroIdx(hero));
    _context.SupportHeroIndices = std::move(bases);
}

} // namespace Morvane::Template
