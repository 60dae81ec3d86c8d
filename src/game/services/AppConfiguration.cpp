/*
 * Carries the player's stored settings from the user setting model into the localization, sound
 * and effect services, and sets the engine's time scale and frame rate. OnCreate fetches the user
 * data manager that the other steps read, so it must come before Initialize. Initialize applies
 * the immediate settings first, then awaits the first-run data and last the store's product
 * request. A language not yet chosen is filled in from the device, and a known code from the
 * backend replaces it.
 */
#include "game/services/AppConfiguration.h"

#include "engine/base/Time.h"
#include "engine/device/Application.h"
#include "engine/device/DeviceInfo.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/effects/EffectSetting.h"
#include "game/core/effects/IEffectService.h"
#include "game/core/localize/ILocalizationService.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/sound/SoundSetting.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserSettingModel.h"
#include "game/services/UserDataInitializer.h"
#include "game/store/IIAPService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/shop/SpecData_ProductIAP.h"

namespace Morvane::Template {

REGISTER_COMPONENT(AppConfiguration);

namespace {

constexpr int TargetFrameRate = 60;

} // namespace

void AppConfiguration::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
}

Engine::Task<> AppConfiguration::Initialize()
{
    ResetTimeScale();
    SetTargetFrame();
    SetSleepTimeout();
    SetDeviceLanguage();
    SetSound();
    SetEffect();
    co_await InitializeUserDataIfFirstTime();
    co_await SetupIAPProductsAsync();
}

void AppConfiguration::ResetTimeScale()
{
    Engine::Time::SetTimeScale(1);
}

void AppConfiguration::SetTargetFrame()
{
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
}

void AppConfiguration::SetSleepTimeout()
{
    // A desktop window never dims the screen by itself; there is nothing to keep awake.
}

// Judges by the language alone: None counts as no local data. SetDeviceLanguage fills in a None,
// so the answer turns true once it has run with a model.
bool AppConfiguration::HasUserLocalData() const
{
    return _userDataManager && _userDataManager->UserSettingModel()
        && _userDataManager->UserSettingModel()->Language() != ELocalization::None;
}

ELocalization AppConfiguration::GetCurrentCountry()
{
    using Engine::SystemLanguage;
    switch (Engine::DeviceInfo::Language()) {
    case SystemLanguage::Korean:
        return ELocalization::Kr;
    case SystemLanguage::Japanese:
        return ELocalization::Ja;
    // Chinese with no script named counts as Traditional; only the explicit Simplified value gives
    // Cn.
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseTraditional:
        return ELocalization::Tw;
    case SystemLanguage::ChineseSimplified:
        return ELocalization::Cn;
    case SystemLanguage::Vietnamese:
        return ELocalization::Vi;
    case SystemLanguage::Thai:
        return ELocalization::Th;
    case SystemLanguage::Indonesian:
        return ELocalization::Id;
    case SystemLanguage::German:
        return ELocalization::De;
    case SystemLanguage::French:
        return ELocalization::Fr;
    case SystemLanguage::Spanish:
        return ELocalization::Es;
    case SystemLanguage::Portuguese:
        return ELocalization::Pt;
    default:
        return ELocalization::En;
    }
}

// Changes the language on display only; keeping the choice in the model or the preferences is left
// to the callers.
void AppConfiguration::UseLanguage(ELocalization language)
{
    const Engine::Ref<ILocalizationService> localization = GlobalServiceLocator::Instance().Get<ILocalizationService>();
    if (localization && localization->Setting())
        localization->Setting()->SetLanguage(language);
}

// The stored choice wins over the device. On a German device with None stored, De is written to
// the model and shown; if the device is French at a later call, De is still used, because the
// first branch now applies.
void AppConfiguration::SetDeviceLanguage()
{
    const Engine::Ref<Template::UserSettingModel> setting
        = _userDataManager ? _userDataManager->UserSettingModel() : Engine::Ref<Template::UserSettingModel>();
    if (setting && setting->Language() != ELocalization::None) {
        UseLanguage(setting->Language());
        return;
    }
    const ELocalization language = GetCurrentCountry();
    if (setting)
        setting->SetLanguage(language);
    UseLanguage(language);
}

void AppConfiguration::ApplyServerLanguage(const std::string& serverLanguageCode)
{
    const std::optional<ELocalization> language = LoginLanguagePrefs::TryParseServerCode(serverLanguageCode);
    if (!language)
        return;
    // Saved before the comparison below, so that the preferences follow the backend even when the
    // model already agrees.
    _loginLanguagePrefs.Save(*language);
    const Engine::Ref<Template::UserSettingModel> setting
        = _userDataManager ? _userDataManager->UserSettingModel() : Engine::Ref<Template::UserSettingModel>();
    // An equal language ends here without UseLanguage, relying on SetDeviceLanguage having shown
    // the model's language already.
    if (setting && setting->Language() == *language)
        return;
    if (setting)
        setting->SetLanguage(*language);
    UseLanguage(*language);
}

// Copies the volumes once and keeps no link to the model, so a later change there is not picked up
// until the next call. Without a service, a model or a sound setting the volumes stay as they are.
void AppConfiguration::SetSound()
{
    const Engine::Ref<ISoundService> sound = GlobalServiceLocator::Instance().Get<ISoundService>();
    if (!sound || !_userDataManager || !_userDataManager->UserSettingModel())
        return;
    const Engine::Ref<SoundSetting> soundSetting = sound->GetSoundSetting();
    if (!soundSetting)
        return;
    soundSetting->SetBgmVolume(_userDataManager->UserSettingModel()->BgmSound());
    soundSetting->SetSfxVolume(_userDataManager->UserSettingModel()->SfxSound());
}

void AppConfiguration::SetEffect()
{
    const Engine::Ref<IEffectService> effects = GlobalServiceLocator::Instance().Get<IEffectService>();
    if (!effects || !_userDataManager || !_userDataManager->UserSettingModel())
        return;
    const Engine::Ref<EffectSetting> effectSetting = effects->GetEffectSetting();
    if (!effectSetting)
        return;
    effectSetting->SetEffectVisible(_userDataManager->UserSettingModel()->ShowEffect());
    effectSetting->SetDamageVisible(_userDataManager->UserSettingModel()->ShowDamageFloating());
}

Engine::Task<> AppConfiguration::InitializeUserDataIfFirstTime()
{
    const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    // This coroutine holds the initializer while awaiting it, so the object outlives its own task.
    // The table manager passed in is null when there is no spec service.
    const auto initializer = Engine::New<UserDataInitializer>(_userDataManager, specs ? specs->Manager() : nullptr);
    co_await initializer->InitializeIfFirstTime();
}

Engine::Task<> AppConfiguration::SetupIAPProductsAsync()
{
    const Engine::Ref<IIAPService> store = GlobalServiceLocator::Instance().Get<IIAPService>();
    if (!store)
        co_return;
    // A missing table leaves this list empty, and the store is then not asked. Rows without a
    // product id are skipped: three rows, one with an empty id, give two requests.
    std::vector<IAPProductRequest> requests;
    if (const Engine::Ref<ISpecDataService> specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        if (const auto products = specs->GetSpecData<SpecData_ProductIAP>())
            for (const ProductIAPData& row : products->datas)
                if (!row.ProductId.empty())
                    requests.push_back({ row.ProductId, EStoreProductType::Consumable });
    if (!requests.empty())
        co_await store->FetchProductsAsync(std::move(requests));
}

} // namespace Morvane::Template
