/*
 * Draws one shop product by switching panels and texts as its caller directs. The sold-out,
 * coming-soon and purchase-limit setters write some of the same nodes and remember no state, so
 * the last call decides what is seen. Unwired widgets are skipped.
 */
#include "game/ui/lobby/pvp/UI_PvPShopSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/lobby/profile/UI_ProfileImageSpawner.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvPShopSlotView);

namespace {

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown)
{
    if (node)
        node->SetActive(shown);
}

} // namespace

void UI_PvPShopSlotView::SetItem(const std::string& iconSprite, int64_t amount)
{
    // With an empty key the slot keeps whatever icon it had.
    if (_iconImage && !iconSprite.empty())
        _iconImage->SetSprite(iconSprite);
    // SetAmount is virtual, so a derived view's version also receives amounts set through here.
    SetAmount(amount);
}

void UI_PvPShopSlotView::SetAmount(int64_t amount)
{
    if (!_amountText)
        return;
    // 0 or a negative amount blanks the text as well as hiding it, so no old number is left behind
    // in a reused slot.
    _amountText->SetText(amount >= 1 ? Engine::FormatNumber(amount) : std::string());
    _amountText->GetNode().SetActive(amount > 0);
}

void UI_PvPShopSlotView::ApplyRewardType(EProfileType profileType, int itemIndex)
{
    const bool isFrame = profileType == EProfileType::Frame;
    if (_iconImage)
        _iconImage->GetNode().SetActive(!isFrame);
    if (!_frameSpawner)
        return;
    // The spawner is hidden for non-frame rewards so that a slot reused after a frame reward does
    // not show both frame and icon.
    if (isFrame)
        _frameSpawner->SetProfile(itemIndex);
    else
        _frameSpawner->Hide();
}

void UI_PvPShopSlotView::UpdateItemNameText(const std::string& key)
{
    if (_itemNameText)
        _itemNameText->SetKey(key);
}

void UI_PvPShopSlotView::UpdatePurchaseLimitText(int remaining, int limit)
{
    if (!_purchaseLimitText)
        return;
    // A limit of 0 hides the label and keeps its old text; with 2 left of 5 it reads "2/5".
    _purchaseLimitText->GetNode().SetActive(limit > 0);
    if (limit > 0)
        _purchaseLimitText->SetText(fmt::format("{}/{}", remaining, limit));
}

void UI_PvPShopSlotView::SetSoldOut(bool soldOut)
{
    SetShown(_soldOutPanel, soldOut);
    // The purchase panel is the inverse of the sold-out panel, so exactly one of the two is
    // requested to show.
    SetShown(_purchasePanel, !soldOut);
}

void UI_PvPShopSlotView::SetRedDot(bool show)
{
    SetShown(_redDotObject, show);
}

// Also resets the sold-out panel and red dot, whichever value is passed, and sets the purchase
// panel and limit label. SetSoldOut, SetRedDot and UpdatePurchaseLimitText therefore have to run
// after SetComingSoon(false) for their state to stand.
void UI_PvPShopSlotView::SetComingSoon(bool comingSoon)
{
    SetShown(_comingSoonPanel, comingSoon);
    SetShown(_purchasePanel, !comingSoon);
    if (_purchaseLimitText)
        _purchaseLimitText->GetNode().SetActive(!comingSoon);
    SetShown(_purchaseCountPanel, !comingSoon);
    SetShown(_soldOutPanel, false);
    SetShown(_redDotObject, false);
}

} // namespace Morvane::Template
