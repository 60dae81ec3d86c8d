#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Morvane::Template {

class IOnScreenKeyboard;
class InGameChatService;

/// Opens the device's keyboard for one chat line and hands what was typed to the chat service when the player is
/// done. A keyboard opens only when the chat may send; cancelled or left, it sends nothing.
class UI_ChatKeyboardController final : public Engine::Component {
public:
    FIELDS(UI_ChatKeyboardController)

    static constexpr int CHARACTER_LIMIT = 40;

    void Open();
    void Close();
    bool IsOpen() const { return static_cast<bool>(_keyboard); }

    /// Raised when the chat service took a line typed here.
    Engine::Event<> OnChatSent;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Engine::Ref<InGameChatService> ChatService();

    std::shared_ptr<IOnScreenKeyboard> _keyboard;
    Engine::Ref<InGameChatService> _chatService;
};

} // namespace Morvane::Template
