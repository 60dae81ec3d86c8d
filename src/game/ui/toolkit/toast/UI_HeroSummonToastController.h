#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"
#include "game/core/localize/LocalizedText.h"
#include "game/tables/SpecTable.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <string>

namespace Morvane::Template {

struct HeroDefData;

/// Tells that a player summoned a hero: its icon, a title naming it, and who summoned it.
class UI_HeroSummonToastController final : public ToastBase {
public:
    FIELDS(UI_HeroSummonToastController, _titleText, _nicknameText, _heroIcon)

    void Initialize(const std::string& toastKey, const std::string& msgKey) override;
    /// Nothing without a row; an empty nickname shows no name. `ownerPlayerIndex` is zero-based: the icon shows the
    /// hero in the skin its owner wears.
    void SetHeroInfo(const SpecRow<HeroDefData>& heroData, const std::string& nickname, int32_t ownerPlayerIndex);
    /// The title alone, naming the hero; nothing without a row.
    void SetHeroTitle(const SpecRow<HeroDefData>& heroData);

private:
    Engine::Ref<LocalizedText> _titleText;
    Engine::Ref<Engine::UI::Label> _nicknameText;
    Engine::Ref<Engine::UI::Image> _heroIcon;
    HeroSkinAppearanceResolver _skinAppearance;
};

} // namespace Morvane::Template
