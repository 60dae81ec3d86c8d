/*
 * Builds the game's single set of event channels on the first call of Game and returns the same
 * manager afterwards. The channels are created first, then the UI channel is linked to the popup
 * and toast channels through the manager's own lookup, and only then is everything enabled, the
 * manager last. This runs inside the initializer of a static local, so a channel must not call
 * Game from its creation or Enable: re-entering that initialization is undefined behaviour.
 */
#include "game/core/events/EventChannelManager.h"

#include "game/core/channels/AddressableEventChannel.h"
#include "game/core/channels/AdsEventChannel.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/channels/CameraEventChannel.h"
#include "game/core/channels/CommunicationEventChannel.h"
#include "game/core/channels/ContentEventChannel.h"
#include "game/core/channels/CurrencyAbsorptionEventChannel.h"
#include "game/core/channels/DpmEventChannel.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/EnemyProjectileEventChannel.h"
#include "game/core/channels/MapEventChannel.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/PentagramEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/StageEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/channels/UIEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/tutorial/TutorialEventChannel.h"

namespace Morvane::Template {
namespace {

// The comma fold runs from left to right, so the list has the order of the template arguments.
template <typename... Channels> std::vector<Engine::Owned<EventChannel_Base>> MakeChannels()
{
    std::vector<Engine::Owned<EventChannel_Base>> list;
    (list.push_back(Engine::New<Channels>()), ...);
    return list;
}

} // namespace

Engine::Ref<EventChannelManager> EventChannelManager::Game()
{
    // Made once and never freed: channel state and listeners outlive every scene, the base scene included.
    static const Engine::Owned<EventChannelManager> manager = [] {
        auto made = Engine::New<EventChannelManager>();
        // UIEventChannel must stay last, because the next step takes it from the back of the list.
        // A channel added behind it would make that cast yield null; new ones belong before it.
        made->EventChannelList = MakeChannels<TimeEventChannel, TimeScaleEventChannel, WaveEventChannel,
            EnemyEventChannel, PlayerEventChannel, BountyEventChannel, PentagramEventChannel, DpmEventChannel,
            MapEventChannel, EnemyProjectileEventChannel, CommunicationEventChannel, NetworkLifecycleEventChannel,
            EffectEventChannel, TrailEffectEventChannel, WorldUIEventChannel, VibeEventChannel, CameraEventChannel,
            CurrencyAbsorptionEventChannel, PopupEventChannel, ToastEventChannel, SceneEventChannel,
            ServiceEventChannel, AddressableEventChannel, ContentEventChannel, StageEventChannel, AdsEventChannel,
            TutorialEventChannel, UIEventChannel>();
        auto* ui = dynamic_cast<UIEventChannel*>(made->EventChannelList.back().Get());
        // The lookup searches EventChannelList, so the list must be assigned first. It also caches
        // both channels for later calls.
        ui->PopupEventChannel = made->GetEventChannel<PopupEventChannel>();
        ui->ToastEventChannel = made->GetEventChannel<ToastEventChannel>();
        // Comes after the linking, so the UI channel already has both of its links when it is
        // enabled.
        for (auto& channel : made->EventChannelList)
            channel->Enable();
        made->Enable();
        return made;
    }();
    return manager;
}

} // namespace Morvane::Template
