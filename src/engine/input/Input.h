#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

union SDL_Event;

namespace Engine {

/// Pressed, moved or released. A plain enumeration.
enum class PointerPhase { Down, Move, Up };

/// One change of the pointer, in window pixels with the origin at the lower left. A plain value.
struct PointerSample {
    PointerPhase phase = PointerPhase::Move;
    glm::vec2 position { 0, 0 };
};

/// Typed text and the keys that edit it, for the text field that has focus. A plain enumeration.
enum class TextEventKind { Text, Composition, Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

/// One piece of typing. A plain value.
struct TextEvent {
    TextEventKind kind = TextEventKind::Text;
    /// UTF-8: what was typed, or the input method's text still being composed (empty when composing ended).
    std::string text;
};

/// The pointer and the keyboard of this frame. On the desktop the mouse's left button is the touch; wheel turns and
/// typed text (input methods' Korean, Japanese and Chinese included) come in as well. Window events go on to
/// `Application`. What `Inject…` adds (the drive tool, tests) is handled at the next frame's start exactly as real
/// events are, so taps go through the same hit testing. This layer knows nothing of the UI: "over the UI" questions
/// belong to the UI's event system. Unsafe: main thread only; polls SDL's event queue, so nothing else may.
class Input final {
public:
    /// Adds the polling to the frame loop (EarlyUpdate, before the UI's dispatch); calling it again does nothing.
    static void Install();

    static void InjectPointer(PointerPhase phase, glm::vec2 position);
    /// A press and release at one point, in the same frame.
    static void InjectTap(glm::vec2 position);
    static void InjectWheel(glm::vec2 notches, glm::vec2 position);
    static void InjectText(TextEvent event);
    /// The platform's back key: Escape on the desktop, the back button on a phone.
    static void InjectBack();

    /// This frame's pointer changes, in the order they happened.
    static const std::vector<PointerSample>& PointerSamples();
    /// Pressed during this frame, wherever (UI or not).
    static bool PointerDownThisFrame();
    static bool PointerUpThisFrame();
    static bool IsPointerHeld();
    static glm::vec2 PointerPosition();
    /// Wheel notches turned this frame (y up) and where the pointer was.
    static glm::vec2 WheelDelta();
    static const std::vector<TextEvent>& TextEvents();
    /// The back key went down during this frame (presses within one frame count once).
    static bool BackPressedThisFrame();

    /// Starts a frame: moves what arrived since into this frame's lists, polling SDL when a window is up.
    static void BeginFrame();
    /// Maps one SDL event; true when it was input. Used by `BeginFrame`.
    static bool HandleSdlEvent(const SDL_Event& event);
    /// Forgets every event and the pointer's state; for tests.
    static void Reset();
};

} // namespace Engine
