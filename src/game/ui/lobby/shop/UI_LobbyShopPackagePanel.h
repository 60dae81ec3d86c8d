#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IPrefabService;
class IPurchaseService;
class SpecData_Package;
class SpecData_ProductIAP;
class TimeEventChannel;
class UI_SpecialPackageSlotBase;
class UserDataManager;

/// The shop's packages on sale now, each in its own template, kept current as packages are bought, unlocked along
/// their chain or reach the end of their sale window. Rebuilds are numbered: only the newest places slots.
class UI_LobbyShopPackagePanel final : public Engine::Component {
public:
    FIELDS(UI_LobbyShopPackagePanel, _content)

    struct PlacedSlot {
        int productIdx = 0;
        std::string templateKey;
        Engine::Ref<UI_SpecialPackageSlotBase> slot;
    };

    Engine::Task<> SetupAsync();
    void Setup() { SetupAsync().Forget(); }
    const std::vector<PlacedSlot>& Slots() const { return _slots; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void TryActivateSaleWindow(int productIdx);
    void UpdateNextExpireTime();
    void RefreshVisibility();
    void MarkLayoutDirty();
    void HandleSecondChanged(const Engine::DateTime& now);
    void HandlePurchaseCountChanged(const int& productIdx);
    Engine::DateTime NowUtc() const;

    Engine::Ref<Engine::Node> _content;
    std::vector<PlacedSlot> _slots;
    Engine::DateTime _nextExpireTimeUtc = Engine::DateTime::MaxValue();
    int _setupVersion = 0;
    bool _layoutDirty = false;
    bool _initialized = false;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPurchaseService> _purchaseService;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    std::shared_ptr<SpecData_Package> _specPackage;
    std::shared_ptr<SpecData_ProductIAP> _specProduct;
};

} // namespace Morvane::Template
