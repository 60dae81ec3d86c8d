#include "server/backend/BackendContent.h"
#include "server/backend/Calls.h"
#include "server/backend/ServerClock.h"

#include <fmt/format.h>

namespace Backend {

namespace {

constexpr std::size_t ReceiptLimit = 16u << 10;
constexpr std::size_t OrderIdLimit = 128;

const Json* FindProduct(const BackendContent& content, std::string_view productId)
{
    for (const auto& product : content.Products()) {
        if (product.is_object() && product.value("productId", std::string()) == productId)
            return &product;
    }
    return nullptr;
}

/// Extends a membership from its current end, or from now when it has lapsed.
void GrantMembership(CallContext& context, const Json& product)
{
    const auto kind = product.value("membership", std::string());
    const auto days = product.value("days", std::int64_t(0));
    if (kind.empty() || days <= 0)
        return;
    if (kind != "vip" && kind != "vvip")
        throw std::runtime_error(fmt::format("Product {} names an unknown membership", product.value("productId", "")));
    const auto column = kind == "vip" ? "vip_expired_ms" : "vvip_expired_ms";
    const auto current
        = context.Db()
              .QueryInt(fmt::format("SELECT {} FROM accounts WHERE id = ?", column), { context.accountId })
              .value_or(0);
    const auto until = std::max(current, context.nowMs) + days * ServerClock::DayMs;
    context.Db().Execute(fmt::format("UPDATE accounts SET {} = ?, updated_ms = ? WHERE id = ?", column),
        { until, context.nowMs, context.accountId });
    if (kind == "vvip")
        context.Db().Execute("UPDATE accounts SET enable_speed_play = 1 WHERE id = ?", { context.accountId });
    if (product.value("skipAds", false))
        context.Db().Execute("UPDATE accounts SET skip_ads = 1 WHERE id = ?", { context.accountId });
}

/// Validates a store receipt and pays its order once. The receipt is the store's JSON text with "orderId" and
/// "productId"; a repeated order is refused, so a retried purchase never pays twice: as already paid for the account
/// that paid it, as forbidden for any other.
Json Purchase(CallContext& context)
{
    const auto receiptText = context.String("receipt", ReceiptLimit);
    context.Int("att_status");
    const auto refundOrder = context.OptionalString("refundOriginalOrderId", OrderIdLimit);
    context.OptionalString("sdid", 128);
    const auto receipt = ParseOrRefuse(receiptText, "receipt");
    const auto orderId = receipt.is_object() ? receipt.value("orderId", std::string()) : std::string();
    const auto productId = receipt.is_object() ? receipt.value("productId", std::string()) : std::string();
    if (orderId.empty() || orderId.size() > OrderIdLimit || productId.empty() || productId.size() > OrderIdLimit)
        throw CallFailure(Codes::BadRequest, "receipt needs orderId and productId");
    const auto* product = FindProduct(context.state.content, productId);
    if (!product)
        throw CallFailure(Codes::NotFound, "unknown product");

    auto& db = context.Db();
    if (refundOrder)
        db.Execute("UPDATE purchases SET refund_seen = 1 WHERE order_id = ? AND account_id = ?",
            { *refundOrder, context.accountId });
    if (db.Execute("INSERT INTO purchases (order_id, account_id, product_id, purchased_ms) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT DO NOTHING",
            { orderId, context.accountId, productId, context.nowMs })
        == 0) {
        // The game takes a refusal of its own paid order as one whose grant may not have reached its saved data.
        if (db.QueryInt("SELECT account_id FROM purchases WHERE order_id = ?", { orderId }) != context.accountId)
            throw CallFailure(Codes::Forbidden, "order paid by another account");
        throw CallFailure(Codes::Conflict, "order already paid");
    }
    GrantMembership(context, *product);
    auto user = UserDataOf(context, context.accountId);
    return Json { { "orderId", orderId }, { "productId", productId },
        { "userDataObject",
            { { "vip_expired_date", user["vip_expired_date"] }, { "vvip_expired_date", user["vvip_expired_date"] },
                { "enable_speed_play", user["enable_speed_play"] }, { "skip_ads", user["skip_ads"] } } } };
}

} // namespace

void AddShopCalls(CallTable& table)
{
    table.Add("/v1/shop/purchase", CallMode::Sealed, CallAccess::Session, Purchase);
}

} // namespace Backend
