#include "game/ui/toolkit/widget/TMPLinkClickHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TMPLinkClickHandler);

void TMPLinkClickHandler::OnCreate()
{
    _text = GetNode().GetComponent<Engine::UI::Label>();
}

// The label takes the tap and finds the link under it; this passes the link on.
void TMPLinkClickHandler::OnEnable()
{
    if (_text)
        _text->LinkClicked().Subscribe(this, &TMPLinkClickHandler::HandleLinkClicked);
}

void TMPLinkClickHandler::OnDisable()
{
    if (_text)
        _text->LinkClicked().Unsubscribe(this, &TMPLinkClickHandler::HandleLinkClicked);
}

void TMPLinkClickHandler::HandleLinkClicked(const std::string& linkId)
{
    OnLinkClicked.Raise(linkId);
}

} // namespace Morvane::Template
