#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

class LocalizedText;
class UI_ItemSlotController;

/// The item info popup's parts: the item's slot, its name and its description.
class UI_ItemInfoPopupView final : public Engine::Component {
    FIELDS(UI_ItemInfoPopupView, _itemSlot, _nameText, _descText)

public:
    void SetItemInfo(int itemIndex, int itemAmount);
    void UpdateItemName(const std::string& key);
    /// The values fill the text's "{0}", "{1}"... in order; without any the text keeps the parameters it had.
    void UpdateItemDesc(const std::string& key, const std::optional<std::vector<float>>& values);

private:
    Engine::Ref<UI_ItemSlotController> _itemSlot;
    Engine::Ref<LocalizedText> _nameText;
    Engine::Ref<LocalizedText> _descText;
};

} // namespace Morvane::Template
