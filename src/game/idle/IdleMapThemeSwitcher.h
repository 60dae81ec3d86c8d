#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/ESpellElement.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// Shows the idle map's scenery of the season tower's element and hides the others. Each theme names the root of
/// its scenery by its path under this node.
class IdleMapThemeSwitcher final : public Engine::Component {
public:
    struct Theme {
        FIELDS(Theme, Element, Root)
        ESpellElement Element = ESpellElement::None;
        std::string Root; // a path of node names under the switcher, "themes/fire"
    };

    FIELDS(IdleMapThemeSwitcher, _themes)

    /// Shows every theme of that element and hides the rest; an element without a theme is logged and changes
    /// nothing.
    void Apply(ESpellElement element);
    bool HasTheme(ESpellElement element) const;

private:
    std::vector<Theme> _themes;
};

} // namespace Morvane::Template
