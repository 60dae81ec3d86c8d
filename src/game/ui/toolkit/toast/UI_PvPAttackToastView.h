/*
 * Holds the widgets of the PvP attack notice and no logic; UI_PvPAttackToastController finds this
 * component and writes into the public fields, checking each reference first, so a template may
 * leave some of them unset.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

/// The PvP attack notice's face: who attacked whom, with which curse.
class UI_PvPAttackToastView final : public Engine::Component {
public:
    FIELDS(UI_PvPAttackToastView, _attackerNameText, _defenderNameText, _attackerProfileImage, _defenderProfileImage,
        _debuffIconImage, _useDebuffText)

    Engine::Ref<Engine::UI::Label> _attackerNameText;
    Engine::Ref<Engine::UI::Label> _defenderNameText;
    Engine::Ref<Engine::UI::Image> _attackerProfileImage;
    Engine::Ref<Engine::UI::Image> _defenderProfileImage;
    Engine::Ref<Engine::UI::Image> _debuffIconImage;
    // Takes the curse's localization key, unlike the name labels, which take finished text.
    Engine::Ref<LocalizedText> _useDebuffText;
};

} // namespace Morvane::Template
