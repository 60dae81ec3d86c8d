#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

/// Reports taps on the links of the rich-text label on its own node (`<link="id">term</link>`) as `OnLinkClicked`.
class TMPLinkClickHandler final : public Engine::Component {
public:
    FIELDS(TMPLinkClickHandler)

    Engine::Event<std::string> OnLinkClicked;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleLinkClicked(const std::string& linkId);

    Engine::Ref<Engine::UI::Label> _text;
};

} // namespace Morvane::Template
