#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine::UI {
class TextInput;
}

namespace Morvane::Template {

class CustomButton;
class LocalizedText;
class UI_CurrencyText;

/// The friend match popup's passive parts: create a room, or type a friend's code and join.
class UI_PhotonFriendMatchPopupView final : public Engine::Component {
    FIELDS(UI_PhotonFriendMatchPopupView, _createRoomButton, _joinRoomButton, _inviteCodeInput, _createRoomCostText,
        _joinRoomCostText, _difficultyText)

public:
    Engine::Event<> OnCreateRoomClick;
    Engine::Event<> OnJoinRoomClick;

    /// The typed code without white space at either end; empty without an input field.
    std::string GetInviteCode() const;
    void ClearInviteCode();
    void ApplyCosts(int64_t cost);
    void SetDifficultyKey(const std::string& key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleCreateClick() { OnCreateRoomClick.Raise(); }
    void HandleJoinClick() { OnJoinRoomClick.Raise(); }
    static void ApplyCost(const Engine::Ref<UI_CurrencyText>& label, int64_t cost);

    Engine::Ref<CustomButton> _createRoomButton;
    Engine::Ref<CustomButton> _joinRoomButton;
    Engine::Ref<Engine::UI::TextInput> _inviteCodeInput;
    Engine::Ref<UI_CurrencyText> _createRoomCostText;
    Engine::Ref<UI_CurrencyText> _joinRoomCostText;
    Engine::Ref<LocalizedText> _difficultyText;
};

} // namespace Morvane::Template
