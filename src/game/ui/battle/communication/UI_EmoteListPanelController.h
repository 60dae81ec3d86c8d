#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

class InGameEmoteService;
class UI_EmoteSlotView;

/// The list of emoticons to send, one slot per emoticon row in table order, built at its first opening. A picked
/// emoticon the service accepts closes the list; a refused one (cooldown) leaves it open.
class UI_EmoteListPanelController final : public Engine::Component {
public:
    FIELDS(UI_EmoteListPanelController, _panelRoot, _slotTemplate, _slotParent)

    void Toggle();
    void Close();
    bool IsOpen() const;
    const std::vector<Engine::Ref<UI_EmoteSlotView>>& Slots() const { return _slots; }

    /// Raised when the emote service took an emoticon picked here.
    Engine::Event<> OnEmoteSent;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Build();
    void HandleSlotClicked(const int32_t& emoticonId);
    Engine::Ref<InGameEmoteService> EmoteService();

    Engine::Ref<Engine::Node> _panelRoot;
    Engine::TemplateRef<UI_EmoteSlotView> _slotTemplate;
    Engine::Ref<Engine::Node> _slotParent;
    std::vector<Engine::Ref<UI_EmoteSlotView>> _slots;
    Engine::Ref<InGameEmoteService> _emoteService;
    bool _built = false;
};

} // namespace Morvane::Template
