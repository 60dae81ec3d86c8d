#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/EPopupType.h"

#include <glm/vec2.hpp>

namespace Morvane::Template {

class PopupEventChannel;

/// A thing on the map that opens a popup when touched: a press on its collider that no UI covers.
class PopupOpenOnTouch final : public Engine::Component {
public:
    FIELDS(PopupOpenOnTouch, _popupType)

    EPopupType PopupType() const noexcept { return _popupType; }
    /// What a press at that screen point does.
    void HandlePress(glm::vec2 screen);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    EPopupType _popupType = EPopupType::None;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
};

} // namespace Morvane::Template
