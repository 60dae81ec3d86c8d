#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

class IRewardService;
class PopupEventChannel;
class UI_ItemSlotView;

/// The shared reward and item slot: given a reward index it shows the item's frame and icon, an amount, and on a tap
/// the item information popup (or what `SetClickOverride` says, until the next `Setup`). Reward lists, shops,
/// missions, passes and mail all use it. A screen may set it up before its creation step ran. Main thread only.
class UI_ItemSlotController : public Engine::Component {
public:
    FIELDS(UI_ItemSlotController, _isShowDesc)

    /// Shows a reward index; keeps the amount.
    virtual void Setup(int index);
    void SetAmount(int64_t amount);
    void SetFrame(const std::string& spriteKey);
    void SetIcon(const std::string& spriteKey);
    void SetIconColor(const Engine::Color& color);
    void SetClickOverride(Callback<void()> action) { _clickOverride = std::move(action); }
    void SetNameKey(std::string key) { _nameKey = std::move(key); }
    void SetDescKey(std::string key) { _descKey = std::move(key); }
    const std::string& NameKey() const { return _nameKey; }
    const std::string& DescKey() const { return _descKey; }
    /// Opens the item information popup for the shown index.
    void ShowItemInfo();
    int GetIndex() const { return _currentIndex; }
    int64_t GetAmount() const { return _currentAmount; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void HandleSlotClick();

    bool _isShowDesc = true;
    Engine::Ref<UI_ItemSlotView> _view;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<IRewardService> _rewardService;
    int64_t _currentAmount = 0;
    int _currentIndex = 0; // 0: none
    std::string _nameKey;
    std::string _descKey;
    bool _initialized = false;
    Callback<void()> _clickOverride;
};

} // namespace Morvane::Template
