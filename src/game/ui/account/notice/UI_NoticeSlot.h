/*
 * Declares the list's slot, which shares ownership of an immutable notice with whoever receives
 * its click. The owner passes the unread state in, either as a flag or as a predicate, so the slot
 * does not need to know where read marks are kept.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace Engine {
class Node;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

class CustomButton;
struct NoticeInfo;

/// One notice in the notice list: its title and date, and a dot while unread.
class UI_NoticeSlot final : public Engine::Component {
    FIELDS(UI_NoticeSlot, _button, _titleText, _dateText, _redDotObject)

public:
    using UnreadPredicate = std::function<bool(const NoticeInfo&)>;

    // Carries the notice itself, so a listener need not look up which slot was tapped.
    Engine::Event<std::shared_ptr<const NoticeInfo>> OnClick;

    void SetData(std::shared_ptr<const NoticeInfo> info, bool isUnread);
    void RefreshUnread(const UnreadPredicate& isUnread);
    void SetUnread(bool isUnread);
    const std::shared_ptr<const NoticeInfo>& Info() const noexcept { return _info; }

    void HandleClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<CustomButton> _button;
    Engine::Ref<Engine::UI::Label> _titleText;
    Engine::Ref<Engine::UI::Label> _dateText;
    Engine::Ref<Engine::Node> _redDotObject;
    // Null until SetData; not among the reflected fields above.
    std::shared_ptr<const NoticeInfo> _info;
};

} // namespace Morvane::Template
