/*
 * Fills one chat line and sizes its box to the text, up to a maximum width.
 */
#include "game/ui/battle/communication/UI_ChatMessageSlotView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Morvane::Template {
REGISTER_COMPONENT(UI_ChatMessageSlotView);

void UI_ChatMessageSlotView::SetSender(const std::string& nickname)
{
    if (!_senderNameText)
        return;
    // Set both ways because slots are pooled: a reused one may have had its name line hidden.
    _senderNameText->GetNode().SetActive(!nickname.empty());
    if (!nickname.empty())
        _senderNameText->SetText(nickname);
}

void UI_ChatMessageSlotView::SetMessage(const std::string& message)
{
    if (!_messageText)
        return;
    _messageText->SetText(message);
    // Measured after the text is set. With the default sizes, text 300 wide gives 300 + 80 + 2 =
    // 382, while 900 would give 982 and is capped at 800.
    if (_boxLayoutElement)
        _boxLayoutElement->SetPreferredSize(
            0, std::min(_messageText->PreferredSizeWithin(0).x + _horizontalPadding + 2, _maxBubbleWidth));
    if (const auto rect = GetNode().GetComponent<Engine::UI::RectTransform>())
        Engine::UI::RebuildLayoutImmediate(*rect);
}

} // namespace Morvane::Template
