/*
 * Fills one player card, with _isOpponent choosing between two separate paths. The own card is
 * drawn once in OnStart and then follows account events. The partner's card tries its sources in
 * order in OnStart, and if none settles it, OnUpdate polls the simulation until Finish marks it
 * resolved. Both paths draw through ApplyProfile and ApplyAppearance, which remember what was last
 * shown and pass only changes to the view.
 */
#include "game/ui/battle/UI_InGameProfileController.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/backend/account/ServerInfo.h"
#include "game/backend/account/ServerMy.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/localize/GameText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/profile/ShownNickname.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/services/IMembershipService.h"
#include "game/ui/battle/ResultOpponentSnapshot.h"
#include "game/ui/battle/UI_InGameProfileView.h"
#include "lockstep/Frame.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimePlayer.h"
#include "simulation/systems/slots/SwitchSlotControlSystem.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameProfileController);

void UI_InGameProfileController::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto data = services.Get<UserDataManager>()) {
        _userInfoModel = data->UserInfoModel();
        _userProfileModel = data->UserProfileModel();
    }
    _membershipService = services.Get<IMembershipService>();
}

void UI_InGameProfileController::OnEnable()
{
    // The partner's card listens only to bot VIP changes; its other data is pulled in OnStart and
    // OnUpdate. OnDisable must take the same branches, so that each subscription made here is
    // removed there.
    if (_isOpponent) {
        BotMatchSession::OnBotVipChanged.Subscribe(this, &UI_InGameProfileController::HandleBotVipChanged);
        return;
    }
    if (!_userInfoModel)
        return;
    ServerMy::Info().OnChangedNickName.Subscribe(this, &UI_InGameProfileController::HandleNicknameChanged);
    _userInfoModel->OnLevelChanged.Subscribe(this, &UI_InGameProfileController::HandleLevelChanged);
    if (_userProfileModel)
        _userProfileModel->OnEquippedChanged.Subscribe(this, &UI_InGameProfileController::HandleEquippedChanged);
}

void UI_InGameProfileController::OnDisable()
{
    if (_isOpponent) {
        BotMatchSession::OnBotVipChanged.Unsubscribe(this, &UI_InGameProfileController::HandleBotVipChanged);
        return;
    }
    if (!_userInfoModel)
        return;
    ServerMy::Info().OnChangedNickName.Unsubscribe(this, &UI_InGameProfileController::HandleNicknameChanged);
    _userInfoModel->OnLevelChanged.Unsubscribe(this, &UI_InGameProfileController::HandleLevelChanged);
    if (_userProfileModel)
        _userProfileModel->OnEquippedChanged.Unsubscribe(this, &UI_InGameProfileController::HandleEquippedChanged);
}

void UI_InGameProfileController::OnStart()
{
    if (!_isOpponent) {
        const bool vip
            = _membershipService && (_membershipService->IsVipActive() || _membershipService->IsVvipActive());
        // Without the account model the level is shown as 0.
        ApplyProfile(ShownNickname::Mine(), _userInfoModel ? _userInfoModel->Level() : 0, vip);
        if (_userProfileModel)
            ApplyAppearance(_userProfileModel->GetEquippedProfileIndex(), _userProfileModel->GetEquippedFrameIndex());
        if (_view)
            _view->UseMyNamePanels();
        return;
    }
    // Drawn without setting _appliedVip, which is still empty unless a bot event came first; an
    // empty value makes the first ApplyProfile set the mark again.
    if (_view)
        _view->SetVipIconActive(BotMatchSession::IsActive() && IsPartnerBotVip());
    if (MatchSessionType::IsSoloSession() || MatchSessionType::IsPvpMatch()) {
        Finish(true);
        return;
    }
    // The snapshot goes first, but only with a nickname; an empty one falls through to the bot
    // session and then the simulation.
    if (ResultOpponentSnapshot::HasValue() && !ResultOpponentSnapshot::Nickname().empty()) {
        ApplyProfile(
            ResultOpponentSnapshot::Nickname(), ResultOpponentSnapshot::Level(), ResultOpponentSnapshot::IsVip());
        ApplyAppearance(ResultOpponentSnapshot::ProfileIdx(), ResultOpponentSnapshot::FrameIdx(),
            ResultOpponentSnapshot::TitleIdx(), ResultOpponentSnapshot::NamePrefixIdx(),
            ResultOpponentSnapshot::NameSuffixIdx());
        Finish(false);
        return;
    }
    if (BotMatchSession::IsActive() && BotMatchSession::Profile() && !BotMatchSession::Profile()->Nickname.empty()) {
        ApplyProfile(BotMatchSession::Profile()->Nickname, BotMatchSession::Profile()->Level, IsPartnerBotVip());
        // Has to come before Cosmetics is read below, as this call is what settles them.
        BotMatchSession::EnsureCosmetics(nullptr);
        // A bot without a persona of a collection settles no cosmetics: it wears the default picture and frame,
        // where its card stayed empty.
        if (const auto& looks = BotMatchSession::Cosmetics())
            ApplyAppearance(
                looks->ProfileIdx, looks->FrameIdx, looks->TitleIdx, looks->NamePrefixIdx, looks->NameSuffixIdx);
        else
            ApplyAppearance(0, 0, 0, 0, 0);
        Finish(false);
        return;
    }
    // A first try without waiting for an update; if it fails, OnUpdate goes on polling.
    RefreshOpponentFromSimulation();
}

void UI_InGameProfileController::RefreshOpponentFromSimulation()
{
    if (_opponentResolved)
        return;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return;
    // Player indices count from 1 and slots from 0, so bot index 2 means slot 1. An index of 0 or
    // less means there is none.
    int32_t slot = -1;
    if (LocalPlayerSlotResolver::BotPlayerIndex().Value > 0) {
        slot = LocalPlayerSlotResolver::BotPlayerIndex().Value - 1;
    } else {
        const int32_t local = LocalPlayerSlotResolver::UserPlayerIndex().Value;
        if (local <= 0)
            return;
        // With no bot index, the partner is the first other slot that has player data: for local
        // index 1, slot 0 is skipped and slot 1 is tried next.
        for (int32_t player = 0; player < frame->PlayerCount(); ++player)
            if (player != local - 1 && frame->GetPlayerData<RuntimePlayer>(player)) {
                slot = player;
                break;
            }
    }
    const RuntimePlayer* data = slot >= 0 ? frame->GetPlayerData<RuntimePlayer>(slot) : nullptr;
    if (!data)
        return;
    // Stored before the nickname check, so PartnerBotSlot and FollowTakeoverVip can use the slot
    // even if the name never arrives.
    _opponentSlot = slot;
    // Level and VIP mark are shown at once, even while the nickname is empty; the card isn't
    // resolved until the name is there.
    ApplyProfile(data->Nickname, data->Level, data->IsBot ? IsPartnerBotVip() : data->IsVip);
    if (data->Nickname.empty())
        return; // keeps looking until a nickname arrives
    ApplyAppearance(data->EquippedProfileIdx, data->EquippedFrameIdx, data->EquippedTitleIdx,
        data->EquippedNamePrefixIdx, data->EquippedNameSuffixIdx);
    Finish(false);
}

void UI_InGameProfileController::OnUpdate()
{
    if (!_isOpponent)
        return;
    if (_opponentResolved) {
        FollowTakeoverVip();
        return;
    }
    // Unscaled time keeps the polling and the fallback independent of the game's time scale.
    const float dt = Engine::Time::UnscaledDeltaTime();
    _opponentElapsed += dt;
    _opponentPollTimer -= dt;
    // The timer starts at 0, so the first update polls at once; later polls are at least 0.1 s
    // apart.
    if (_opponentPollTimer <= 0) {
        _opponentPollTimer = OPPONENT_POLL_INTERVAL;
        // Asked again at each poll, so the card is also hidden if the match counts as PvP only
        // after OnStart.
        if (MatchSessionType::IsPvpMatch()) {
            Finish(true);
            return;
        }
        RefreshOpponentFromSimulation();
        if (_opponentResolved)
            return;
    }
    // Comes after the poll, so a nickname found in the same update wins over the placeholder. The
    // placeholder also replaces a level or VIP mark shown earlier for a partner without a name.
    if (_opponentElapsed >= OPPONENT_SYNC_FALLBACK_SECONDS) {
        ApplyProfile(PlaceholderNickname(), 0, false);
        ApplyAppearance(0, 0, 0, 0, 0);
        Finish(false);
    }
}

std::string UI_InGameProfileController::PlaceholderNickname()
{
    return GameText::Or(PLACEHOLDER_NICKNAME_KEY, PLACEHOLDER_NICKNAME_FALLBACK);
}

void UI_InGameProfileController::Finish(bool hide)
{
    // Ends the search for good, as nothing here resets the flag; a card that stays visible moves
    // on to FollowTakeoverVip.
    _opponentResolved = true;
    if (hide)
        GetNode().SetActive(false);
}

void UI_InGameProfileController::ApplyProfile(const std::string& nickname, int level, bool isVip)
{
    // Returns before anything is remembered, so values that were never drawn don't count as shown.
    if (!_view)
        return;
    // The remembered values start empty or at the lowest int, so the first real value is passed on
    // even if it is an empty name or level 0.
    if (_appliedNickname != nickname) {
        _appliedNickname = nickname;
        _view->SetNickname(nickname);
    }
    if (_appliedLevel != level) {
        _appliedLevel = level;
        _view->SetLevel(level);
    }
    if (_appliedVip != isVip) {
        _appliedVip = isVip;
        _view->SetVipIconActive(isVip);
    }
}

int32_t UI_InGameProfileController::PartnerBotSlot() const
{
    const int32_t bot = LocalPlayerSlotResolver::BotPlayerIndex().Value;
    // The resolver's bot comes first, its index 2 giving slot 1; otherwise the slot found in the
    // simulation is used, which is -1 until then.
    return bot > 0 ? bot - 1 : _opponentSlot;
}

bool UI_InGameProfileController::IsPartnerBotVip() const
{
    const int32_t slot = PartnerBotSlot();
    return slot < 0 ? BotMatchSession::IsAnyBotVip() : BotMatchSession::IsBotVip(slot);
}

void UI_InGameProfileController::HandleBotVipChanged(const int& slot, const bool&)
{
    if (!BotMatchSession::IsActive() || !_view)
        return;
    const int32_t partner = PartnerBotSlot();
    // A known partner in slot 1 ignores a change in slot 0. While the partner is unknown (-1),
    // every change counts, because the mark then stands for any bot.
    if (partner >= 0 && partner != slot)
        return;
    const bool vip = IsPartnerBotVip();
    // Kept in step with the view, so later comparisons in ApplyProfile and FollowTakeoverVip start
    // from the mark actually shown.
    _appliedVip = vip;
    _view->SetVipIconActive(vip);
}

void UI_InGameProfileController::FollowTakeoverVip()
{
    // Only a partner found in an online match's simulation can be taken over; a bot match's partner was always its
    // bot, and its mark follows the bot session's changes.
    if (_opponentSlot < 0 || !_view || BotMatchSession::IsActive() || MatchSessionType::IsLocalSession()
        || GameResultHandler::IsEnded())
        return;
    // Reads the verified frame only, whereas the search for the partner also accepts a predicted
    // one.
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const RuntimePlayer* data = frame ? frame->GetPlayerData<RuntimePlayer>(_opponentSlot) : nullptr;
    if (!data)
        return;
    // While a bot plays the partner's lane, its VIP mark is the one that counts: a VIP bot raises the match's speed.
    const bool vip
        = PlayerResourceMutation::ReadSlotControlMode(*frame, _opponentSlot) == SwitchSlotControlSystem::MODE_BOT
        ? BotMatchSession::IsBotVip(_opponentSlot)
        : data->IsVip;
    // This runs every update once the card is resolved, so the view is touched only when the mark
    // changes.
    if (_appliedVip != vip) {
        _appliedVip = vip;
        _view->SetVipIconActive(vip);
    }
}

void UI_InGameProfileController::ApplyAppearance(
    int profileIdx, int frameIdx, int titleIdx, int prefixIdx, int suffixIdx)
{
    if (!_view)
        return;
    // Title, prefix and suffix are drawn by one call, so a change in one sends all three.
    if (_appliedTitleIdx != titleIdx || _appliedPrefixIdx != prefixIdx || _appliedSuffixIdx != suffixIdx) {
        _appliedTitleIdx = titleIdx;
        _appliedPrefixIdx = prefixIdx;
        _appliedSuffixIdx = suffixIdx;
        _view->SetOtherNameInfo(titleIdx, prefixIdx, suffixIdx);
    }
    if (_appliedProfileIdx != profileIdx) {
        _appliedProfileIdx = profileIdx;
        _view->SetProfile(profileIdx);
    }
    if (_appliedFrameIdx != frameIdx) {
        _appliedFrameIdx = frameIdx;
        _view->SetFrame(frameIdx);
    }
}

void UI_InGameProfileController::HandleNicknameChanged()
{
    // Passing the remembered level and VIP mark back in makes them compare as equal, so only the
    // name is redrawn.
    ApplyProfile(ShownNickname::Mine(), _appliedLevel, _appliedVip.value_or(false));
}

void UI_InGameProfileController::HandleLevelChanged(const int& level)
{
    ApplyProfile(_appliedNickname.value_or(std::string()), level, _appliedVip.value_or(false));
}

void UI_InGameProfileController::HandleEquippedChanged(const EProfileType& type)
{
    if (!_userProfileModel)
        return;
    // The title, prefix and suffix default to 0, the same values OnStart used for the own card, so
    // a new picture or frame leaves the name parts untouched.
    if (type == EProfileType::Frame || type == EProfileType::Profile)
        ApplyAppearance(_userProfileModel->GetEquippedProfileIndex(), _userProfileModel->GetEquippedFrameIndex());
}

} // namespace Morvane::Template
