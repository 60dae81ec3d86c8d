/*
 * Setup colours the sky and clouds and sets the mountain's height for a stage, while OnUpdate
 * moves the clouds every frame. The cloud position is computed from the start position taken in
 * OnCreate plus a wrapped offset, so it does not creep away over many loops.
 */
#include "game/battle/rules/dungeon/DungeonBackgroundController.h"

#include "engine/base/Color.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/tables/dungeon/SpecData_DungeonWaveSpawnRetake.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {
REGISTER_COMPONENT(DungeonBackgroundController);

namespace {

void Tint(const Engine::Ref<Engine::SpriteRenderer>& renderer, const std::string& html)
{
    // An empty or unreadable colour leaves the renderer's present one.
    if (!renderer || html.empty())
        return;
    if (const std::optional<Engine::Color> color = Engine::Color::ParseHtml(html))
        renderer->SetColor(*color);
}

} // namespace

void DungeonBackgroundController::OnCreate()
{
    if (_cloudRenderer)
        _cloudStartLocalPosition = _cloudRenderer->GetNode().LocalPosition();
}

float DungeonBackgroundController::MountainProgress(int stage, int maxStage)
{
    if (maxStage < 2)
        return 0;
    // Stage 5 of 9 gives 4 / 8 = 0.5, which with the default heights puts the mountain at -0.7 +
    // 0.5 * 1.0 = -0.2.
    return std::clamp(float(stage - 1) / float(maxStage - 1), 0.0f, 1.0f);
}

float DungeonBackgroundController::WrapDrift(float offset, float step, float loopWidth)
{
    const float moved = offset + step;
    // The floor also handles negative offsets and steps longer than a loop: with width 8.3, 8.35
    // becomes 0.05 and -0.1 becomes 8.2. The clamp catches rounding at the edges. The width must
    // be above zero, which OnUpdate checks.
    return std::clamp(moved - loopWidth * std::floor(moved / loopWidth), 0.0f, loopWidth);
}

void DungeonBackgroundController::Setup(const DungeonWaveSpawnRetakeData& data, int stage, int maxStage)
{
    Tint(_skyRenderer, data.SkyColor);
    Tint(_cloudRenderer, data.CloudColor);
    if (!_mountainTransform)
        return;
    glm::vec3 position = _mountainTransform->LocalPosition();
    position.y = _mountainMinY + MountainProgress(stage, maxStage) * (_mountainMaxY - _mountainMinY);
    _mountainTransform->SetLocalPosition(position);
}

void DungeonBackgroundController::OnUpdate()
{
    // Written as negated comparisons so that NaN stops the drift too, as zero and negative values
    // do.
    if (!(_cloudMoveSpeed > 0) || !(_cloudLoopWidth > 0))
        return;
    _cloudDriftOffset = WrapDrift(_cloudDriftOffset, _cloudMoveSpeed * Engine::Time::DeltaTime(), _cloudLoopWidth);
    if (_cloudRenderer)
        _cloudRenderer->GetNode().SetLocalPosition(_cloudStartLocalPosition + glm::vec3(_cloudDriftOffset, 0, 0));
}

} // namespace Morvane::Template
