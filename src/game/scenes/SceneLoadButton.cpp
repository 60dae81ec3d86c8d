/*
 * Turns a click, or a call from the button's owner, into a scene request raised on the shared
 * scene event channel.
 */
#include "game/scenes/SceneLoadButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SceneLoadButton);

void SceneLoadButton::OnCreate()
{
    UI_Button::OnCreate();
    _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
}

void SceneLoadButton::OnClick()
{
    if (_isStandalone)
        SceneLoad();
}

void SceneLoadButton::SceneLoad()
{
    // Without a channel the call does nothing.
    if (_sceneEventChannel)
        _sceneEventChannel->RequestLoadSceneTransition(_sceneName);
}

} // namespace Morvane::Template
