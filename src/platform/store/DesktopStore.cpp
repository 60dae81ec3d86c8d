/*
 * Runs a store on the desktop in which nothing is charged: a catalogue file gives the products, a
 * sheet on screen takes the place of the payment, and a JSON file keeps paid orders until they are
 * confirmed. Connect has to finish first, because product fetches and purchases fail until it sets
 * its flag. A purchase goes from PurchaseProduct to the sheet, comes back through FinishSheet, is
 * saved as pending and is then raised as an event; ConfirmPurchase takes it off the list again.
 * Fetches wait a frame and answer through events.
 */
#include "platform/store/DesktopStore.h"

#include "engine/base/Log.h"
#include "engine/base/Waits.h"
#include "engine/device/DataFolder.h"
#include "engine/device/FileText.h"
#include "engine/device/Guid.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonValue.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/localize/LocalizedText.h"
#include "game/scenes/ServiceInitializer.h"
#include "platform/DesktopSheet.h"

#include <fmt/format.h>
#include <fstream>

namespace Morvane::Platform {

REGISTER_COMPONENT(UI_DesktopPurchaseSheet);

namespace {

constexpr std::string_view SheetTemplate = "platform/PurchaseSheet";
constexpr std::string_view CanvasName = "DesktopStoreCanvas";
constexpr std::string_view StoreName = "DesktopStore";

// Turns an unreadable file into an exception. LoadCatalogue lets it pass and so fails Connect,
// while LoadOrders catches it and goes on with no orders.
std::string ReadText(const std::filesystem::path& file)
{
    std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error(fmt::format("cannot read {}", file.string()));
    return std::move(*text);
}

/// Whole or not at all: the new text goes to a file beside it, which then takes the old one's place.
void WriteTextAtomically(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    // The new file lies in the same folder, so the rename stays within one volume and swaps the
    // files instead of copying: "store-orders.json" is first written as "store-orders.json.new".
    const std::filesystem::path aside = file.string() + ".new";
    {
        // The inner block closes the stream before the rename, since Windows may refuse to rename
        // a file that is still open.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings a late write error, such as a full disk, into the stream's state before
        // the check; the destructor would swallow it and the rename would put a cut-off file in
        // place.
        out.flush();
        if (!out)
            throw std::runtime_error(fmt::format("cannot write {}", aside.string()));
    }
    std::filesystem::rename(aside, file);
}

} // namespace

// Parts that the template leaves unset are skipped, so a sheet without a close button still works.
// The store and the product id are kept because Finish hands the answer back with them.
void UI_DesktopPurchaseSheet::Show(Engine::Ref<DesktopStoreController> store, std::string productId, std::string price)
{
    _store = std::move(store);
    _productId = std::move(productId);
    // The product id doubles as the localization key of the name, while the price is shown as the
    // finished text it arrives as.
    if (_productText)
        _productText->SetKey(_productId);
    if (_priceText)
        _priceText->SetText(price);
    if (_confirmButton)
        _confirmButton->Clicked().Subscribe(this, &UI_DesktopPurchaseSheet::Confirm);
    for (const auto& button : { _cancelButton, _closeButton })
        if (button)
            button->Clicked().Subscribe(this, &UI_DesktopPurchaseSheet::Cancel);
}

void UI_DesktopPurchaseSheet::Confirm()
{
    Finish(true);
}

void UI_DesktopPurchaseSheet::Cancel()
{
    Finish(false);
}

void UI_DesktopPurchaseSheet::OnDestroy()
{
    // A sheet torn down with its scene cancels the purchase.
    Finish(false);
}

// Confirm, cancel and teardown all end here, and only the first one counts. The flag is set before
// the store is called because FinishSheet destroys this sheet's node, which leads back here
// through OnDestroy; without it a confirmed purchase would be reported as cancelled too.
void UI_DesktopPurchaseSheet::Finish(bool confirmed)
{
    if (_finished)
        return;
    _finished = true;
    if (_store)
        _store->FinishSheet(_productId, confirmed);
}

DesktopStoreController::DesktopStoreController(
    std::filesystem::path catalogueFile, std::optional<std::filesystem::path> ordersFile)
    : _catalogueFile(std::move(catalogueFile))
    , _ordersFile(std::move(ordersFile))
{
}

// An unreadable catalogue or a bad entry ends the task before the flag is set, so the store stays
// unconnected.
Engine::Task<> DesktopStoreController::Connect()
{
    LoadCatalogue();
    LoadOrders();
    co_await Engine::NextFrame(DestroyToken());
    _connected = true;
}

void DesktopStoreController::LoadCatalogue()
{
    const Engine::JsonValue root = Engine::JsonValue::Parse(ReadText(_catalogueFile));
    _currency = root.Member("currency").AsString("USD");
    _priceFormat = root.Member("priceFormat").AsString("{0}");
    // Cleared so that a second Connect does not keep products that have left the file.
    _catalogue.clear();
    const Engine::JsonValue products = root.Member("products");
    for (size_t i = 0; i < products.Size(); ++i) {
        const Engine::JsonValue product = products.At(i);
        const std::string id = product.Member("productId").AsString();
        const std::string price = product.Member("price").AsString();
        // The price stays text in the catalogue but has to parse here, because ProductOf relies on
        // that when it parses it again.
        if (id.empty() || !Template::Decimal::Parse(price))
            throw std::runtime_error(fmt::format("{}: product {} needs an id and a price", _catalogueFile.string(), i));
        _catalogue[id] = { price };
    }
}

void DesktopStoreController::LoadOrders()
{
    // Starting from an empty list means that no orders file, a missing one and a damaged one all
    // leave the store with nothing pending.
    _orders = {};
    if (!_ordersFile || !std::filesystem::exists(*_ordersFile))
        return;
    try {
        _orders = Engine::Json::Read<DesktopStoreOrdersFile>(ReadText(*_ordersFile));
    } catch (const std::exception& error) {
        // A damaged file loses nothing silently: it is kept aside for support.
        Engine::Log::Error("Store", "the orders file cannot be read, kept aside: {}", error.what());
        // The overload with an error code keeps a failed rename from throwing out of the handler
        // and failing Connect.
        std::error_code ignored;
        std::filesystem::rename(*_ordersFile, _ordersFile->string() + ".damaged", ignored);
    }
}

// Writes the whole list anew on each change. Without an orders file, pending orders live in memory
// only.
void DesktopStoreController::SaveOrders() const
{
    if (_ordersFile)
        WriteTextAtomically(*_ordersFile, Engine::Json::Write(_orders));
}

// An id outside the catalogue still gives a product, with just its definition filled in, so that
// an order for something no longer sold can be reported.
Template::StoreProduct DesktopStoreController::ProductOf(const std::string& id, Template::EStoreProductType type) const
{
    Template::StoreProduct product;
    product.Definition = { id, type };
    const auto entry = _catalogue.find(id);
    if (entry == _catalogue.end())
        return product;
    product.AvailableToPurchase = true;
    product.Metadata.LocalizedPrice = *Template::Decimal::Parse(entry->second.price);
    // The price text goes in as the file has it: "4.90" with the format "{0} USD" gives "4.90
    // USD", trailing zero kept. The format is known only at run time, hence fmt::runtime.
    product.Metadata.LocalizedPriceString = fmt::format(fmt::runtime(_priceFormat), entry->second.price);
    product.Metadata.IsoCurrencyCode = _currency;
    product.Metadata.LocalizedTitle = id;
    return product;
}

void DesktopStoreController::FetchProducts(std::vector<Template::StoreProductDefinition> products)
{
    AnswerProductsAsync(std::move(products)).Forget();
}

// Takes the list by value, since the coroutine resumes a frame later, when a caller's list may be
// gone.
Engine::Task<> DesktopStoreController::AnswerProductsAsync(std::vector<Template::StoreProductDefinition> products)
{
    co_await Engine::NextFrame(DestroyToken());
    // Checked after the wait, so a Connect that finishes during that frame still counts.
    if (!_connected) {
        OnProductsFetchFailed.Raise("PurchasingUnavailable", products);
        co_return;
    }
    std::vector<Template::StoreProduct> known;
    std::vector<Template::StoreProductDefinition> unknown;
    for (const Template::StoreProductDefinition& definition : products) {
        if (_catalogue.contains(definition.Id)) {
            Template::StoreProduct product = ProductOf(definition.Id, definition.Type);
            // Remembered for GetProductById and OrderOf; this is the only place where the
            // requested type is kept.
            _fetched[definition.Id] = product;
            known.push_back(std::move(product));
        } else {
            unknown.push_back(definition);
        }
    }
    // One known product is enough for success, and the unknown ones are then left out: asking for
    // a, b and c when only b is sold raises OnProductsFetched with b alone.
    if (known.empty())
        OnProductsFetchFailed.Raise("ProductUnavailable", unknown);
    else
        OnProductsFetched.Raise(known);
}

void DesktopStoreController::FetchPurchases()
{
    AnswerPurchasesAsync().Forget();
}

Engine::Task<> DesktopStoreController::AnswerPurchasesAsync()
{
    co_await Engine::NextFrame(DestroyToken());
    Template::StoreOrders orders;
    for (const DesktopStoreOrderRecord& record : _orders.pending)
        orders.PendingOrders.push_back(OrderOf(record));
    if (_autoConfirm) {
        // Walks the copies in the answer, because ConfirmPurchase erases from _orders.pending. The
        // confirmations are raised before the fetched event that lists these orders as confirmed.
        for (const Template::StoreOrder& order : orders.PendingOrders)
            ConfirmPurchase(order);
        orders.ConfirmedOrders = std::move(orders.PendingOrders);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        orders.PendingOrders.clear();
    }
    OnPurchasesFetched.Raise(orders);
}

// The record holds no product type. A fetched product supplies it; an order delivered before its
// product was fetched counts as a consumable.
Template::StoreOrder DesktopStoreController::OrderOf(const DesktopStoreOrderRecord& record) const
{
    const auto fetched = _fetched.find(record.productId);
    Template::StoreProduct product = fetched != _fetched.end()
        ? fetched->second
        : ProductOf(record.productId, Template::EStoreProductType::Consumable);
    return { { record.transactionId, record.receipt }, { { std::move(product) } } };
}

void DesktopStoreController::PurchaseProduct(const Template::StoreProduct& product)
{
    const auto fail = [this, &product](Template::EStorePurchaseFailureReason reason, std::string details) {
        OnPurchaseFailed.Raise(Template::StoreFailedOrder { { {}, { { product } } }, reason, std::move(details) });
    };
    // Asks the catalogue rather than the product passed in, which may have been made before the
    // catalogue was loaded again.
    if (!_connected || !_catalogue.contains(product.Definition.Id)) {
        fail(Template::EStorePurchaseFailureReason::ProductUnavailable, "not sold here");
        return;
    }
    if (_sheet) {
        fail(Template::EStorePurchaseFailureReason::ExistingPurchasePending, "another purchase is open");
        return;
    }
    const Engine::Ref<UI_DesktopPurchaseSheet> sheet
        = OpenDesktopSheet<UI_DesktopPurchaseSheet>(CanvasName, SheetSortOrder, SheetTemplate, "Store");
    if (!sheet) {
        fail(Template::EStorePurchaseFailureReason::PurchasingUnavailable, "no sheet");
        return;
    }
    // Set before Show, so that an answer from the sheet finds the handle to close.
    _sheet = sheet;
    sheet->Show(
        Engine::Ref<DesktopStoreController>(this), product.Definition.Id, product.Metadata.LocalizedPriceString);
}

void DesktopStoreController::FinishSheet(const std::string& productId, bool confirmed)
{
    // Emptied before any event goes out, so that a handler can start the next purchase without
    // being told that one is still open.
    const Engine::Ref<UI_DesktopPurchaseSheet> sheet = std::exchange(_sheet, {});
    if (sheet)
        sheet->GetNode().Destroy();
    if (!confirmed) {
        OnPurchaseFailed.Raise(
            Template::StoreFailedOrder { { {}, { { ProductOf(productId, Template::EStoreProductType::Consumable) } } },
                Template::EStorePurchaseFailureReason::UserCancelled, "cancelled on the sheet" });
        return;
    }
    DesktopStoreOrderRecord record;
    // ConfirmPurchase finds the record by this id, and a fresh GUID keeps two purchases of the
    // same product apart.
    record.transactionId = "DESKTOP." + Engine::Guid::New().ToCompactString();
    record.productId = productId;
    Engine::JsonValue payload = Engine::JsonValue::Object();
    payload.Set("orderId", record.transactionId);
    payload.Set("productId", productId);
    Engine::JsonValue receipt = Engine::JsonValue::Object();
    receipt.Set("Store", std::string(StoreName));
    receipt.Set("TransactionID", record.transactionId);
    // The payload is JSON stored as text inside the receipt, so a reader parses twice: the receipt
    // first, then its Payload.
    receipt.Set("Payload", payload.ToText());
    receipt.Set("orderId", record.transactionId);
    receipt.Set("productId", productId);
    record.receipt = receipt.ToText();
    // Written before anyone hears of it: paid is paid, whatever happens next.
    _orders.pending.push_back(record);
    SaveOrders();
    OnPurchasePending.Raise(OrderOf(record));
}

// Matches by transaction id alone. An unknown id, or a second confirmation of the same order,
// removes nothing and ends without a save or an event. Otherwise the file is updated before the
// event, so the order does not come back at the next start.
void DesktopStoreController::ConfirmPurchase(const Template::StoreOrder& order)
{
    const auto before = _orders.pending.size();
    std::erase_if(_orders.pending,
        [&order](const DesktopStoreOrderRecord& record) { return record.transactionId == order.Info.TransactionId; });
    if (_orders.pending.size() == before)
        return;
    SaveOrders();
    OnPurchaseConfirmed.Raise(order, std::nullopt);
}

// Knows only products that a fetch has answered, not the whole catalogue.
std::optional<Template::StoreProduct> DesktopStoreController::GetProductById(std::string_view id) const
{
    const auto found = _fetched.find(id);
    if (found == _fetched.end())
        return std::nullopt;
    return found->second;
}

Engine::Owned<Template::IStoreController> DesktopStoreClient::CreateController()
{
    const std::filesystem::path catalogue
        = Template::ServiceInitializer::ContentRoot() / "settings" / "DesktopStore.json";
    std::optional<std::filesystem::path> orders;
    if (Engine::DataFolder::HasCurrent())
        orders = Engine::DataFolder::Current().Path() / OrdersFileName;
    Engine::Owned<DesktopStoreController> controller = Engine::New<DesktopStoreController>(catalogue, orders);
    // Only a handle is kept for Controller(); ownership goes to the caller with the return value.
    _controller = Engine::Ref<DesktopStoreController>(controller);
    return controller;
}

} // namespace Morvane::Platform
