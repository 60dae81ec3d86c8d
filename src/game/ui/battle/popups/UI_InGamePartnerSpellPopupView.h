#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/SpecRows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Template {

struct SpellData;
class UI_InGamePartnerSpellSlotView;

/// The partner's spells as a grid of 3 elements by 6 grades, element by element; positions outside it are ignored.
class UI_InGamePartnerSpellPopupView final : public Engine::Component {
public:
    FIELDS(UI_InGamePartnerSpellPopupView, _slots)

    static constexpr int ElementCount = 3;
    static constexpr int GradeCount = 6;

    void SetSlot(int elementIndex, int gradeIndex, const SpecRow<SpellData>& spellData, int32_t count);
    void SetSlotBackground(int elementIndex, int gradeIndex, const std::string& sprite);
    Engine::Ref<UI_InGamePartnerSpellSlotView> GetSlot(int elementIndex, int gradeIndex) const;

private:
    std::vector<Engine::Ref<UI_InGamePartnerSpellSlotView>> _slots;
};

} // namespace Morvane::Template
