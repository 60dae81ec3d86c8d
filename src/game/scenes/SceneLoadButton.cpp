#include "game/scenes/SceneLoadButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SceneLoadButton);

void SceneLoadButton::OnCreate()
{
    _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
    _button = GetComponent<Engine::UI::Button>();
}

void SceneLoadButton::OnEnable()
{
    if (_button)
        _button->Clicked().Subscribe(this, &SceneLoadButton::OnClick);
}

void SceneLoadButton::OnDisable()
{
    if (_button)
        _button->Clicked().Unsubscribe(this, &SceneLoadButton::OnClick);
}

void SceneLoadButton::OnClick()
{
    if (_isStandalone)
        SceneLoad();
}

void SceneLoadButton::SceneLoad()
{
    if (_sceneEventChannel)
        _sceneEventChannel->RequestLoadSceneTransition(_sceneName);
}

} // namespace Morvane::Template
