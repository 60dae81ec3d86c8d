/*
 * Gathers SDL events and injected input in pending fields, then publishes them once a frame.
 * Install registers BeginFrame with the frame loop; BeginFrame polls SDL, offers each event to
 * Application first and passes what it declines to HandleSdlEvent, then moves pending input into
 * the frame fields and works out the pointer's state from the samples. Getters read only what
 * BeginFrame published, so input that arrives later in a frame shows up in the next one. All of
 * this is one static state without a lock.
 */
#include "engine/input/Input.h"

#include "engine/base/FrameLoop.h"
#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"

#include <SDL.h>

namespace Engine {
namespace {

// Pending fields collect between frames and frame fields are replaced at each BeginFrame. The
// fields held and position carry over instead, because a frame without samples leaves the pointer
// as it was.
struct InputState {
    int systemId = -1;
    std::vector<PointerSample> pendingPointer, framePointer;
    std::vector<TextEvent> pendingText, frameText;
    glm::vec2 pendingWheel { 0, 0 }, frameWheel { 0, 0 };
    bool held = false;
    bool downThisFrame = false, upThisFrame = false;
    int pendingBack = 0;
    bool backThisFrame = false;
    glm::vec2 position { 0, 0 };
};

// Built on the first call, so input can be injected before Install has run.
InputState& S()
{
    static InputState state;
    return state;
}

/// A press in a window that does not hold the keyboard hands the keyboard to it. A window manager does that for its
/// windows; a bare X server leaves the keys with whichever window had them, so the text field tapped would show its
/// caret while what was typed went to another window, or nowhere.
void TakeKeyboard(uint32_t windowId)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window && SDL_GetKeyboardFocus() != window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0)
        SDL_SetWindowInputFocus(window);
}

// SDL counts from the top left in window units, the result from the lower left in drawable pixels.
// Adding 0.5 aims at the middle of a unit: with an 800x600 window and a 1600x1200 drawable, (0, 0)
// becomes (1, 1199).
glm::vec2 ToPixels(uint32_t windowId, int x, int y)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // With no window there is no height to flip against, so the coordinates pass through
    // unchanged.
    if (!window)
        return { static_cast<float>(x), static_cast<float>(y) };
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    // A window of zero size keeps a scale of 1 instead of dividing by zero.
    const float sx = width > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(width) : 1;
    const float sy = height > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(height) : 1;
    return { (static_cast<float>(x) + 0.5f) * sx,
        static_cast<float>(pixelHeight) - (static_cast<float>(y) + 0.5f) * sy };
}

} // namespace

void Input::Install()
{
    InputState& state = S();
    // A negative id means the system is not registered yet.
    if (state.systemId < 0) {
        state.systemId = FrameLoop::AddSystem(FramePhase::EarlyUpdate, -100, [] { BeginFrame(); });
        // SDL starts with text entry on; it stays off until a text field takes focus.
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_IsTextInputActive())
            SDL_StopTextInput();
    }
}

void Input::InjectPointer(PointerPhase phase, glm::vec2 position)
{
    S().pendingPointer.push_back({ phase, position });
}

void Input::InjectTap(glm::vec2 position)
{
    InjectPointer(PointerPhase::Down, position);
    InjectPointer(PointerPhase::Up, position);
}

void Input::InjectWheel(glm::vec2 notches, glm::vec2 position)
{
    // The move puts the pointer where the wheel turned, so PointerPosition fits WheelDelta in that
    // frame.
    InjectPointer(PointerPhase::Move, position);
    S().pendingWheel += notches;
}

void Input::InjectText(TextEvent event)
{
    S().pendingText.push_back(std::move(event));
}

void Input::InjectBack()
{
    ++S().pendingBack;
}

bool Input::BackPressedThisFrame()
{
    return S().backThisFrame;
}

const std::vector<PointerSample>& Input::PointerSamples()
{
    return S().framePointer;
}

bool Input::PointerDownThisFrame()
{
    return S().downThisFrame;
}

bool Input::PointerUpThisFrame()
{
    return S().upThisFrame;
}

bool Input::IsPointerHeld()
{
    return S().held;
}

glm::vec2 Input::PointerPosition()
{
    return S().position;
}

glm::vec2 Input::WheelDelta()
{
    return S().frameWheel;
}

const std::vector<TextEvent>& Input::TextEvents()
{
    return S().frameText;
}

bool Input::HandleSdlEvent(const SDL_Event& event)
{
    InputState& state = S();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.type == SDL_MOUSEBUTTONDOWN)
            TakeKeyboard(event.button.windowID);
        // Other buttons count as handled but leave no sample; their press has already passed the
        // keyboard to the window above.
        if (event.button.button != SDL_BUTTON_LEFT)
            return true;
        state.pendingPointer.push_back({ event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
            ToPixels(event.button.windowID, event.button.x, event.button.y) });
        return true;
    case SDL_MOUSEMOTION:
        state.pendingPointer.push_back(
            { PointerPhase::Move, ToPixels(event.motion.windowID, event.motion.x, event.motion.y) });
        return true;
    case SDL_MOUSEWHEEL:
        // A flipped wheel reports its turns with the opposite sign, so y = 1 is stored as -1.
        state.pendingWheel += glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y))
            * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        return true;
    case SDL_TEXTINPUT:
        state.pendingText.push_back({ TextEventKind::Text, event.text.text });
        return true;
    case SDL_TEXTEDITING:
        state.pendingText.push_back({ TextEventKind::Composition, event.edit.text });
        return true;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool control = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        TextEventKind kind;
        // A paste becomes an ordinary Text event, so a text field needs no case of its own for it.
        if (control && key == SDLK_v) {
            state.pendingText.push_back({ TextEventKind::Text, Clipboard::GetText() });
            return true;
        }
        switch (key) {
        case SDLK_BACKSPACE:
            kind = TextEventKind::Backspace;
            break;
        case SDLK_DELETE:
            kind = TextEventKind::Delete;
            break;
        case SDLK_LEFT:
            kind = TextEventKind::Left;
            break;
        case SDLK_RIGHT:
            kind = TextEventKind::Right;
            break;
        case SDLK_HOME:
            kind = TextEventKind::Home;
            break;
        case SDLK_END:
            kind = TextEventKind::End;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            kind = TextEventKind::Submit;
            break;
        case SDLK_ESCAPE:
            // Escape is also the desktop's back key; a field being edited takes it as a cancel as well.
            ++state.pendingBack;
            kind = TextEventKind::Cancel;
            break;
        case SDLK_AC_BACK:
            // Returns before the push below, so this key gives no Cancel event, unlike Escape.
            ++state.pendingBack;
            return true;
        default:
            // Keys with no editing meaning end here; the characters they type arrive separately as
            // SDL_TEXTINPUT.
            return true;
        }
        state.pendingText.push_back({ kind, {} });
        return true;
    }
    default:
        return false;
    }
}

void Input::BeginFrame()
{
    InputState& state = S();
    // Without video the polling is skipped, but injected input is still published below.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (!Application::HandleSdlEvent(event))
                HandleSdlEvent(event);
    }
    // After the swap the pending list holds the previous frame's samples, so it must be cleared or
    // they would come back a frame later. Swapping lets both lists reuse their memory. Polling
    // comes first so that the events just read belong to this frame.
    state.framePointer.swap(state.pendingPointer);
    state.pendingPointer.clear();
    state.frameText.swap(state.pendingText);
    state.pendingText.clear();
    state.frameWheel = state.pendingWheel;
    state.pendingWheel = { 0, 0 };
    // The flags start afresh each frame, while held stays set until an Up sample arrives.
    state.downThisFrame = state.upThisFrame = false;
    state.backThisFrame = state.pendingBack > 0;
    state.pendingBack = 0;
    // Samples are replayed in order, so the last one decides position and the last press or
    // release decides held. Down, Move, Up in one frame sets both flags and leaves held false,
    // which is how a quick tap is still seen.
    for (const PointerSample& sample : state.framePointer) {
        state.position = sample.position;
        if (sample.phase == PointerPhase::Down) {
            state.downThisFrame = true;
            state.held = true;
        } else if (sample.phase == PointerPhase::Up) {
            state.upThisFrame = true;
            state.held = false;
        }
    }
}

void Input::Reset()
{
    InputState& state = S();
    // The id outlives the reset; otherwise the next Install would register BeginFrame a second
    // time.
    const int id = state.systemId;
    state = InputState();
    state.systemId = id;
}

} // namespace Engine
