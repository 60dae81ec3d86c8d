/*
 * Builds the chat and emote services of a battle scene and takes them down with it. Both services
 * share one transport, which hands each incoming event code to the handler registered for it. On
 * creation the order is transport, services, handlers, then the scene locator, through which other
 * code finds the services; destruction unregisters them before it disposes of the transport.
 */
#include "game/battle/rules/communication/CommunicationInitializer.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/communication/CommunicationEventCodes.h"
#include "game/battle/rules/communication/InGameChatService.h"
#include "game/battle/rules/communication/InGameEmoteService.h"
#include "game/battle/rules/communication/RealtimeMessageTransport.h"
#include "game/battle/rules/communication/TrieChatFilter.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/core/channels/CommunicationEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/profile/SpecData_ChatFilter.h"
#include "game/tables/profile/SpecData_Emoticon.h"

namespace Morvane::Template {
REGISTER_COMPONENT(CommunicationInitializer);

namespace {

/// Only matches with other people in the room talk over it.
Engine::Ref<Relay::RelayClient> RoomClient()
{
    // Other match types get an empty client, yet the transport and both services are still built,
    // so lookups in the locator succeed there too.
    const EMatchType type = MatchSessionType::Current();
    if (type != EMatchType::Multi && type != EMatchType::PvP)
        return {};
    return PhotonMatchSession::Client();
}

} // namespace

void CommunicationInitializer::OnCreate()
{
    Engine::Ref<CommunicationEventChannel> channel;
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        channel = hub->GetEvent<CommunicationEventChannel>();
    // Both tables stay null when the table service is absent, and the services are then built with
    // null tables.
    std::shared_ptr<SpecData_Emoticon> emoticons;
    std::shared_ptr<SpecData_ChatFilter> words;
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        emoticons = tables->GetSpecData<SpecData_Emoticon>();
        words = tables->GetSpecData<SpecData_ChatFilter>();
    }

    _transport = Engine::New<RealtimeMessageTransport>(RoomClient());
    const CommunicationLaneResolver lanes;
    _chatService
        = Engine::New<InGameChatService>(_transport, std::make_unique<TrieChatFilter>(words.get()), channel, lanes);
    _emoteService = Engine::New<InGameEmoteService>(_transport, emoticons, channel, lanes);
    // Each handler is bound to a service object, so the services must exist before this.
    _transport->RegisterHandler(CommunicationEventCodes::Chat,
        RealtimeMessageTransport::Handler(_chatService.Get(), &InGameChatService::HandleNetworkEvent));
    _transport->RegisterHandler(CommunicationEventCodes::Emote,
        RealtimeMessageTransport::Handler(_emoteService.Get(), &InGameEmoteService::HandleNetworkEvent));

    // Comes before `Instance` is used, which is dereferenced here without a test.
    SceneServiceLocator::Initialize();
    SceneServiceLocator::Instance()->Register<InGameChatService>(_chatService);
    SceneServiceLocator::Instance()->Register<InGameEmoteService>(_emoteService);
}

void CommunicationInitializer::OnDestroy()
{
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance()) {
        // Another battle scene may have registered its own meanwhile: leave those.
        if (locator->Get<InGameChatService>().TryGet() == _chatService.Get())
            locator->Unregister<InGameChatService>();
        if (locator->Get<InGameEmoteService>().TryGet() == _emoteService.Get())
            locator->Unregister<InGameEmoteService>();
    }
    // `OnDestroy` may run without a transport, for which the test stands; letting go of the
    // reference afterwards keeps a disposed transport from being used through this component.
    if (_transport)
        _transport->Dispose();
    _transport = {};
}

} // namespace Morvane::Template
