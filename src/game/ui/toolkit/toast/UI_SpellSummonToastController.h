#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/localize/LocalizedText.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <array>
#include <string>
#include <string_view>

namespace Morvane::Template {

struct SpellData;

/// Tells that a player summoned a rare spell: its icon, a title naming its grade, and who summoned it. Serves the
/// epic, legendary, mythic and co-op spell kinds.
class UI_SpellSummonToastController final : public ToastBase {
public:
    FIELDS(UI_SpellSummonToastController, _titleText, _nicknameText, _spellIcon)

    /// The grade names' keys, by grade value.
    static constexpr std::array<std::string_view, 7> GradeLocalKeys { "spell_grade_none", "spell_grade_common",
        "spell_grade_uncommon", "spell_grade_rare", "spell_grade_epic", "spell_grade_legendary", "spell_grade_mythic" };

    /// The key of a grade's name: from the table, else "spell_grade_" and the grade's name in lower case.
    static std::string GradeLocalKey(ESpellGrade grade);

    void Initialize(const std::string& toastKey, const std::string& msgKey) override;
    /// Nothing without a row; an empty nickname shows no name.
    void SetSpellInfo(const SpecRow<SpellData>& spellData, const std::string& nickname);

private:
    Engine::Ref<LocalizedText> _titleText;
    Engine::Ref<Engine::UI::Label> _nicknameText;
    Engine::Ref<Engine::UI::Image> _spellIcon;
};

} // namespace Morvane::Template
