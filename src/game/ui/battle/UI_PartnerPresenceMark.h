#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class ToastBase;
class ToastEventChannel;

/// What the partner's card shows of a partner whose game dropped out of an online co-op match: while nobody plays
/// the lane (the bot is on its way) the card is marked "away", while a bot plays it "bot", and a toast tells each
/// change, the partner's return too. It follows the partner's slot in the settled frame, so a player who rejoins sees
/// at once what became of his partner meanwhile. A bot match's partner is the bot it always was, and a duel has no
/// partner card: neither is marked.
class UI_PartnerPresenceMark final : public Engine::Component {
public:
    FIELDS(UI_PartnerPresenceMark, _mark, _awayLabel, _botLabel)

    static constexpr const char* AwayToastKey = "toast_partner_away";
    static constexpr const char* BotToastKey = "toast_partner_bot";
    static constexpr const char* BackToastKey = "toast_partner_back";

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// The partner's slot in the frame, zero-based; -1 while the own slot or the partner's player is not known.
    static int32_t PartnerSlot();
    void Show(uint8_t mode);
    /// The away notice, which gives the seconds that the bot waits for the partner.
    static std::string AwayText();
    void HandleAwayToastShown(Engine::Ref<ToastBase> toast);

    Engine::Ref<Engine::Node> _mark; // darkens the card
    Engine::Ref<Engine::Node> _awayLabel; // over it while nobody plays the lane
    Engine::Ref<Engine::Node> _botLabel; // over it while a bot plays the lane
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    uint8_t _shownMode = 0; // the slot control mode the card shows, human at first
};

} // namespace Morvane::Template
