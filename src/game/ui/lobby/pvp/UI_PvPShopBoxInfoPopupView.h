#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace Morvane::Template {

class LocalizedText;
class UI_ItemSlotController;

/// The passive look of a random box's information popup: the box with its name and description, its contents each
/// with its chance, and a sold-out cover. The three content lists run in parallel.
class UI_PvPShopBoxInfoPopupView final : public Engine::Component {
public:
    FIELDS(UI_PvPShopBoxInfoPopupView, _boxItemSlot, _boxNameText, _boxDescText, _soldOutPanel, _contentSlots,
        _contentChancePanels, _contentChanceTexts)

    static constexpr const char* CHANCE_FORMAT = "0.####";
    static constexpr const char* LogTag = "UI_PvPShopBoxInfoPopupView";

    void SetSoldOut(bool soldOut);
    void SetBoxProduct(int itemIdx, const std::string& nameKey, const std::string& descKey);
    int SlotCount() const noexcept { return static_cast<int>(_contentSlots.size()); }
    /// An empty item with `iconSprite` in `color`, and no chance.
    void SetUnknownSlot(int slot, const std::string& iconSprite, const Engine::Color& color);
    /// The reward without amount, and its chance as a percentage.
    void SetContentSlot(int slot, int rewardIndex, float chanceRate);
    /// Hiding a slot hides its chance too.
    void SetSlotActive(int slot, bool active);
    /// Logs when the three content lists differ in length.
    void ValidateWiring() const;
    /// The chance text: rate x 100 in "0.####", then "%".
    static std::string FormatChance(float chanceRate);

private:
    void SetChance(int slot, const std::string* text);

    Engine::Ref<UI_ItemSlotController> _boxItemSlot;
    Engine::Ref<LocalizedText> _boxNameText;
    Engine::Ref<LocalizedText> _boxDescText;
    Engine::Ref<Engine::Node> _soldOutPanel;
    std::vector<Engine::Ref<UI_ItemSlotController>> _contentSlots;
    std::vector<Engine::Ref<Engine::Node>> _contentChancePanels;
    std::vector<Engine::Ref<Engine::UI::Label>> _contentChanceTexts;
};

} // namespace Morvane::Template
