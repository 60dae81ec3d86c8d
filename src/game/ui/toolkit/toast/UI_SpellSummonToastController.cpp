/*
 * Announces a summoned spell. Initialize sets the title's text key from the message key, and
 * SetSpellInfo then fills in the icon, the grade as the title's localized parameter and the
 * summoner's nickname; unset widgets are skipped.
 */
#include "game/ui/toolkit/toast/UI_SpellSummonToastController.h"

#include "engine/base/AsciiCase.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpellSummonToastController);

std::string UI_SpellSummonToastController::GradeLocalKey(ESpellGrade grade)
{
    const auto value = static_cast<int32_t>(grade);
    // Value 3 gives "spell_grade_rare"; a negative value or one from 7 up would read outside the
    // table, so it takes the name-based fallback below.
    if (value >= 0 && value < static_cast<int32_t>(GradeLocalKeys.size()))
        return std::string(GradeLocalKeys[static_cast<size_t>(value)]);
    return "spell_grade_" + Engine::ToLowerAscii(Engine::EnumText(grade));
}

void UI_SpellSummonToastController::Initialize(const std::string& toastKey, const std::string& msgKey)
{
    ToastBase::Initialize(toastKey, msgKey);
    if (_titleText)
        _titleText->SetKey(msgKey);
}

void UI_SpellSummonToastController::SetSpellInfo(const SpecRow<SpellData>& spellData, const std::string& nickname)
{
    if (!spellData)
        return;
    if (_spellIcon)
        _spellIcon->SetSprite(spellData->IconKey);
    if (_titleText)
        _titleText->SetLocalizedParameter(GradeLocalKey(spellData->SpellGrade));
    if (_nicknameText)
        _nicknameText->SetText(nickname);
}

} // namespace Morvane::Template
