#include "game/battle/skills/controls/NineTailLiverUIHandler.h"

#include "engine/scene/Node.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IFollowingNineTailLiver.h"

namespace Morvane::Template {

NineTailLiverUIHandler::NineTailLiverUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel)
    : _worldUIEventChannel(std::move(worldUIEventChannel))
{
}

void NineTailLiverUIHandler::RequestUI(
    const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset)
{
    if (!prefab || !_worldUIEventChannel)
        return;
    _releasePending = false;
    _worldUIEventChannel->RequestFollowingUI(prefab, owner, offset,
        Callback<void(Engine::Ref<Engine::Node>)>(this, &NineTailLiverUIHandler::HandleUICreated));
}

void NineTailLiverUIHandler::HandleUICreated(Engine::Ref<Engine::Node> uiObject)
{
    if (_releasePending) {
        if (_worldUIEventChannel)
            _worldUIEventChannel->ReleaseUI(uiObject);
        return;
    }
    _uiObject = uiObject;
    _ui = uiObject ? uiObject->GetComponent<IFollowingNineTailLiver>() : Engine::Ref<IFollowingNineTailLiver>();
    if (_ui)
        _ui->SetCount(_lastCount);
}

void NineTailLiverUIHandler::Refresh(int count)
{
    _lastCount = count;
    if (auto* ui = _ui.TryGet())
        ui->SetCount(count);
}

void NineTailLiverUIHandler::Release()
{
    _releasePending = true;
    if (_uiObject && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_uiObject);
    _uiObject.Reset();
    _ui.Reset();
}

} // namespace Morvane::Template
