/*
 * Switches the scenery roots under this node so that the chosen element's themes are active and
 * the others are not.
 */
#include "game/idle/IdleMapThemeSwitcher.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/RLog.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {
REGISTER_COMPONENT(IdleMapThemeSwitcher);

bool IdleMapThemeSwitcher::HasTheme(ESpellElement element) const
{
    return std::any_of(
        _themes.begin(), _themes.end(), [element](const Theme& theme) { return theme.Element == element; });
}

void IdleMapThemeSwitcher::Apply(ESpellElement element)
{
    // Checked before any root is touched; otherwise an element without a theme would hide all the
    // scenery.
    if (!HasTheme(element)) {
        // A value with no enum name is logged as its number.
        const auto name = Engine::EnumName(element);
        RLog::LogWarning(fmt::format("[IdleMap] 원소 테마 없음 - element: {0}",
                             name ? std::string(*name) : std::to_string(static_cast<int>(element))),
            "IdleMap");
        return;
    }
    // A path that finds no node is skipped, and the remaining themes are still switched.
    for (const Theme& theme : _themes)
        if (const Engine::Ref<Engine::Node> root = GetNode().Find(theme.Root))
            root->SetActive(theme.Element == element);
}

} // namespace Morvane::Template
