/*
 * Maps animation names to preset calls with fixed numbers, so that callers such as TweenPlayer
 * share one look and need not repeat the figures. A null target gives an empty reference, so the
 * result must be tested before use. Except for the breathing pair, which never finishes, the calls
 * pass the caller's callback on.
 */
#pragma once

#include "game/core/tween/TweenPresets.h"

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

/// The animations the game calls by name, each a preset with its parameters fixed.
struct TweenExtensions {
    static TweenRef DoBounce(Engine::Node* t, TweenCallback c = {}) { return BounceTween::Play(t, c); }
    // The pop variants differ in peak scale and total time: this one grows to 1.05 in 0.05 s and
    // shrinks back in another 0.05 s.
    static TweenRef DoMiniPop(Engine::Node* t, TweenCallback c = {}) { return PopTween::Play(t, 1.05f, 0.1f, c); }
    static TweenRef DoPop(Engine::Node* t, TweenCallback c = {}) { return PopTween::Play(t, 1.15f, 0.3f, c); }
    static TweenRef DoFastPop(Engine::Node* t, TweenCallback c = {}) { return PopTween::Play(t, 1.1f, 0.15f, c); }
    static TweenRef DoSmallPop(Engine::Node* t, TweenCallback c = {}) { return PopTween::Play(t, 1.04f, 0.3f, c); }
    static TweenRef DoBigPop(Engine::Node* t, TweenCallback c = {}) { return PopTween::Play(t, 1.3f, 0.2f, c); }
    static TweenRef DoSlime(Engine::Node* t, TweenCallback c = {}) { return SlimeTween::Play(t, 1.2f, c); }
    static TweenRef DoFastSlime(Engine::Node* t, TweenCallback c = {}) { return SlimeTween::PlayFast(t, c); }
    // `half` runs when the width reaches 0, the moment to swap what the node shows.
    static TweenRef DoFlip(Engine::Node* t, TweenCallback c = {}, TweenCallback half = {})
    {
        return FlipTween::Play(t, c, half);
    }
    static TweenRef DoPopOpen(Engine::Node* t, TweenCallback c = {}) { return PopOpenTween::Play(t, 0.3f, c); }
    static TweenRef DoPunch(Engine::Node* t, TweenCallback c = {})
    {
        return PunchTween::Play(t, { 0, 0, 20 }, 0.4f, c);
    }
    static TweenRef DoMiniPunch(Engine::Node* t, TweenCallback c = {})
    {
        return PunchTween::Play(t, { 0, 0, 10 }, 0.3f, c);
    }
    static TweenRef DoSinglePunch(Engine::Node* t, bool isRight, TweenCallback c = {})
    {
        return SinglePunchTween::Play(t, isRight, c);
    }
    static TweenRef DoTickTock(Engine::Node* t, TweenCallback c = {}) { return TickTockTween::Play(t, c); }
    // `isLeft` names the side the node starts from, so true makes it travel to the right.
    static TweenRef DoSideMove(Engine::Node* t, bool isLeft, TweenCallback c = {})
    {
        return SideMoveTween::Play(t, isLeft, c);
    }
    static TweenRef DoBreathe(Engine::Node* t) { return BreatheTween::Play(t); }
    static TweenRef DoFastBreathe(Engine::Node* t) { return BreatheTween::PlayFast(t); }
    // The number is half a cycle: 0.8 takes 1.6 s up and down. The next two rise to the same
    // height but take 3.2 s and 4.8 s.
    static TweenRef DoFloating(Engine::Node* t, TweenCallback c = {}) { return FloatingTween::Play(t, 0.8f, c); }
    static TweenRef DoSmallFloating(Engine::Node* t, TweenCallback c = {}) { return FloatingTween::Play(t, 1.6f, c); }
    static TweenRef DoSlowFloating(Engine::Node* t, TweenCallback c = {}) { return FloatingTween::Play(t, 2.4f, c); }
    static TweenRef DoRotate(Engine::Node* t, TweenCallback c = {}) { return RotateTween::Play(t, 0.4f, c); }
    // The node comes to rest at scale 1 here and at 0.8 in the mini variant, which shakes by a
    // wider angle, 7 against 4.
    static TweenRef DoStamp(Engine::Node* t, TweenCallback c = {}) { return StampTween::Play(t, 1, 4, c); }
    static TweenRef DoMiniStamp(Engine::Node* t, TweenCallback c = {}) { return StampTween::Play(t, 0.8f, 7, c); }
    static TweenRef DoScaleYUp(Engine::Node* t, TweenCallback c = {}) { return ScaleYTween::Play(t, true, 0.3f, c); }
    // Leaves the node at height 0; DoScaleYUp brings it back to 1.
    static TweenRef DoScaleYDown(Engine::Node* t, TweenCallback c = {}) { return ScaleYTween::Play(t, false, 0.3f, c); }
    static TweenRef DoScaleXUp(Engine::Node* t, TweenCallback c = {}) { return ScaleXTween::Play(t, true, 0.3f, c); }
    static TweenRef DoScaleXDown(Engine::Node* t, TweenCallback c = {}) { return ScaleXTween::Play(t, false, 0.3f, c); }
    // The preset fades over half the number given, so 1 takes 0.5 s and the slow variant's 3 takes
    // 1.5 s.
    static TweenRef DoFade(Engine::UI::CanvasGroup* g, TweenCallback c = {}) { return FadeTween::Play(g, 1, c); }
    static TweenRef DoSlowFade(Engine::UI::CanvasGroup* g, TweenCallback c = {}) { return FadeTween::Play(g, 3, c); }
    /// Counts the label's number up (or down) in unscaled time, showing whole numbers.
    static TweenRef DoCountNumber(
        Engine::UI::Label* label, float startValue, float endValue, float duration, TweenCallback onComplete = {});
};

} // namespace Morvane::Template
