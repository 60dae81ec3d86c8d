#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

#include <glm/vec2.hpp>

namespace Morvane::Template {

class ScrollViewToTop;

/// The back-to-top button of a long list: shown once the list is scrolled down (or while forced), it scrolls the list
/// back up. It switches the button's node on and off, so it sits above the button, not on it.
class UI_ScrollTopButton final : public Engine::Component {
public:
    FIELDS(UI_ScrollTopButton, _button, _scrollRect, _scrollToTop, _topThreshold, _forceVisible)

    Engine::Event<> OnClicked;

    void SetForceVisible(bool forceVisible);
    /// Lays the list out, then shows or hides the button; call after filling the list.
    void Refresh();
    void UpdateVisible();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();
    void HandleScrolled(const glm::vec2& position);

    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<Engine::UI::ScrollView> _scrollRect;
    Engine::Ref<ScrollViewToTop> _scrollToTop;
    float _topThreshold = 0.999f;
    bool _forceVisible = false;
};

} // namespace Morvane::Template
