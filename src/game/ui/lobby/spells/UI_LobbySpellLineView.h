/*
 * Declares a row that ties one element to an ordered list of slots, so that a page can reach a
 * spell by element and position. Taps from the slots leave through a single event, which spares
 * the page from subscribing to each slot.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/tables/enums/ESpellElement.h"

#include <string>
#include <vector>

namespace Morvane::Template {

class UI_LobbySpellSlotView;

/// One element's row of the spell collection, a slot per grade; passes a slot's tap on with its spell index.
class UI_LobbySpellLineView final : public Engine::Component {
public:
    FIELDS(UI_LobbySpellLineView, _element, _slots, _elementIconImage, _slotTweenDelayStep)

    Engine::Event<int> OnSlotClicked;

    ESpellElement Element() const noexcept { return _element; }
    void SetElement(ESpellElement element) { _element = element; }
    void SetElementIcon(const std::string& sprite);
    int SlotCount() const noexcept { return static_cast<int>(_slots.size()); }
    Engine::Ref<UI_LobbySpellSlotView> GetSlot(int gradeIndex) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleSlotClicked(const int& spellIndex) { OnSlotClicked.Raise(spellIndex); }

    ESpellElement _element = ESpellElement::None;
    // The position is the grade index. Entries may be empty and SlotCount still counts them, so a
    // result of GetSlot needs a null check.
    std::vector<Engine::Ref<UI_LobbySpellSlotView>> _slots;
    Engine::Ref<Engine::UI::Image> _elementIconImage;
    float _slotTweenDelayStep = 0.05f;
};

} // namespace Morvane::Template
