#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollView.h"

#include <memory>

namespace Morvane::Template {

/// What the two vertical scrollers share: their scroll view (the one on the same node unless set), whether they
/// glide or jump, and the glide itself. A glide covers clamp(real frame time × speed, 0, 1) of the distance left
/// each frame with the scroll view's inertia off; a press or a drag stops it where it is. In every case the inertia
/// comes back. A new glide, disabling or destruction cancels the running one.
class ScrollViewGlider : public Engine::Component {
public:
    FIELDS(ScrollViewGlider, _scrollRect, _smoothScroll, _scrollSpeed)

    static constexpr float DragVelocity = 100;

protected:
    Engine::UI::ScrollView* ScrollRect();
    /// Cancels the running glide and returns the token of a new one.
    Engine::CancellationToken Restart();
    void CancelGlide();
    /// Glides the vertical position toward `target` until within `closeEnough`, then sets it exactly.
    Engine::Task<> GlideAsync(float target, float closeEnough, Engine::CancellationToken token);

    void OnDisable() override { CancelGlide(); }

    Engine::Ref<Engine::UI::ScrollView> _scrollRect;
    bool _smoothScroll = false;
    float _scrollSpeed = 5;
    std::unique_ptr<Engine::CancellationSource> _scrollCts;
};

} // namespace Morvane::Template
