#include "engine/base/BaseFixture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/skills/controls/IronManTransformUIHandler.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/world/IFollowingTransform.h"

#include <gtest/gtest.h>

namespace Morvane::Template {

/// A cost button as the world UI builds it, recording what it was told.
class RecordedCostButton final : public Engine::Component, public IFollowingTransform {
public:
    FIELDS(RecordedCostButton)
    std::string text, icon;
    // Focus and interactable start out true, so the checks for false pass only if the handler
    // really made those calls.
    bool canAfford = false, interactable = true, focus = true, locked = false;
    Engine::Event<> clicked;

    void SetCostText(const std::string& value, bool affordable) override
    {
        text = value;
        canAfford = affordable;
    }
    void SetCurrencyIcon(std::shared_ptr<const Engine::SpriteFrame> sprite) override
    {
        // Keeps just the key for comparison; a null sprite records as no icon.
        icon = sprite ? sprite->key : std::string();
    }
    void SetButtonInteractable(bool value) override { interactable = value; }
    void SetFocusAreaVisible(bool value) override { focus = value; }
    void SetLocked(bool value) override { locked = value; }
    // Hands out the button's own event, so raising clicked in a test reaches whatever the handler
    // subscribed.
    Engine::Event<>& OnTransformClicked() override { return clicked; }
};
REGISTER_COMPONENT(RecordedCostButton);

namespace {

using Engine::Ref;

/// The world UI's side of the channel: it builds each requested control when told to, and counts hand-backs.
class WorldUiStandIn final : public Engine::Object {
public:
    void Request(const Engine::TemplateRef<>& prefab, const Ref<Engine::Node>& target, const glm::vec3& offset,
        const Callback<void(Ref<Engine::Node>)>& onCreated)
    {
        pending.push_back({ prefab, onCreated });
    }
    void Released(const Ref<Engine::Node>& object) { ++released; }
    // Answers the oldest request, and needs one to be pending: front() on an empty list is
    // undefined. The callback runs before this returns, so the handler's reaction can be checked
    // right away.
    Ref<Engine::Node> Build()
    {
        // Copies the entry out, since the erase below destroys the one in the list.
        auto [prefab, onCreated] = pending.front();
        pending.erase(pending.begin());
        const auto root = Engine::SceneManager::ActiveScene().CreateRoot("ui");
        const Ref<Engine::Node> made = Engine::TemplateLibrary::Instantiate(prefab.Name(), root.Get()).root;
        onCreated(made);
        return made;
    }
    // Requests not yet answered, oldest first. An entry stays after the handler's Release, which
    // is how a late arrival is played.
    std::vector<std::pair<Engine::TemplateRef<>, Callback<void(Ref<Engine::Node>)>>> pending;
    int released = 0;
};

class Recorder final : public Engine::Object {
public:
    void Ready() { ++ready; }
    void Clicked() { ++clicks; }
    int ready = 0, clicks = 0;
};

class SkillControlsTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        Engine::TemplateLibrary::Add("test/CostButton", "test/CostButton.xml", R"(<Node with="RecordedCostButton"/>)");
        const auto hub = Testing::AddGameEventHub();
        channel = hub->GetEvent<WorldUIEventChannel>();
        channel->OnRequestFollowingUI.Subscribe(world.Get(), &WorldUiStandIn::Request);
        channel->OnReleaseUI.Subscribe(world.Get(), &WorldUiStandIn::Released);
        auto stone = std::make_shared<Engine::SpriteFrame>();
        stone->key = "icons/currencies/magic_stone";
        handler = Engine::New<IronManTransformUIHandler>(channel, stone);
        handler->OnUIReady.Subscribe(recorder.Get(), &Recorder::Ready);
        handler->OnTransformClicked().Subscribe(recorder.Get(), &Recorder::Clicked);
    }

    Ref<WorldUIEventChannel> channel;
    Engine::Owned<WorldUiStandIn> world = Engine::New<WorldUiStandIn>();
    Engine::Owned<Recorder> recorder = Engine::New<Recorder>();
    Engine::Owned<IronManTransformUIHandler> handler;
};

TEST_F(SkillControlsTest, TheCostButtonShowsTheCostAndPassesItsClicksOn)
{
    handler->RequestUI(Engine::TemplateRef<>("test/CostButton"), {}, { 0, 1, 0 });
    ASSERT_EQ(world->pending.size(), 1u);
    const auto made = world->Build();
    const auto button = made->GetComponent<RecordedCostButton>();
    // Ready is raised on arrival, not on request, and by then the icon is set and the focus area
    // hidden.
    EXPECT_EQ(recorder->ready, 1);
    EXPECT_EQ(button->icon, "icons/currencies/magic_stone");
    EXPECT_FALSE(button->focus);

    handler->Refresh(300, false, false);
    EXPECT_EQ(button->text, "300");
    EXPECT_FALSE(button->canAfford);
    EXPECT_FALSE(button->interactable);
    // The third argument marks the purchase as done: the text turns from the cost 300 into the
    // done label, and the button stays unclickable although it is affordable.
    handler->Refresh(300, true, true);
    EXPECT_EQ(button->text, "완료");
    EXPECT_TRUE(button->canAfford);
    EXPECT_FALSE(button->interactable);

    button->clicked.Raise();
    EXPECT_EQ(recorder->clicks, 1);
    handler->Release();
    EXPECT_EQ(world->released, 1);
    // The button object still exists here, so an unchanged count of 1 shows that Release ended the
    // subscription.
    button->clicked.Raise();
    EXPECT_EQ(recorder->clicks, 1) << "released: no longer listened to";
}

TEST_F(SkillControlsTest, AButtonThatArrivesAfterItsReleaseIsHandedBackAtOnce)
{
    handler->RequestUI(Engine::TemplateRef<>("test/CostButton"), {}, {});
    handler->Release();
    handler->Refresh(100, true, false); // nothing to refresh yet
    world->Build();
    EXPECT_EQ(world->released, 1);
    EXPECT_EQ(recorder->ready, 0);

    // The earlier Release must cancel only its own request: this button is kept and reported
    // ready.
    handler->RequestUI(Engine::TemplateRef<>("test/CostButton"), {}, {}); // a new request works again
    world->Build();
    EXPECT_EQ(recorder->ready, 1);
}

} // namespace
} // namespace Morvane::Template
