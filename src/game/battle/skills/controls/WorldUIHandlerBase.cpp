/*
 * Carries a control through request, arrival and release, where arrival may come after the
 * release. _releasePending remembers that case, so the late control is returned without being
 * bound.
 */
#include "game/battle/skills/controls/WorldUIHandlerBase.h"

#include "engine/scene/Node.h"
#include "game/core/channels/WorldUIEventChannel.h"

namespace Morvane::Template {

WorldUIHandlerBase::WorldUIHandlerBase(Engine::Ref<WorldUIEventChannel> worldUIEventChannel)
    : _worldUIEventChannel(std::move(worldUIEventChannel))
{
}

void WorldUIHandlerBase::RequestUI(
    const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset)
{
    if (!prefab || !_worldUIEventChannel)
        return;
    // Lifts an earlier release; otherwise the control requested here would go straight back on
    // arrival.
    _releasePending = false;
    _worldUIEventChannel->RequestFollowingUI(
        prefab, owner, offset, Callback<void(Engine::Ref<Engine::Node>)>(this, &WorldUIHandlerBase::HandleUICreated));
}

void WorldUIHandlerBase::HandleUICreated(Engine::Ref<Engine::Node> uiObject)
{
    if (_releasePending) {
        if (_worldUIEventChannel)
            _worldUIEventChannel->ReleaseUI(uiObject);
        return;
    }
    _uiObject = uiObject;
    Bind(uiObject);
}

void WorldUIHandlerBase::Release()
{
    _releasePending = true;
    if (_uiObject && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_uiObject);
    _uiObject.Reset();
    // An empty bind lets the derived class drop its component reference and, for buttons, its
    // press subscription.
    Bind({});
}

} // namespace Morvane::Template
