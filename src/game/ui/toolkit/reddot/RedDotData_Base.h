#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/DataAsset.h"
#include "game/tables/enums/ECurrencyType.h"
#include "game/ui/toolkit/reddot/RedDotRef.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class SpecDataManager;
class UserContentUnlockModel;
class UserDataManager;

/// One rule of the red-dot graph: whether there is something to do here. It caches its answer, hears the model
/// events that can change it, and pushes every update to its badges (`OnChangeNotice`) and to its parents
/// (`OnChangeNoticeToParent`), with no change detection. Children are the nodes of `_LinkedRedDotList`; a content
/// index other than 0 keeps the node unlit until that content is unlocked. A node hooks onto its children when it is
/// enabled, but subscribes its own events only in `ServiceInitialize`. Main thread only.
class RedDotData_Base : public Engine::DataAsset {
public:
    FIELDS(RedDotData_Base, _LinkedRedDotList, _contentIndex)

    Engine::Event<bool> OnChangeNotice;
    Engine::Event<> OnChangeNoticeToParent;

    bool IsNotice();
    void SetDirty() noexcept { _isDirty = true; }
    void SetDirtyAndNotify();
    void UpdateAndNotify();
    void NotifyParent();
    void SetDirtyRecursive();
    void InitializeRecursive();
    /// True when any child is lit; asks them in order and stops at the first lit one.
    bool CheckLinkedNotice();
    bool IsContentGateOpen() const;
    /// Subscribes the gate and the condition's events afresh; safe to call again.
    void ServiceInitialize();

    bool IsDirty() const noexcept { return _isDirty; }
    const std::vector<RedDotRef>& Children() const noexcept { return _LinkedRedDotList; }
    int ContentIndex() const noexcept { return _contentIndex; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void SubscribeEvents() = 0;
    virtual void UnsubscribeEvents() = 0;
    virtual bool IsHit() = 0;

    /// The design tables, fetched again whenever the cache is empty.
    std::shared_ptr<SpecDataManager> specManager();
    /// The currency row's index for a type (with its seasonal redirect); 0 without a row or tables.
    int CurrencyIndexOf(ECurrencyType type);
    /// The store product's index for its identifier; −1 without a row or tables.
    int ProductIndexOf(std::string_view productId);
    /// The player's data, or none.
    static Engine::Ref<UserDataManager> UserData();

    std::vector<RedDotRef> _LinkedRedDotList;
    int _contentIndex = 0;

private:
    void HookChildren();
    void UnhookChildren();
    void SubscribeContentGate();
    void UnsubscribeContentGate();
    void HandleChildChanged();
    void HandleContentUnlocked(const int& contentIndex);

    bool _isDirty = true;
    bool _cachedIsNotice = false;
    std::shared_ptr<SpecDataManager> _cachedSpecManager;
    Engine::Ref<UserContentUnlockModel> _contentUnlockModel;
    std::vector<Engine::Ref<RedDotData_Base>> _hookedChildren;
};

} // namespace Morvane::Template
