/*
 * Marks the partner's card in an online co-op match and raises a toast whenever the control mode
 * of the partner's slot changes. OnUpdate polls the verified frame, finds the partner's slot and
 * calls Show only when the mode differs from _shownMode, so an unchanged mode costs a read and
 * nothing more. Show sets the card and asks for the toast; the away toast alone needs a second
 * step, in which HandleAwayToastShown puts the seconds into the text once the toast is handed
 * back.
 */
#include "game/ui/battle/UI_PartnerPresenceMark.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchPresenceTracker.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/GameText.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/toast/UI_DefaultToastController.h"
#include "lockstep/Frame.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimePlayer.h"
#include "simulation/systems/slots/SwitchSlotControlSystem.h"

#include <cmath>
#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PartnerPresenceMark);

void UI_PartnerPresenceMark::OnCreate()
{
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    // Hidden from the start because Show runs only on a change: a partner who is human from the
    // first frame never triggers it.
    if (_mark)
        _mark->SetActive(false);
}

int32_t UI_PartnerPresenceMark::PartnerSlot()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // The player index counts from one and slots from zero: with local index 2 the own slot is 1,
    // so the loop passes over it and can return slot 0. An index below 1 means that the own slot
    // is not known yet.
    const int32_t local = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    if (!frame || local < 1)
        return -1;
    for (int32_t slot = 0; slot < frame->PlayerCount(); ++slot)
        if (slot != local - 1 && frame->GetPlayerData<RuntimePlayer>(slot))
            return slot;
    return -1;
}

void UI_PartnerPresenceMark::OnUpdate()
{
    // The result freezes the match as it ended: a partner who drops out of the result screen leaves nothing behind.
    if (GameResultHandler::IsEnded() || MatchSessionType::IsLocalSession() || MatchSessionType::IsPvpMatch())
        return;
    const int32_t slot = PartnerSlot();
    if (slot < 0)
        return;
    // A slot of zero or more implies that PartnerSlot found a verified frame, which is why the
    // frame is dereferenced without another check.
    const uint8_t mode = PlayerResourceMutation::ReadSlotControlMode(*QuantumViewFrame::Verified(), slot);
    if (mode != _shownMode)
        Show(mode);
}

void UI_PartnerPresenceMark::Show(uint8_t mode)
{
    // Stored before anything is drawn or sent, so each change is told once, even when a label or
    // the toast channel is missing.
    _shownMode = mode;
    const bool human = mode == SwitchSlotControlSystem::MODE_HUMAN;
    const bool bot = mode == SwitchSlotControlSystem::MODE_BOT;
    if (_mark)
        _mark->SetActive(!human);
    // A mode that is neither human nor bot counts as away.
    if (_awayLabel)
        _awayLabel->SetActive(!human && !bot);
    if (_botLabel)
        _botLabel->SetActive(bot);
    if (!_toastEventChannel)
        return;
    if (human)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Default, BackToastKey, {});
    else if (bot)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Default, BotToastKey, {});
    else
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Default, AwayToastKey,
            Callback<void(Engine::Ref<ToastBase>)>(this, &UI_PartnerPresenceMark::HandleAwayToastShown));
}

std::string UI_PartnerPresenceMark::AwayText()
{
    // The key doubles as the fallback text. The grace period is rounded to whole seconds, so 9.6
    // would read as "10".
    std::string text = GameText::Or(AwayToastKey, AwayToastKey);
    LocalizedText::PutParameter(
        text, 0, std::to_string(std::lround(MatchPresenceTracker::INACTIVE_TAKEOVER_GRACE_SECONDS)));
    return text;
}

void UI_PartnerPresenceMark::HandleAwayToastShown(Engine::Ref<ToastBase> toast)
{
    // A toast of another type keeps the text it came with.
    if (auto* message = dynamic_cast<UI_DefaultToastController*>(toast.TryGet()))
        message->SetMsg(AwayText());
}

} // namespace Morvane::Template
