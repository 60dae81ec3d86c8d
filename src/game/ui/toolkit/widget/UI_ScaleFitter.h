#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace Morvane::Template {

enum class ERectFitMode { Fit = 0, Envelope = 1, Width = 2, Height = 3, Free = 4 };
ENUM_NAMES(ERectFitMode, Fit, Envelope, Width, Height, Free)

/// Scales a rectangle so that its reference size fits a container: whole inside (Fit), covering it (Envelope), by
/// width, by height, or each axis on its own (Free).
class UI_ScaleFitter final : public Engine::Component {
public:
    FIELDS(UI_ScaleFitter, _container, _fitMode, _referenceSize)

    /// The reference size is `referenceSize` when set, else the source's (the target's) size while it is not
    /// stretched; a stretched one without a reference is left alone.
    void Fit(Engine::UI::RectTransform* target, Engine::UI::RectTransform* source = nullptr);
    void SetFitMode(ERectFitMode mode) { _fitMode = mode; }
    void SetReferenceSize(glm::vec2 size) { _referenceSize = size; }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _container;
    ERectFitMode _fitMode = ERectFitMode::Fit;
    glm::vec2 _referenceSize { 0, 0 };
};

} // namespace Morvane::Template
