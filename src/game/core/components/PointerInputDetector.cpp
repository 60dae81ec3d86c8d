#include "game/core/components/PointerInputDetector.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Template {

std::optional<glm::vec2> PointerInputDetector::TryGetPointerDown()
{
    // Mouse and touches arrive as one pointer; the first press of the frame wins.
    for (const Engine::PointerSample& sample : Engine::Input::PointerSamples())
        if (sample.phase == Engine::PointerPhase::Down)
            return sample.position;
    return std::nullopt;
}

UIScreenRectUtility::ScreenRect UIScreenRectUtility::GetScreenRect(const Engine::UI::RectTransform& rect)
{
    const Engine::Rect screen = rect.ScreenRect();
    return { screen.Center(), { screen.width, screen.height } };
}

} // namespace Morvane::Template
