/*
 * Rebuilds a shop screen from pooled slots. A build releases the old slots, sorts the context's
 * products into one list per section, awaits a spawn for each product, and lays everything out at
 * the end. _categoryProducts is indexed like _categories. _slotList, _slotObjects and
 * _slotPoolKeys run in parallel: they grow together and are emptied together, so one index means
 * the same slot in all three.
 */
#include "game/ui/toolkit/exchange/ExchangeShopSlotBuilder.h"

#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/core/RLog.h"
#include "game/core/ScopedFlag.h"
#include "game/core/resource/IPoolService.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/ui/toolkit/exchange/ExchangeShopCategoryConfig.h"
#include "game/ui/toolkit/exchange/IExchangeShopSlot.h"

namespace Morvane::Template {

ExchangeShopSlotBuilder::ExchangeShopSlotBuilder(
    std::vector<Engine::Ref<ExchangeShopCategoryConfig>> categories, Engine::Ref<IPoolService> poolService)
    : _categories(std::move(categories))
    , _poolService(std::move(poolService))
{
}

void ExchangeShopSlotBuilder::BuildAsync(Engine::Ref<IExchangeShopContext> context)
{
    // The context of a call turned away here is dropped as well, not queued for a later build.
    if (_isBuilding)
        return;
    BuildTask(std::move(context)).Forget();
}

Engine::Task<> ExchangeShopSlotBuilder::BuildTask(Engine::Ref<IExchangeShopContext> context)
{
    // Held for the whole coroutine, across its awaits, so BuildAsync turns calls away until the
    // layouts are rebuilt.
    const ScopedFlag building(_isBuilding);
    _context = std::move(context);
    // The old slots go back before any spawn, so the pool can hand them out again and the three
    // slot lists start empty.
    Release();
    Partition();
    for (size_t i = 0; i < _categories.size(); ++i) {
        const Engine::Ref<ExchangeShopCategoryConfig>& category = _categories[i];
        if (!category || !category->SlotParent())
            continue;
        category->SlotParent()->SetActive(!_categoryProducts[i].empty());
        co_await SpawnSectionAsync(i);
    }
    RebuildLayouts();
}

void ExchangeShopSlotBuilder::Partition()
{
    _context->GetProducts(_productBuffer);
    while (_categoryProducts.size() < _categories.size())
        _categoryProducts.emplace_back();
    // The lists are emptied but kept, so a later build can reuse them; without this, products of
    // the previous build would show up again.
    for (auto& list : _categoryProducts)
        list.clear();
    for (const IExchangeShopData* product : _productBuffer)
        for (size_t i = 0; i < _categories.size(); ++i)
            if (_categories[i] && _categories[i]->CategoryIndex() == product->CategoryIndex) {
                _categoryProducts[i].push_back(product);
                // Stops at the first match so that no product is shown twice: with sections of
                // category 1, 2 and 2, a product of category 2 goes to _categoryProducts[1] and
                // the third section gets none.
                break;
            }
}

Engine::Task<> ExchangeShopSlotBuilder::SpawnSectionAsync(size_t category)
{
    const Engine::Ref<ExchangeShopCategoryConfig> config = _categories[category];
    const std::string key = config->SlotPrefab().Name();
    const auto prefab = config->SlotPrefab().Get();
    // A copy: a purchase refresh in between must not change the list being walked.
    const std::vector<const IExchangeShopData*> products = _categoryProducts[category];
    for (const IExchangeShopData* product : products) {
        const Engine::Ref<Engine::Node> object = co_await _poolService->SpawnAsync(key, prefab, config->SlotParent());
        // A failed spawn costs only this product its slot; the rest of the section is still built.
        if (!object)
            continue;
        // A pooled node may still hold an earlier place among its siblings; moving it to the end
        // keeps the screen in product order.
        object->SetAsLastSibling();
        const Engine::Ref<IExchangeShopSlot> slot = object->GetComponent<IExchangeShopSlot>();
        if (!slot) {
            RLog::LogError("교환소 슬롯 프리팹에 IExchangeShopSlot 구현이 없습니다 - " + key, "ExchangeShop");
            // Returned at once, because the node never enters _slotObjects and Release would not
            // find it.
            _poolService->Release(key, object);
            continue;
        }
        slot->Setup(product, _context, Callback<void()>(this, &ExchangeShopSlotBuilder::HandlePurchased));
        _slotList.push_back(slot);
        _slotObjects.push_back(object);
        _slotPoolKeys.push_back(key);
    }
}

void ExchangeShopSlotBuilder::RebuildLayouts()
{
    // The sections are laid out before the container around them, whose size may depend on theirs.
    for (const auto& category : _categories)
        if (category && category->SlotParent())
            if (const Engine::Ref<Engine::UI::RectTransform> rect
                = category->SlotParent()->GetComponent<Engine::UI::RectTransform>())
                Engine::UI::RebuildLayoutImmediate(*rect);
    if (_categories.empty() || !_categories.front() || !_categories.front()->SlotParent())
        return;
    const Engine::Ref<Engine::Node> parent = _categories.front()->SlotParent();
    // The container is found through the first section alone: the content of the scroll view
    // around it, or its direct parent when there is no such content.
    Engine::Ref<Engine::Node> root = parent->Parent();
    if (const Engine::Ref<Engine::UI::ScrollView> scroll = parent->GetComponentInParent<Engine::UI::ScrollView>(true))
        if (Engine::UI::RectTransform* content = scroll->Content())
            root = Engine::Ref<Engine::Node>(&content->GetNode());
    if (root)
        if (const Engine::Ref<Engine::UI::RectTransform> rect = root->GetComponent<Engine::UI::RectTransform>())
            Engine::UI::RebuildLayoutImmediate(*rect);
}

void ExchangeShopSlotBuilder::Release()
{
    for (size_t i = 0; i < _slotObjects.size(); ++i)
        if (_poolService)
            _poolService->Release(_slotPoolKeys[i], _slotObjects[i]);
    // Emptying the lists makes a second call harmless: it finds nothing to return, so no node goes
    // back twice.
    _slotList.clear();
    _slotObjects.clear();
    _slotPoolKeys.clear();
}

void ExchangeShopSlotBuilder::HandlePurchased()
{
    // A copy: a refresh may lead to a release.
    const std::vector<Engine::Ref<IExchangeShopSlot>> slots = _slotList;
    // All slots are refreshed, not just the one bought from: the purchase changed the balance, and
    // a skin now owned may close other products too.
    for (const auto& slot : slots)
        if (slot)
            slot->Refresh();
}

} // namespace Morvane::Template
