/*
 * Gives padding a text form that can be written and read back, and turns a nine-way alignment into
 * a share of the spare room.
 */
#include "engine/ui/UiTypes.h"

#include <fmt/format.h>
#include <string>

namespace Engine {

TypeInfo TypeDescriber<UI::Padding>::Describe()
{
    // Static because the returned description keeps only a pointer to it.
    static const TextOps ops {
        [](const void* value) {
            const auto& p = *static_cast<const UI::Padding*>(value);
            return fmt::format("{}, {}, {}, {}", p.left, p.top, p.right, p.bottom);
        },
        [](std::string_view text, void* value) {
            float parts[4];
            int read = 0;
            // Three numbers match none of the accepted forms, so they are refused before the value
            // is touched.
            if (!ParseFloatList(text, parts, 4, read) || read == 3)
                return false;
            auto& p = *static_cast<UI::Padding*>(value);
            // "24, 48" becomes left 24, top 48, right 24, bottom 48.
            if (read == 1)
                p = { parts[0], parts[0], parts[0], parts[0] };
            else if (read == 2)
                p = { parts[0], parts[1], parts[0], parts[1] };
            else
                p = { parts[0], parts[1], parts[2], parts[3] };
            return true;
        },
    };
    TypeInfo info { TypeKind::Text, "Padding" };
    info.text = &ops;
    return info;
}

} // namespace Engine

namespace Engine::UI {

float AlignmentFraction(Alignment alignment, int axis)
{
    // Relies on the enumerators' row-by-row order: BottomLeft is 6, so column 0 and row 2, giving
    // 0 on x and 1 on y.
    const int index = static_cast<int>(alignment);
    const int column = index % 3, row = index / 3;
    return (axis == 0 ? column : row) * 0.5f;
}

} // namespace Engine::UI
