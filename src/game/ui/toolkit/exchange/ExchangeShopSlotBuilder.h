#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <string>
#include <vector>

namespace Engine {
class Node;
class Template;
} // namespace Engine

namespace Morvane::Template {

class ExchangeShopCategoryConfig;
class IExchangeShopContext;
class IExchangeShopSlot;
class IPoolService;
struct IExchangeShopData;

/// Fills an exchange shop screen's sections with pooled product slots: each product goes to the first section of its
/// category, in the context's order; a section without products is hidden and a product without a section is left
/// out. One build runs at a time; a second one asked for meanwhile is ignored.
class ExchangeShopSlotBuilder final : public Engine::Object {
public:
    ExchangeShopSlotBuilder(
        std::vector<Engine::Ref<ExchangeShopCategoryConfig>> categories, Engine::Ref<IPoolService> poolService);

    /// Starts a build and returns at once.
    void BuildAsync(Engine::Ref<IExchangeShopContext> context);
    /// Returns every built slot to the pool.
    void Release();
    /// Refreshes every built slot; each slot runs it after a purchase.
    void HandlePurchased();

    bool IsBuilding() const noexcept { return _isBuilding; }
    const std::vector<Engine::Ref<IExchangeShopSlot>>& Slots() const noexcept { return _slotList; }
    const std::vector<Engine::Ref<Engine::Node>>& SlotObjects() const noexcept { return _slotObjects; }

private:
    Engine::Task<> BuildTask(Engine::Ref<IExchangeShopContext> context);
    Engine::Task<> SpawnSectionAsync(size_t category);
    void Partition();
    void RebuildLayouts();

    std::vector<Engine::Ref<ExchangeShopCategoryConfig>> _categories;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<IExchangeShopContext> _context;
    std::vector<const IExchangeShopData*> _productBuffer;
    std::vector<std::vector<const IExchangeShopData*>> _categoryProducts;
    std::vector<Engine::Ref<IExchangeShopSlot>> _slotList;
    std::vector<Engine::Ref<Engine::Node>> _slotObjects;
    std::vector<std::string> _slotPoolKeys;
    bool _isBuilding = false;
};

} // namespace Morvane::Template
