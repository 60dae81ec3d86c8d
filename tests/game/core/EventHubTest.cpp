/*
 * Checks the event hub's lifetime and channel lookup, then the behaviour of single channels. Hub
 * tests reach the hub through EventHub::Instance(), which makes one when none exists and
 * afterwards answers that same one. Channel tests build their channel directly with Engine::New,
 * so they need neither a hub nor a channel list. A small scene component stands in for the game's
 * listeners and providers: it is subscribed by object and member function, and its counters are
 * read after the channel has been driven.
 */
#include "game/core/events/EventHub.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/core/channels/AddressableEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/TimeScaleEventChannel.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/channels/UIEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"

#include <gtest/gtest.h>
#include <vector>

namespace Morvane::Template {

namespace {

// Serves both as listener and as popup provider. It is a component because some tests destroy its
// node to see how a channel treats an owner that is gone.
class Probe final : public Engine::Component {
public:
    void Count() { ++calls; }
    void Progress(const int32_t&, const int32_t&) { ++calls; }
    void Wave(const int32_t& stage, const int32_t& wave, const int32_t& maxWave)
    {
        // Packs the three arguments into one number so that their order is checked too: 1, 2, 3
        // gives 123. The digits stay apart only while wave and maxWave are below 10.
        waves.push_back(stage * 100 + wave * 10 + maxWave);
    }
    void Arrived(const int32_t& spell) { arrived.push_back(spell); }
    bool Open() { return true; }
    // True for one type only, so a test can tell that the channel passes the asked type on to the
    // provider.
    bool IsOpen(EPopupType type) { return type == EPopupType::Popup_LobbySetting; }

    int calls = 0;
    std::vector<int> waves;
    std::vector<int> arrived;
};

class EventHubTest : public Engine::Testing::SceneFixture {
protected:
    // Each call makes a new root node, so two calls give two distinct owners with the same
    // methods.
    static Engine::Ref<Probe> MakeProbe()
    {
        return Engine::SceneManager::ActiveScene().CreateRoot("probe")->AddComponent<Probe>();
    }
};

TEST_F(EventHubTest, AHubMadeByInstanceHasNoChannels)
{
    // Has to come before Instance(), which would itself create the hub.
    ASSERT_FALSE(EventHub::HasInstance());
    Engine::Ref<EventHub> hub = EventHub::Instance();
    EXPECT_EQ(hub->GetNode().Name(), "EventHub");
    // Channels come from the channel manager, and none has been set, so the lookup answers an
    // empty reference.
    EXPECT_FALSE(hub->GetEvent<WaveEventChannel>());
    EXPECT_EQ(EventHub::Instance().TryGet(), hub.TryGet());
}

TEST_F(EventHubTest, ASecondHubDestroysItselfAndTheFirstStays)
{
    Engine::Ref<EventHub> first = EventHub::Instance();
    Engine::Ref<Engine::Node> other = Engine::SceneManager::ActiveScene().CreateRoot("other");
    other->AddComponent<EventHub>();
    // The second hub's removal is only queued until here. The whole node goes with it, which is
    // why the reference to the node turns false.
    Engine::Object::DestroyPending();
    EXPECT_FALSE(other);
    EXPECT_EQ(EventHub::Instance().TryGet(), first.TryGet());

    first->GetNode().DestroyImmediate();
    EXPECT_FALSE(EventHub::HasInstance());
}

TEST_F(EventHubTest, TheGameListHasOneChannelOfEveryClassAndLookupsRepeat)
{
    Engine::Ref<EventHub> hub = EventHub::Instance();
    hub->SetEventChannelManager(EventChannelManager::Game());
    // The expected size has to follow when a channel is added to or taken from the game list.
    EXPECT_EQ(EventChannelManager::Game()->EventChannelList.size(), 28u);
    Engine::Ref<WaveEventChannel> wave = hub->GetEvent<WaveEventChannel>();
    ASSERT_TRUE(wave);
    EXPECT_EQ(hub->GetEvent<WaveEventChannel>().TryGet(), wave.TryGet());
    // A base class finds the first listed channel derived from it.
    EXPECT_TRUE(hub->GetEvent<EventChannel_Base>());
    Engine::Ref<UIEventChannel> ui = hub->GetEvent<UIEventChannel>();
    // Both ways to the popup channel must end at the same object, or listeners subscribed through
    // one would miss events raised through the other.
    EXPECT_EQ(ui->PopupEventChannel.TryGet(), hub->GetEvent<PopupEventChannel>().TryGet());

    Engine::Ref<Probe> probe = MakeProbe();
    wave->OnWaveStart.Subscribe(probe.Get(), &Probe::Wave);
    wave->WaveStart(1, 2, 3);
    // Takes the same object and method as Subscribe. Had it failed to match, the next WaveStart
    // would have added 456.
    wave->OnWaveStart.Unsubscribe(probe.Get(), &Probe::Wave);
    wave->WaveStart(4, 5, 6);
    EXPECT_EQ(probe->waves, (std::vector<int> { 123 }));
}

TEST_F(EventHubTest, TrailDeferralHoldsSpellsUntilTheirTrailLands)
{
    auto trail = Engine::New<TrailEffectEventChannel>();
    Engine::Ref<Probe> probe = MakeProbe();
    trail->OnDeferralChanged.Subscribe(probe.Get(), &Probe::Count);
    trail->OnTrailArrived.Subscribe(probe.Get(), &Probe::Arrived);

    trail->BeginSuppression();
    // While suppression lasts, any spell is deferred. Ending it for 7 narrows this to 7 alone, so
    // 8 is free again, and the begin and end together raise OnDeferralChanged once.
    EXPECT_TRUE(trail->ShouldDefer(7));
    EXPECT_TRUE(trail->ShouldDefer(8));
    trail->EndSuppressionAndDefer(7);
    EXPECT_TRUE(trail->ShouldDefer(7));
    EXPECT_FALSE(trail->ShouldDefer(8));
    EXPECT_EQ(probe->calls, 1);

    trail->NotifyTrailArrived(7);
    trail->NotifyTrailArrived(9); // not pending: still announced
    EXPECT_FALSE(trail->ShouldDefer(7));
    EXPECT_EQ(probe->arrived, (std::vector<int> { 7, 9 }));

    trail->CancelSuppression(); // without a suppression it still tells the board
    EXPECT_EQ(probe->calls, 2);
}

TEST_F(EventHubTest, TrailSlotsAnswerTheirLatestLiveNode)
{
    auto trail = Engine::New<TrailEffectEventChannel>();
    auto& scene = Engine::SceneManager::ActiveScene();
    Engine::Ref<Engine::Node> a = scene.CreateRoot("a");
    Engine::Ref<Engine::Node> b = scene.CreateRoot("b");
    b->SetPosition({ 30, 40, 0 });
    trail->RegisterSlot(3, a);
    // A later registration for the same slot replaces the earlier one, so slot 3 answers the
    // position of b without its z.
    trail->RegisterSlot(3, b);
    glm::vec2 point { 1, 1 };
    ASSERT_TRUE(trail->TryGetSlotScreenPosition(3, point));
    EXPECT_EQ(point, glm::vec2(30, 40));

    b->DestroyImmediate();
    // Node a is still alive, but the slot does not fall back to it. A failed lookup also
    // overwrites the output, here from (30, 40) to (0, 0).
    EXPECT_FALSE(trail->TryGetSlotScreenPosition(3, point));
    EXPECT_EQ(point, glm::vec2(0, 0));
    trail->RegisterSlot(4, a);
    trail->ResetState();
    // Node a still exists, so the failure comes from ResetState forgetting the slot.
    EXPECT_FALSE(trail->TryGetSlotScreenPosition(4, point));
}

TEST_F(EventHubTest, PopupProvidersAnswerFalseUntilRegisteredAndLeaveOnlyToThemselves)
{
    auto popups = Engine::New<PopupEventChannel>();
    EXPECT_FALSE(popups->HasActivePopup());
    EXPECT_FALSE(popups->IsPopupActive(EPopupType::Popup_LobbySetting));

    Engine::Ref<Probe> a = MakeProbe();
    Engine::Ref<Probe> b = MakeProbe();
    popups->RegisterHasActivePopupProvider({ a.Get(), &Probe::Open });
    popups->RegisterIsPopupActiveProvider({ a.Get(), &Probe::IsOpen });
    EXPECT_TRUE(popups->HasActivePopup());
    EXPECT_TRUE(popups->IsPopupActive(EPopupType::Popup_LobbySetting));
    EXPECT_FALSE(popups->IsPopupActive(EPopupType::None));

    // The owner is part of the match: b names the same method but leaves the provider of a in
    // place. A manager that goes late therefore cannot remove its successor's provider.
    popups->UnregisterHasActivePopupProvider({ b.Get(), &Probe::Open });
    EXPECT_TRUE(popups->HasActivePopup());
    popups->UnregisterHasActivePopupProvider({ a.Get(), &Probe::Open });
    EXPECT_FALSE(popups->HasActivePopup());
    // A destroyed manager's provider answers false.
    a->DestroyImmediate();
    // This provider was never unregistered, so it is the destruction of a that turns the answer
    // from true to false.
    EXPECT_FALSE(popups->IsPopupActive(EPopupType::Popup_LobbySetting));
}

TEST_F(EventHubTest, LoadProgressAndGameSpeedKeepTheirStateWithoutListeners)
{
    auto loading = Engine::New<AddressableEventChannel>();
    loading->RaiseLoadProgress(3, 10);
    EXPECT_EQ(loading->CurrentCount, 3);
    EXPECT_EQ(loading->TotalCount, 10);
    loading->CompleteLoad();
    EXPECT_TRUE(loading->IsLoadComplete);

    // Subscribing after the load has completed replays nothing, and the reset raises nothing
    // either, so the count stays 0 to the end.
    Engine::Ref<Probe> probe = MakeProbe();
    loading->OnCompleteLoad.Subscribe(probe.Get(), &Probe::Count);
    loading->OnLoadProgress.Subscribe(probe.Get(), &Probe::Progress);
    loading->ResetLoadState();
    EXPECT_FALSE(loading->IsLoadComplete);
    EXPECT_EQ(loading->TotalCount, 0);
    EXPECT_EQ(probe->calls, 0);

    auto speed = Engine::New<TimeScaleEventChannel>();
    speed->SyncGameSpeed(1.7f);
    EXPECT_EQ(speed->CurrentScale, 1.7f);
    // SetGameSpeed leaves CurrentScale alone; here the value moves only through SyncGameSpeed. The
    // exact float comparison holds because 1.7f is stored and read back without arithmetic.
    speed->SetGameSpeed(2.0f);
    EXPECT_EQ(speed->CurrentScale, 1.7f);
}

} // namespace
} // namespace Morvane::Template
