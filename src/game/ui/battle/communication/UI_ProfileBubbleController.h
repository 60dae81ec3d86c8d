#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Morvane::Template {

class CommunicationEventChannel;
class SpecData_Emoticon;
class UI_ProfileBubbleView;

/// Shows in its bubble the chat lines and emoticons of the player whose profile it sits on. In PvP it shows its
/// lane's; elsewhere the own bubble shows this device's and the partner's bubble everybody else's.
class UI_ProfileBubbleController final : public Engine::Component {
public:
    FIELDS(UI_ProfileBubbleController, _view, _isOpponent)

    static constexpr int32_t LANE_NONE = -1;

    void SetLane(int32_t lane) { _lane = lane; }
    int32_t Lane() const noexcept { return _lane; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Targets(int32_t senderLane, bool isLocal) const;
    void HandleChatReceived(const int32_t& senderLane, const bool& isLocal, const std::string& message);
    void HandleEmoteReceived(const int32_t& senderLane, const bool& isLocal, const int32_t& emoticonId);

    Engine::Ref<UI_ProfileBubbleView> _view;
    bool _isOpponent = false;
    Engine::Ref<CommunicationEventChannel> _eventChannel;
    std::shared_ptr<SpecData_Emoticon> _specEmoticon;
    int32_t _lane = LANE_NONE;
};

} // namespace Morvane::Template
