#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/store/IStoreClient.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {
class Button;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {
class LocalizedText;
}

namespace Morvane::Platform {

class DesktopStoreController;

/// The sheet the desktop store shows in place of a payment: the product and its price, a line saying that no money
/// is charged, and confirm and cancel. Confirm makes a paid order; cancel, or the sheet torn down, cancels.
class UI_DesktopPurchaseSheet final : public Engine::Component {
public:
    FIELDS(UI_DesktopPurchaseSheet, _productText, _priceText, _confirmButton, _cancelButton, _closeButton)

    void Show(Engine::Ref<DesktopStoreController> store, std::string productId, std::string price);
    void Confirm();
    void Cancel();

protected:
    void OnDestroy() override;

private:
    void Finish(bool confirmed);

    Engine::Ref<Template::LocalizedText> _productText;
    Engine::Ref<Engine::UI::Label> _priceText;
    Engine::Ref<Engine::UI::Button> _confirmButton;
    Engine::Ref<Engine::UI::Button> _cancelButton;
    Engine::Ref<Engine::UI::Button> _closeButton;
    Engine::Ref<DesktopStoreController> _store;
    std::string _productId;
    bool _finished = false;
};

/// One order as the desktop store keeps it in its file until it is confirmed.
struct DesktopStoreOrderRecord {
    std::string transactionId;
    std::string productId;
    std::string receipt;
    FIELDS(DesktopStoreOrderRecord, transactionId, productId, receipt)
};

struct DesktopStoreOrdersFile {
    std::vector<DesktopStoreOrderRecord> pending;
    FIELDS(DesktopStoreOrdersFile, pending)
};

/// The desktop's store: products and prices come from the catalogue in the content ("settings/DesktopStore.json"),
/// a purchase is a sheet that charges nothing, and a paid order is written to the orders file before anyone hears
/// of it, so that an order not yet confirmed when the game stops is delivered again at the next start.
class DesktopStoreController final : public Template::IStoreController {
public:
    static constexpr int SheetSortOrder = 25000;

    DesktopStoreController(std::filesystem::path catalogueFile, std::optional<std::filesystem::path> ordersFile);

    void ProcessPendingOrdersOnPurchasesFetched(bool enabled) override { _autoConfirm = enabled; }
    Engine::Task<> Connect() override;
    void FetchProducts(std::vector<Template::StoreProductDefinition> products) override;
    void FetchPurchases() override;
    void PurchaseProduct(const Template::StoreProduct& product) override;
    void ConfirmPurchase(const Template::StoreOrder& order) override;
    std::optional<Template::StoreProduct> GetProductById(std::string_view id) const override;

    /// The sheet on screen, or a false handle.
    Engine::Ref<UI_DesktopPurchaseSheet> Sheet() const { return _sheet; }
    /// The orders paid and not yet confirmed, oldest first.
    const std::vector<DesktopStoreOrderRecord>& PendingOrders() const { return _orders.pending; }
    /// The store's answer to the sheet.
    void FinishSheet(const std::string& productId, bool confirmed);

private:
    struct CatalogueEntry {
        std::string price;
    };
    Engine::Task<> AnswerProductsAsync(std::vector<Template::StoreProductDefinition> products);
    Engine::Task<> AnswerPurchasesAsync();
    Template::StoreOrder OrderOf(const DesktopStoreOrderRecord& record) const;
    Template::StoreProduct ProductOf(const std::string& id, Template::EStoreProductType type) const;
    void LoadCatalogue();
    void LoadOrders();
    void SaveOrders() const;

    std::filesystem::path _catalogueFile;
    std::optional<std::filesystem::path> _ordersFile;
    std::string _currency;
    std::string _priceFormat;
    std::map<std::string, CatalogueEntry, std::less<>> _catalogue;
    std::map<std::string, Template::StoreProduct, std::less<>> _fetched;
    DesktopStoreOrdersFile _orders;
    Engine::Ref<UI_DesktopPurchaseSheet> _sheet;
    bool _connected = false;
    bool _autoConfirm = false;
};

/// Makes the desktop store's controllers over the content's catalogue and, with a data folder, its orders file.
class DesktopStoreClient final : public Template::IStoreClient {
public:
    static constexpr std::string_view OrdersFileName = "store-orders.json";

    Engine::Owned<Template::IStoreController> CreateController() override;
    /// The last controller made, or null.
    Engine::Ref<DesktopStoreController> Controller() const { return _controller; }

private:
    Engine::Ref<DesktopStoreController> _controller;
};

} // namespace Morvane::Platform
