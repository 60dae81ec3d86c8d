/*
 * Builds a mailto link with a localized subject and a body of diagnostic lines, then hands it to
 * the system's URL opener. `OnClickEvent` starts the chain, `MailLink` gathers the player id and
 * device data, and `EscapeURL` makes both texts fit for a link.
 */
#include "game/core/EmailSender.h"

#include "engine/device/Url.h"
#include "engine/device/UrlOpener.h"
#include "game/backend/account/ServerInfo.h"
#include "game/backend/account/ServerMy.h"
#include "game/core/Crypto.h"
#include "game/core/PlatformUtil.h"

namespace Morvane::Template {

std::string EmailSender::GetLocalTitle()
{
    using Engine::SystemLanguage;
    switch (GetSystemLanguage()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseTraditional:
        return "錯誤回報 / 聯絡客服";
    case SystemLanguage::ChineseSimplified:
        return "错误反馈 / 联系客服";
    case SystemLanguage::Japanese:
        return "バグ報告 / お問い合わせ";
    case SystemLanguage::Korean:
        return "버그 리포트/ 기타 문의사항";
    default:
        return "Bug Report / Inquiries";
    }
}

std::string EmailSender::EscapeURL(std::string_view text)
{
    // Form encoding turns a space into '+' and a real plus into "%2B", so each '+' found below
    // stands for a space: "a b+c" becomes "a+b%2Bc", then "a%20b%2Bc".
    std::string escaped = Engine::Url::EscapeForm(text);
    std::string result;
    result.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+')
            result += "%20";
        else
            result += c;
    }
    return result;
}

Engine::SystemLanguage EmailSender::GetSystemLanguage()
{
    return Engine::DeviceInfo::Language();
}

std::string EmailSender::MailLink()
{
    std::string pid = ServerMy::Info().GamerId;
    // Before a login the live id is empty, so the stored one is used; if that is empty too, the
    // PID line stays blank.
    if (pid.empty())
        pid = Crypto::GetString("LAST_LOGIN_GAMER_ID", "");
    const std::string body = "\n\n\n________\n\nPID : " + pid + "\nVersion : " + Engine::DeviceInfo::AppVersion()
        + "\nDeviceModel : " + Engine::DeviceInfo::Model() + "\n\nDeviceOS : " + Engine::DeviceInfo::OperatingSystem()
        + "\n\n________";
    // Escaping subject and body separately keeps an '&' or a line break inside them from ending a
    // field.
    return "mailto:" + Util::PlatformUtil::Settings().supportMailAddress + "?subject=" + EscapeURL(GetLocalTitle())
        + "&body=" + EscapeURL(body);
}

void EmailSender::OnClickEvent()
{
    Engine::UrlOpener::Open(MailLink());
}

} // namespace Morvane::Template
