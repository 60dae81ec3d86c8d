/*
 * Passes chat lines and emoticons from the shared event channel to one profile bubble, after
 * checking that the sender is the player it belongs to. The channel and the emoticon table are
 * fetched once at creation, while the subscriptions last from enable to disable. Emoticons arrive
 * as ids and are turned into a template and a duration through the table.
 */
#include "game/ui/battle/communication/UI_ProfileBubbleController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/core/channels/CommunicationEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/profile/SpecData_Emoticon.h"
#include "game/ui/battle/communication/UI_ProfileBubbleView.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_ProfileBubbleController);

void UI_ProfileBubbleController::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _eventChannel = hub->GetEvent<CommunicationEventChannel>();
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specEmoticon = tables->GetSpecData<SpecData_Emoticon>();
}

void UI_ProfileBubbleController::OnEnable()
{
    if (!_eventChannel)
        return;
    _eventChannel->OnChatReceived.Subscribe(this, &UI_ProfileBubbleController::HandleChatReceived);
    _eventChannel->OnEmoteReceived.Subscribe(this, &UI_ProfileBubbleController::HandleEmoteReceived);
}

void UI_ProfileBubbleController::OnDisable()
{
    if (_eventChannel) {
        _eventChannel->OnChatReceived.Unsubscribe(this, &UI_ProfileBubbleController::HandleChatReceived);
        _eventChannel->OnEmoteReceived.Unsubscribe(this, &UI_ProfileBubbleController::HandleEmoteReceived);
    }
    // Forgets the lane, so in PvP a bubble that is enabled again shows nothing until SetLane is
    // called.
    _lane = LANE_NONE;
}

// Outside PvP the lane is ignored: a local sender gives true != false on the own bubble, a match,
// and true != true on the partner's, none. In PvP an unset lane of -1 matches nobody, not even a
// sender lane of -1.
bool UI_ProfileBubbleController::Targets(int32_t senderLane, bool isLocal) const
{
    if (MatchSessionType::IsPvpMatch())
        return _lane >= 0 && _lane == senderLane;
    return isLocal != _isOpponent;
}

void UI_ProfileBubbleController::HandleChatReceived(
    const int32_t& senderLane, const bool& isLocal, const std::string& message)
{
    if (_view && Targets(senderLane, isLocal))
        _view->ShowChat(message);
}

void UI_ProfileBubbleController::HandleEmoteReceived(
    const int32_t& senderLane, const bool& isLocal, const int32_t& emoticonId)
{
    if (!_view || !Targets(senderLane, isLocal) || !_specEmoticon)
        return;
    // An id without a row leaves the bubble as it was.
    if (const auto row = _specEmoticon->GetEmoticonData(emoticonId))
        _view->ShowEmote(row->Prefab, row->Duration);
}

} // namespace Morvane::Template
