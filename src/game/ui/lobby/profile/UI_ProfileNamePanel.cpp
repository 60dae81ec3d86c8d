/*
 * Draws a title through the title image and aligns the nickname to match. Redraw picks the index:
 * the local player's from _myIndex when _isMine is set, else the one SetOther stored. Previews and
 * redraws both end in DrawTitle, so the alignment follows what the image really shows.
 */
#include "game/ui/lobby/profile/UI_ProfileNamePanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/ui/lobby/profile/NicknameFit.h"
#include "game/ui/lobby/profile/UI_ProfileTitleImage.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ProfileNamePanel);

void UI_ProfileNamePanel::EnsureInit()
{
    if (_initialized)
        return;
    _initialized = true;
    const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    // The reader is built even without user data, with an empty model ref, so _myIndex holds a
    // value after EnsureInit and can be dereferenced.
    _myIndex.emplace(userData ? userData->UserProfileModel() : Engine::Ref<UserProfileModel> {},
        EventHub::Instance()->GetEvent<TimeEventChannel>());
}

void UI_ProfileNamePanel::OnEnable()
{
    EnsureInit();
    if (_myIndex->Model())
        _myIndex->Model()->OnEquippedChanged.Subscribe(this, &UI_ProfileNamePanel::HandleEquippedChanged);
    Redraw();
}

void UI_ProfileNamePanel::OnDisable()
{
    if (_myIndex && _myIndex->Model())
        _myIndex->Model()->OnEquippedChanged.Unsubscribe(this, &UI_ProfileNamePanel::HandleEquippedChanged);
}

void UI_ProfileNamePanel::HandleEquippedChanged(const EProfileType& type)
{
    // The panel stays subscribed in both modes, so another player's title must be kept from
    // redrawing here.
    if (_isMine && type == EProfileType::Title)
        Redraw();
}

void UI_ProfileNamePanel::UseMine()
{
    _isMine = true;
    Redraw();
}

void UI_ProfileNamePanel::SetOther(int titleIndex)
{
    _isMine = false;
    _otherTitleIndex = titleIndex;
    Redraw();
}

void UI_ProfileNamePanel::SetNickname(const std::string& nickname)
{
    if (_nicknameText)
        NicknameFitter::Show(*_nicknameText, nickname);
}

bool UI_ProfileNamePanel::TrySetPreview(EProfileType type, int profileIndex)
{
    if (type != EProfileType::Title)
        return false;
    DrawTitle(profileIndex);
    return true;
}

void UI_ProfileNamePanel::Redraw()
{
    // UseMine and SetOther may be called before the panel is first enabled, so the reader has to
    // be built here too.
    EnsureInit();
    DrawTitle(_isMine ? _myIndex->Get(EProfileType::Title) : _otherTitleIndex);
}

void UI_ProfileNamePanel::DrawTitle(int titleIndex)
{
    bool shown = false;
    if (_titleImage) {
        _titleImage->SetTitle(titleIndex);
        // Read after SetTitle, which may hide the image: index 0 leaves this false, and the name
        // goes left unless _alwaysCenter is set.
        shown = _titleImage->HasVisual();
    }
    if (_nicknameText)
        _nicknameText->SetAlignment(_alwaysCenter || shown ? Engine::TextAlign::Center : Engine::TextAlign::Left,
            Engine::TextVerticalAlign::Middle);
}

} // namespace Morvane::Template
