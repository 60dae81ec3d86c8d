#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace Engine::UI {
class RectTransform;
}

namespace Morvane::Template {

class ICaptain;
class MapCell;
class TutorialEventChannel;
class TutorialStepData;

/// Teaches dragging the captain: during a step with a captain-move order it marks a scripted cell, strokes a finger
/// from the captain to it and back, and notifies "CaptainMoved" whenever the captain stands on another cell (any
/// cell), which completes a `CaptainMoved` step. The finger moves in real time, so it runs while the game is frozen.
/// The marker and the finger's stroke keep to the cell when the window changes size.
class TutorialCaptainMoveGuide final : public Engine::Component {
public:
    FIELDS(TutorialCaptainMoveGuide, _fingerRect, _endMarkerRect, _canvasRect, _fingerMoveDuration, _fingerOffset)

    static constexpr const char* ConditionKey = "CaptainMoved";

    /// The local player's zero-based index; 0 while unresolved.
    static int LocalPlayerIndex();

    void HandleStepStarted(const std::shared_ptr<const TutorialStepData>& step);
    void HandleStepCompleted(const std::shared_ptr<const TutorialStepData>& step);
    void StopGuide();
    /// The first scripted cell from `startPriority` on that exists and is not the captain's.
    Engine::Ref<MapCell> SelectTargetCell(int startPriority, const Engine::Ref<ICaptain>& captain) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> RunGuide(int startPriority, Engine::CancellationToken token);
    /// Puts the marker on the target cell and the stroke's end by it, for the screen as it is now.
    void PlaceMarker(const Engine::Ref<MapCell>& target);
    Engine::Task<> AnimateFinger(Engine::CancellationToken token);
    Engine::Task<> MoveFinger(glm::vec2 from, glm::vec2 to, Engine::CancellationToken token);
    std::optional<glm::vec2> ToCanvasLocal(glm::vec3 worldPosition) const;
    Engine::Ref<ICaptain> FindCaptain() const;

    Engine::Ref<Engine::UI::RectTransform> _fingerRect;
    Engine::Ref<Engine::UI::RectTransform> _endMarkerRect;
    Engine::Ref<Engine::UI::RectTransform> _canvasRect;
    float _fingerMoveDuration = 0.8f; // seconds a stroke, real time
    glm::vec2 _fingerOffset { 0, -50 }; // canvas units from the point shown
    Engine::Ref<TutorialEventChannel> _tutorialEventChannel;
    std::optional<Engine::CancellationSource> _guideCts;
    /// Where the finger's stroke ends, in canvas units: by the marker.
    glm::vec2 _fingerEnd { 0, 0 };
};

} // namespace Morvane::Template
