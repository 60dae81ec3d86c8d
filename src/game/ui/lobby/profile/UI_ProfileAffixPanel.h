#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EProfileType.h"
#include "game/ui/lobby/profile/ProfileDisplayIndexReader.h"

#include <memory>
#include <optional>

namespace Morvane::Template {

class SpecData_UserProfile;
class UI_ProfileAffixText;

/// The coloured name prefix and suffix: the local player's (`UseMine`) or another player's (`SetOther`, where none
/// means the default ones).
class UI_ProfileAffixPanel final : public Engine::Component {
    FIELDS(UI_ProfileAffixPanel, _prefixText, _suffixText)

public:
    void UseMine();
    void SetOther(int prefixIndex, int suffixIndex);
    void SetOtherRaw(int prefixIndex, int suffixIndex);
    void Clear() { SetOtherRaw(0, 0); }
    /// Draws a prefix or suffix now and lays the panel out again; false for any other type.
    bool TrySetPreview(EProfileType type, int profileIndex);

    void HandleEquippedChanged(const EProfileType& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureInit();
    int OrDefault(EProfileType type, int index) const;
    void Redraw();
    void Draw(const Engine::Ref<UI_ProfileAffixText>& text, int index);
    void RebuildLayout();

    Engine::Ref<UI_ProfileAffixText> _prefixText;
    Engine::Ref<UI_ProfileAffixText> _suffixText;
    std::optional<ProfileDisplayIndexReader> _myIndex;
    std::shared_ptr<SpecData_UserProfile> _specProfile;
    bool _initialized = false;
    bool _isMine = false;
    int _otherPrefixIndex = 0;
    int _otherSuffixIndex = 0;
};

} // namespace Morvane::Template
