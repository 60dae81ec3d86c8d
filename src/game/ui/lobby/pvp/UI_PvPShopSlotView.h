#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/tables/enums/EProfileType.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

class LocalizedText;
class UI_ProfileImageSpawner;

/// The passive look of a PvP-shop product: the item's icon (or a frame reward's frame), its amount and name, the
/// purchases left, and the sold-out, coming-soon and red-dot states.
class UI_PvPShopSlotView : public Engine::Component {
public:
    FIELDS(UI_PvPShopSlotView, _iconImage, _amountText, _itemNameText, _purchaseLimitText, _purchaseCountPanel,
        _soldOutPanel, _purchasePanel, _redDotObject, _comingSoonPanel, _frameSpawner)

    void SetItem(const std::string& iconSprite, int64_t amount);
    /// A frame reward hides the icon and shows the frame; any other shows the icon.
    void ApplyRewardType(EProfileType profileType, int itemIndex);
    void UpdateItemNameText(const std::string& key);
    /// "{remaining}/{limit}", shown only for a limit above 0.
    void UpdatePurchaseLimitText(int remaining, int limit);
    void SetSoldOut(bool soldOut);
    void SetRedDot(bool show);

    /// The number when at least 1, shown only then.
    virtual void SetAmount(int64_t amount);
    /// A hook for views that preview a box's contents.
    virtual void ApplyBoxContents(int itemIndex) { (void)itemIndex; }
    virtual void SetComingSoon(bool comingSoon);

protected:
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<Engine::UI::Label> _amountText;
    Engine::Ref<LocalizedText> _itemNameText;
    Engine::Ref<Engine::UI::Label> _purchaseLimitText;
    Engine::Ref<Engine::Node> _purchaseCountPanel;
    Engine::Ref<Engine::Node> _soldOutPanel;
    Engine::Ref<Engine::Node> _purchasePanel;
    Engine::Ref<Engine::Node> _redDotObject;
    Engine::Ref<Engine::Node> _comingSoonPanel;
    Engine::Ref<UI_ProfileImageSpawner> _frameSpawner;
};

} // namespace Morvane::Template
