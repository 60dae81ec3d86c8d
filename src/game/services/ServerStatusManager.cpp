/*
 * Listens to the backend's answers and turns a blocking one into a popup over a stopped game.
 * HandleServerResponse picks the popup from the answer's code or flags, and BlockAndShowAsync
 * loads it, configures it, stops time and shows it. The version and session checks send requests
 * of their own and share the same popup loading. _isBlocking lets one block through at a time,
 * from the start of its loading, while _isBlocked waits until the popup is up. The optional update
 * popup stays outside both flags and lets the game go on once it is dismissed.
 */
#include "game/services/ServerStatusManager.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "game/backend/CavrixTransport.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerWaitingPopupScope.h"
#include "game/backend/api/CX.h"
#include "game/core/PlatformUtil.h"
#include "game/core/RLog.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/services/IdleSessionCheckScheduler.h"
#include "game/ui/account/server/UI_ServerBlockPopupController.h"
#include "game/ui/account/server/UI_VersionUpdatePopupController.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(ServerStatusManager);

namespace {

constexpr const char* LogTag = "ServerStatus";

/// A member of the answer's data object when it is there and a boolean.
std::optional<bool> OptionalBool(const Engine::JsonValue& data, std::string_view name)
{
    // An absent member and one of another type both give nullopt, so a malformed flag reads as not
    // set and cannot block the game.
    if (!data.IsObject() || !data.Contains(name))
        return std::nullopt;
    const Engine::JsonValue value = data.Member(name);
    if (!value.IsBool())
        return std::nullopt;
    return value.AsBool();
}

} // namespace

void ServerStatusManager::OnCreate()
{
    CavrixTransport::ResponseReceived.Subscribe(this, &ServerStatusManager::HandleServerResponse);
    // The scheduler asks IsBlocking through the callback, so it sees a block already while the
    // popup loads. Its loop is bound to this component's destroy token.
    _idleSessionCheckScheduler
        = Engine::New<IdleSessionCheckScheduler>(Callback<bool()>(this, &ServerStatusManager::IsBlocking));
    _idleSessionCheckScheduler->RunAsync(DestroyToken()).Forget();
}

void ServerStatusManager::OnDestroy()
{
    CavrixTransport::ResponseReceived.Unsubscribe(this, &ServerStatusManager::HandleServerResponse);
}

void ServerStatusManager::HandleServerResponse(
    const int& code, const std::string& localizeKey, const Engine::JsonValue& rawData)
{
    // Anything but an object is replaced by a default value, so the readers below need only their
    // own IsObject checks.
    const Engine::JsonValue data = rawData.IsObject() ? rawData : Engine::JsonValue();
    // The code is judged before the data's flags: an answer with code 101 shows the ban popup even
    // if its data also says maintenance.
    switch (code) {
    case CodeBanned:
        // Stored outside BlockAndShowAsync, so the identity is kept even when another block is
        // already up and the call below does nothing.
        ServerMy::Info().SetBanIdentity(data);
        BlockAndShowAsync(EPopupType::Popup_AccountBan, PopupConfiguration::Block, ReadBlockConfiguration(data))
            .Forget();
        return;
    case CodeMaintenance:
        BlockAndShowAsync(EPopupType::Popup_ServerMaintenance, PopupConfiguration::Block, ReadBlockConfiguration(data))
            .Forget();
        return;
    case CodeDuplicateLogin:
        // In the editor a second login does not stop the game; CheckSessionAsync lets the same
        // code pass there too.
        if (Util::PlatformUtil::IsEditor()) {
            _editorDuplicateLoginNotified = true;
            return;
        }
        BlockAndShowAsync(
            EPopupType::Popup_AccountSessionExpired, PopupConfiguration::Block, ReadBlockConfiguration(data))
            .Forget();
        return;
    default:
        break;
    }
    if (!data.IsObject())
        return;
    // Maintenance outranks the update: with both flags true only the maintenance popup comes.
    if (OptionalBool(data, "maintenance").value_or(false))
        BlockAndShowAsync(EPopupType::Popup_ServerMaintenance, PopupConfiguration::Block, ReadBlockConfiguration(data))
            .Forget();
    else if (OptionalBool(data, "isRequiredUpdate").value_or(false))
        BlockAndShowAsync(EPopupType::Popup_VersionUpdate, PopupConfiguration::ForcedVersion, {}).Forget();
}

ServerStatusManager::BlockConfiguration ServerStatusManager::ReadBlockConfiguration(const Engine::JsonValue& data) const
{
    BlockConfiguration block;
    block.configure = true;
    // A missing or non-string code leaves the message key empty, and the popup is still shown.
    if (data.IsObject() && data.Contains("maintenance_code") && data.Member("maintenance_code").IsString())
        block.localizeKey = data.Member("maintenance_code").AsString();
    block.languageCode = ResolveServerLanguageCode(data);
    return block;
}

std::optional<std::string> ServerStatusManager::ResolveServerLanguageCode(const Engine::JsonValue& data) const
{
    // The account's known language comes first, then the one carried in the answer. With neither,
    // the result is nullopt and BlockAndShowAsync leaves the popup's language alone.
    if (const std::string& language = ServerMy::Info().Language(); !language.empty())
        return language;
    if (data.IsObject() && data.Contains("userDataObject")) {
        const Engine::JsonValue user = data.Member("userDataObject");
        if (user.IsObject() && user.Contains("language") && user.Member("language").IsString())
            return user.Member("language").AsString();
    }
    return std::nullopt;
}

Engine::Task<> ServerStatusManager::BlockAndShowAsync(
    EPopupType type, PopupConfiguration configuration, BlockConfiguration block)
{
    // Check and set happen before the first co_await. Otherwise a second blocking answer that
    // arrives while the template loads would open a second popup.
    if (_isBlocking)
        co_return;
    _isBlocking = true;
    const Engine::Ref<PopupBase> popup = co_await InstantiatePopupAsync(type);
    if (!popup) {
        // A failed load gives the flag back, so the next blocking answer can try again. After a
        // success it is never cleared, and later blocks are dropped.
        _isBlocking = false;
        co_return;
    }
    // With None the popup keeps what its template holds; the ban raised by ShowAccountBan and the
    // failed session check use that.
    if (configuration == PopupConfiguration::Block) {
        if (const auto blockPopup = Engine::RefCast<UI_ServerBlockPopupController>(popup)) {
            if (block.languageCode)
                blockPopup->ApplyServerLanguage(*block.languageCode);
            blockPopup->SetLocalizeKey(block.localizeKey);
        }
    } else if (configuration == PopupConfiguration::ForcedVersion) {
        ConfigureForcedVersionPopup(popup);
    }
    // Time stops only once there is a popup to show, so a failed load does not leave a frozen game
    // with nothing on screen.
    Engine::Time::SetTimeScale(0);
    // The game stops here for good: the notices on screen go, and none comes after. A banner that counts game time
    // would otherwise stand frozen beside the popup, with every later one queued behind it.
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        if (const Engine::Ref<ToastEventChannel> toasts = hub->GetEvent<ToastEventChannel>())
            toasts->SetToastSuppressed(true);
    Present(*popup, type);
    // Set last, so IsBlocked is still false during loading while IsBlocking is already true.
    _isBlocked = true;
}

void ServerStatusManager::ConfigureForcedVersionPopup(const Engine::Ref<PopupBase>& popup)
{
    // Forced: no "later" button.
    if (const auto versionPopup = Engine::RefCast<UI_VersionUpdatePopupController>(popup))
        versionPopup->Configure(true, {});
}

Engine::Task<Engine::Ref<PopupBase>> ServerStatusManager::InstantiatePopupAsync(EPopupType type)
{
    EnsureCanvas();
    if (!_prefabService)
        _prefabService = GlobalServiceLocator::Instance().Get<IPrefabService>();
    // The template's path is built from the enumerator's name, as in "popups/Popup_VersionUpdate",
    // so renaming an enumerator means renaming its template as well.
    const std::string key(Engine::EnumName(type).value_or(""));
    std::shared_ptr<const Engine::Template> prefab;
    if (_prefabService)
        prefab = co_await _prefabService->LoadAsync("popups/" + key);
    if (!prefab) {
        RLog::LogError(fmt::format("The {} popup's template could not be loaded", key), LogTag);
        co_return Engine::Ref<PopupBase> {};
    }
    // Tested after the await, since the load may take several frames and the canvas could go in
    // the meantime.
    if (!_canvas)
        co_return Engine::Ref<PopupBase> {};
    const Engine::TemplateInstance instance = prefab->Instantiate(_canvas);
    Engine::Ref<PopupBase> popup = instance.root ? instance.root->GetComponent<PopupBase>() : Engine::Ref<PopupBase> {};
    if (!popup) {
        RLog::LogError(fmt::format("The {} popup has no PopupBase", key), LogTag);
        // An instance without the component could be neither shown nor hidden through PopupBase,
        // so it is removed instead of staying on the canvas.
        if (instance.root)
            instance.root->Destroy();
        co_return Engine::Ref<PopupBase> {};
    }
    instance.root->SetAsLastSibling();
    co_return popup;
}

void ServerStatusManager::Present(PopupBase& popup, EPopupType type)
{
    popup.Initialize(type);
    popup.OnShow();
}

void ServerStatusManager::HidePopup(const Engine::Ref<PopupBase>& popup)
{
    if (!popup)
        return;
    popup->OnHide();
    popup->GetNode().Destroy();
}

void ServerStatusManager::EnsureCanvas()
{
    if (_canvas)
        return;
    // The canvas is kept across scenes and may already exist under this name, for instance from an
    // earlier manager; reusing it avoids a second overlay.
    if (const Engine::Ref<Engine::Node> found = Engine::SceneManager::FindNode(CanvasObjectName)) {
        _canvas = found;
        return;
    }
    const Engine::Ref<Engine::UI::Canvas> canvas = Engine::UI::Canvas::CreateOverlay(
        CanvasObjectName, _canvasSortingOrder, { 1080, 1920 }, &Engine::SceneManager::KeepAcrossScenes());
    _canvas = canvas->NodeRef();
}

Engine::Task<> ServerStatusManager::CheckVersionAsync()
{
    CavrixResponse<CX::ServerV2ConnInfoResponse> answer;
    {
        // The inner block ends the scope's life right after the answer, before the endless wait or
        // the optional popup below.
        const ServerWaitingPopupScope waiting;
        answer = co_await CX::ServerV2::ConnInfo(DestroyToken());
    }
    // A failed check does not hold up the caller, and _isReviewVersion keeps its earlier value.
    if (!answer.isRspOK() || answer.Raw.IsNull())
        co_return;
    _isReviewVersion = answer.Data.isReviewVersion;
    if (answer.Data.isRequiredUpdate) {
        // Holds the caller here until this component is destroyed, so startup cannot pass a
        // required update. The popup is not opened here; HandleServerResponse raises it from the
        // answer's isRequiredUpdate flag.
        co_await Engine::WaitForever(DestroyToken());
        co_return;
    }
    if (answer.Data.existsOptionUpdate)
        co_await ShowOptionalVersionAsync();
}

Engine::Task<> ServerStatusManager::ShowOptionalVersionAsync()
{
    _optionalPopup = co_await InstantiatePopupAsync(EPopupType::Popup_VersionUpdate);
    if (!_optionalPopup)
        co_return;
    // Cleared before the popup can be pressed: a true left from an earlier showing would end the
    // wait below at once, and clearing after Present could lose a press.
    _isOptionalDone = false;
    if (const auto versionPopup = Engine::RefCast<UI_VersionUpdatePopupController>(_optionalPopup))
        versionPopup->Configure(false, Callback<void()>(this, &ServerStatusManager::HandleLater));
    Present(*_optionalPopup, EPopupType::Popup_VersionUpdate);
    co_await Engine::WaitUntil([this] { return _isOptionalDone; }, DestroyToken());
}

void ServerStatusManager::HandleLater()
{
    // The popup is gone before the flag is set, so whoever waits in ShowOptionalVersionAsync
    // resumes on a clear screen.
    HidePopup(_optionalPopup);
    _optionalPopup = {};
    _isOptionalDone = true;
}

Engine::Task<bool> ServerStatusManager::CheckSessionAsync()
{
    // The request is cancelled by whichever comes first, the timeout or this component's
    // destruction.
    Engine::CancellationSource timeout = Engine::CancellationSource::Linked({ DestroyToken() });
    timeout.CancelAfter(SessionCheckTimeoutSeconds, Engine::Time::Scaled());
    std::optional<CavrixResponse<CX::AccountSessionCheckResponse>> answer;
    try {
        answer = co_await CX::Account::SessionCheck(timeout.Token());
    } catch (const Engine::OperationCanceled&) {
        // Both causes throw the same exception. Destruction is passed on to the caller; a timeout
        // leaves the answer empty and ends in the toast and false.
        if (IsDestroyed())
            throw;
    }
    if (!answer) {
        ShowNetworkUnstableToast();
        co_return false;
    }
    if (answer->isRspOK())
        co_return true;
    if (answer->Code == CodeDuplicateLogin && Util::PlatformUtil::IsEditor())
        co_return true;
    if (answer->Code == CodeTransportError) {
        ShowNetworkUnstableToast();
        co_return false;
    }
    // Any other refusal is shown as maintenance. If HandleServerResponse has already begun a block
    // for this answer, such as a ban, _isBlocking makes this call return and the first popup
    // stays.
    BlockAndShowAsync(EPopupType::Popup_ServerMaintenance, PopupConfiguration::None, {}).Forget();
    co_return false;
}

void ServerStatusManager::ShowNetworkUnstableToast()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    if (!hub)
        return;
    if (const Engine::Ref<ToastEventChannel> toasts = hub->GetEvent<ToastEventChannel>())
        toasts->RequestToastOpen(EToastType::Toast_Negative, "toast_matching_failed", {});
}

void ServerStatusManager::ShowAccountBan()
{
    BlockAndShowAsync(EPopupType::Popup_AccountBan, PopupConfiguration::None, {}).Forget();
}

} // namespace Morvane::Template
