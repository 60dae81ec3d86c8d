#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class LocalizedText;
struct UserProfileData;

/// A name prefix or suffix in its colour, or in a two-colour gradient.
class UI_ProfileAffixText final : public Engine::Component {
    FIELDS(UI_ProfileAffixText, _text)

public:
    void Apply(const UserProfileData& data);
    void Hide();
    bool IsVisible() const;

private:
    /// An element of the row's colours as an HTML colour; white, and a log line, when it is missing or broken.
    static Engine::Color ParseColor(const UserProfileData& data, size_t element);

    Engine::Ref<LocalizedText> _text;
};

} // namespace Morvane::Template
