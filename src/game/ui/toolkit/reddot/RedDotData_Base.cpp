/*
 * Evaluates red-dot nodes on demand and carries changes up the graph. An event marks a node dirty,
 * `UpdateAndNotify` works out the answer and raises both events, and each hooked parent does the
 * same in turn, up to the roots. Links must not form a cycle, because neither the recursive walks
 * nor the upward notifications track visited nodes.
 */
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/lobby/SpecData_Content.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/ui/toolkit/reddot/RedDotCollector.h"

namespace Morvane::Template {

std::shared_ptr<SpecDataManager> RedDotData_Base::specManager()
{
    if (!_cachedSpecManager)
        if (const auto service = GlobalServiceLocator::Instance().Get<ISpecDataService>())
            _cachedSpecManager = service->Manager();
    return _cachedSpecManager;
}

int RedDotData_Base::CurrencyIndexOf(ECurrencyType type)
{
    const auto manager = specManager();
    const auto currencies = manager ? manager->GetSpecData<SpecData_CurrencyDef>() : nullptr;
    return currencies ? currencies->ConvertType(type) : 0;
}

int RedDotData_Base::ProductIndexOf(std::string_view productId)
{
    const auto manager = specManager();
    const auto products = manager ? manager->GetSpecData<SpecData_ProductIAP>() : nullptr;
    const auto row = products ? products->GetByProductId(productId) : nullptr;
    return row ? row->ProductIdx : -1;
}

Engine::Ref<UserDataManager> RedDotData_Base::UserData()
{
    return GlobalServiceLocator::Instance().Get<UserDataManager>();
}

bool RedDotData_Base::IsNotice()
{
    if (!_isDirty)
        return _cachedIsNotice;
    // A closed gate skips `IsHit` altogether. The flag is cleared only afterwards, so a condition
    // that throws leaves the node dirty.
    const bool answer = IsContentGateOpen() && IsHit();
    _isDirty = false;
    _cachedIsNotice = answer;
    return answer;
}

void RedDotData_Base::SetDirtyAndNotify()
{
    _isDirty = true;
    UpdateAndNotify();
}

void RedDotData_Base::UpdateAndNotify()
{
    // On a clean node this sends the cached answer again, which is how a newly subscribed badge
    // can learn its state.
    const bool answer = IsNotice();
    OnChangeNotice.Raise(answer);
    OnChangeNoticeToParent.Raise();
}

void RedDotData_Base::NotifyParent()
{
    // Raises no badge event and evaluates nothing here; the parents mark themselves dirty when
    // they hear it.
    OnChangeNoticeToParent.Raise();
}

void RedDotData_Base::SetDirtyRecursive()
{
    _isDirty = true;
    for (const RedDotRef& child : _LinkedRedDotList)
        if (const auto node = child.Get())
            node->SetDirtyRecursive();
}

void RedDotData_Base::InitializeRecursive()
{
    for (const RedDotRef& child : _LinkedRedDotList)
        if (const auto node = child.Get())
            node->InitializeRecursive();
    // The children's notifications have already made a hooked parent evaluate itself, so the
    // subtree is marked again for a fresh final answer. A parent hooked to two leaves thus raises
    // `OnChangeNotice` three times: once for each leaf and once for itself.
    SetDirtyRecursive();
    UpdateAndNotify();
}

bool RedDotData_Base::CheckLinkedNotice()
{
    // Children after the first lit one are not asked, so a dirty one among them stays dirty until
    // something next evaluates it.
    for (const RedDotRef& child : _LinkedRedDotList)
        if (const auto node = child.Get(); node && node->IsNotice())
            return true;
    return false;
}

bool RedDotData_Base::IsContentGateOpen() const
{
    // Index 0 means no gate. For any other index a missing table, row or unlock model, or a row
    // marked `NotUse`, keeps the gate closed.
    if (_contentIndex == 0)
        return true;
    const auto service = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    // Being const, this method cannot fill the cache through `specManager()`, so it uses the
    // cached manager or asks the service directly.
    const auto manager = _cachedSpecManager ? _cachedSpecManager : (service ? service->Manager() : nullptr);
    const auto table = manager ? manager->GetSpecData<SpecData_Content>() : nullptr;
    const SpecRow<ContentData> row = table ? table->GetDataByContentIndex(_contentIndex) : SpecRow<ContentData>();
    if (!row || row->NotUse)
        return false;
    Engine::Ref<UserContentUnlockModel> model = _contentUnlockModel;
    // The member is set only while the gate is subscribed; a node evaluated before
    // `ServiceInitialize` takes the model from the player's data.
    if (!model)
        if (const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>())
            model = userData->UserContentUnlockModel();
    return model && model->HasUnlocked(_contentIndex);
}

void RedDotData_Base::ServiceInitialize()
{
    // Dropping the old subscriptions first keeps a repeated call from doubling the handlers.
    UnsubscribeContentGate();
    UnsubscribeEvents();
    SubscribeContentGate();
    SubscribeEvents();
}

void RedDotData_Base::OnEnable()
{
    RedDotCollector::Register(Engine::Ref<RedDotData_Base>(this));
    UnhookChildren();
    UnsubscribeContentGate();
    // Can run before any `SubscribeEvents`, so overrides must cope with having nothing subscribed.
    UnsubscribeEvents();
    HookChildren();
}

void RedDotData_Base::OnDisable()
{
    RedDotCollector::Unregister(Engine::Ref<RedDotData_Base>(this));
    UnhookChildren();
    UnsubscribeContentGate();
    UnsubscribeEvents();
    _cachedSpecManager.reset();
}

void RedDotData_Base::HookChildren()
{
    for (const RedDotRef& child : _LinkedRedDotList)
        if (const auto node = child.Get()) {
            node->OnChangeNoticeToParent.Subscribe(this, &RedDotData_Base::HandleChildChanged);
            // Keeps the exact nodes hooked, so that `UnhookChildren` finds them even if the links
            // have changed since.
            _hookedChildren.push_back(node);
        }
}

void RedDotData_Base::UnhookChildren()
{
    for (const auto& node : _hookedChildren)
        if (node)
            node->OnChangeNoticeToParent.Unsubscribe(this, &RedDotData_Base::HandleChildChanged);
    _hookedChildren.clear();
}

void RedDotData_Base::SubscribeContentGate()
{
    if (_contentIndex == 0)
        return;
    if (const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _contentUnlockModel = userData->UserContentUnlockModel();
    if (_contentUnlockModel)
        _contentUnlockModel->OnContentUnlocked.Subscribe(this, &RedDotData_Base::HandleContentUnlocked);
}

void RedDotData_Base::UnsubscribeContentGate()
{
    if (_contentUnlockModel)
        _contentUnlockModel->OnContentUnlocked.Unsubscribe(this, &RedDotData_Base::HandleContentUnlocked);
    // Once this is empty, `IsContentGateOpen` looks the model up afresh.
    _contentUnlockModel.Reset();
}

void RedDotData_Base::HandleChildChanged()
{
    // The parent's cached answer may rest on this child, so it has to be discarded before the
    // update.
    _isDirty = true;
    UpdateAndNotify();
}

void RedDotData_Base::HandleContentUnlocked(const int& contentIndex)
{
    // The event reports whichever content was unlocked; only this node's own index can open its
    // gate.
    if (contentIndex == _contentIndex)
        SetDirtyAndNotify();
}

} // namespace Morvane::Template
