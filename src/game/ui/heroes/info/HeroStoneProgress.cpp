/*
 * Fills a count label and a bar from the same two amounts; either widget may be unbound, and the
 * other is still drawn.
 */
#include "game/ui/heroes/info/HeroStoneProgress.h"

#include "game/core/util/ColorPalette.h"

#include <algorithm>
#include <string>

namespace Morvane::Template {

void HeroStoneProgress::Show(const Engine::Ref<Engine::UI::Label>& count, const Engine::Ref<Engine::UI::Slider>& bar,
    int64_t owned, int64_t need, bool isMax)
{
    const Engine::Color white { 1.0f, 1.0f, 1.0f, 1.0f };
    if (count) {
        count->SetText(isMax ? std::string("MAX") : std::to_string(owned) + "/" + std::to_string(need));
        count->SetColor(!isMax && owned < need ? ColorPalette::NotEnoughColor : white);
    }
    if (bar) {
        float ratio = 1.0f;
        // A need below 1 skips the division. Otherwise 30 of 40 gives 0.75, and 50 of 40 is held
        // at 1.
        if (!isMax)
            ratio = need < 1 ? 0.0f : std::clamp(static_cast<float>(owned) / static_cast<float>(need), 0.0f, 1.0f);
        bar->SetValueWithoutNotify(ratio);
    }
}

} // namespace Morvane::Template
