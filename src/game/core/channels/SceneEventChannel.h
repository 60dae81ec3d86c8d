/*
 * Relays scene load requests by name and reports when they finish, with separate pairs of events
 * for a plain load and a transition. Requests return nothing, so a caller learns of the end only
 * through the completion events.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

/// Scene load requests and their completion.
class SceneEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<std::string> OnRequestLoadSceneTransition;
    ChannelEvent<std::string> OnRequestLoadScene;
    // Carries no scene name, so a listener with several requests under way cannot tell from the
    // event which one ended.
    ChannelEvent<> OnCompleteLoadScene;
    ChannelEvent<> OnCompleteSceneTransition;

    void RequestLoadSceneTransition(const std::string& sceneName) const
    {
        OnRequestLoadSceneTransition.Raise(sceneName);
    }
    void RequestLoadScene(const std::string& sceneName) const { OnRequestLoadScene.Raise(sceneName); }
    void CompleteLoadScene() const { OnCompleteLoadScene.Raise(); }
    void CompleteSceneTransition() const { OnCompleteSceneTransition.Raise(); }
};

} // namespace Morvane::Template
