#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

/// The nickname line of a profile card.
class UI_ProfileNamePanel final : public Engine::Component {
public:
    FIELDS(UI_ProfileNamePanel, _nicknameText)

    void SetNickname(const std::string& nickname);

private:
    Engine::Ref<Engine::UI::Label> _nicknameText;
};

} // namespace Morvane::Template
