#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace Morvane::Template {

/// The bomb over a bombed hero with the whole seconds left on its fuse.
class BombMarkView final : public Engine::Component {
public:
    FIELDS(BombMarkView, _timerText)

    /// Shows `remain` rounded up to whole seconds; the text changes only when that number does.
    void SetRemainSeconds(float remain);
    int ShownSeconds() const noexcept { return _lastSeconds; }

protected:
    void OnEnable() override { _lastSeconds = -1; }

private:
    Engine::Ref<Engine::UI::Label> _timerText;
    int _lastSeconds = -1;
};

} // namespace Morvane::Template
