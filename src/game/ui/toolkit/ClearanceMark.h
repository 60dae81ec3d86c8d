#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/toolkit/ActiveObjectList.h"

#include <vector>

namespace Morvane::Template {

/// The base of a mark on a node's rectangle that something the game moves about keeps clear of while the mark is
/// enabled: `T`, the kind of mark, derives from `ClearanceMark<T>`. Each kind keeps a list of its own, so that what
/// steps off one kind's marks never meets another's. Main thread only.
template <typename T> class ClearanceMark : public Engine::Component {
public:
    /// The marks of this kind now enabled, in the order they came.
    static const std::vector<Engine::Ref<T>>& Active() { return _active.Items(); }

    /// The marked rectangle in window pixels; empty on a node without a rectangle.
    Engine::Rect ScreenRect() const
    {
        const Engine::Ref<Engine::UI::RectTransform> rect = GetNode().template GetComponent<Engine::UI::RectTransform>();
        return rect ? rect->ScreenRect() : Engine::Rect {};
    }

    /// Whether `a` and `b` share more than an edge.
    static bool Overlaps(const Engine::Rect& a, const Engine::Rect& b)
    {
        return a.Left() < b.Right() && b.Left() < a.Right() && a.Bottom() < b.Top() && b.Bottom() < a.Top();
    }

    /// Whether `element` (in window pixels) reaches under one of the enabled marks of this kind.
    static bool Covers(const Engine::Rect& element)
    {
        for (const Engine::Ref<T>& mark : _active.Items())
            if (mark && Overlaps(element, mark->ScreenRect()))
                return true;
        return false;
    }

protected:
    void OnEnable() override { _active.Register(Engine::Ref<T>(static_cast<T*>(this))); }
    void OnDisable() override { _active.Unregister(Engine::Ref<T>(static_cast<T*>(this))); }

private:
    static inline ActiveObjectList<T> _active;
};

} // namespace Morvane::Template
