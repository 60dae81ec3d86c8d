#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/ESpellElement.h"

#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

class ITextureService;
class SpecData_Spell;

/// The icon of an element season's target spell, for the elemental ranking and its season result.
class ElementalSpellIconResolver final {
public:
    ElementalSpellIconResolver(std::shared_ptr<SpecData_Spell> specSpell, Engine::Ref<ITextureService> textureService);
    /// The element's Mythic spell icon, already loaded; none for no element, when the table has no such spell or
    /// when its sprite is not there.
    std::shared_ptr<const Engine::SpriteFrame> Resolve(ESpellElement element) const;

private:
    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<ITextureService> _textureService;
};

} // namespace Morvane::Template
