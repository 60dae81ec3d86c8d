#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/ESpellElement.h"

namespace Morvane::Template {

class UI_SpellBoardLineView;

/// The spell board's three lines, one per element.
class UI_SpellBoardView final : public Engine::Component {
public:
    FIELDS(UI_SpellBoardView, _fireLine, _waterLine, _lightningLine)

    /// Fire, Water and Lightning give their line; any other element none.
    Engine::Ref<UI_SpellBoardLineView> GetLine(ESpellElement element) const;
    void PlayUpgradeEffect(ESpellElement element);

private:
    Engine::Ref<UI_SpellBoardLineView> _fireLine;
    Engine::Ref<UI_SpellBoardLineView> _waterLine;
    Engine::Ref<UI_SpellBoardLineView> _lightningLine;
};

} // namespace Morvane::Template
