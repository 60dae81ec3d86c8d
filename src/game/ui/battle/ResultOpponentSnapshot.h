#pragma once

#include <cstdint>
#include <string>

namespace Morvane::Template {

/// The partner of a co-op match as it stood at the result, so that the result screen's profile cards and the AFK
/// report still know it after the simulation has stopped. Filled by the co-op result popup, cleared when a battle
/// scene starts, at the result before capturing, and when the result is left.
class ResultOpponentSnapshot final {
public:
    static bool HasValue() noexcept { return _hasValue; }
    static const std::string& Nickname() noexcept { return _nickname; }
    static int32_t Level() noexcept { return _level; }
    static bool IsVip() noexcept { return _isVip; }
    static const std::string& GamerId() noexcept { return _gamerId; }
    static int32_t ProfileIdx() noexcept { return _profileIdx; }
    static int32_t FrameIdx() noexcept { return _frameIdx; }
    static int32_t TitleIdx() noexcept { return _titleIdx; }
    static int32_t NamePrefixIdx() noexcept { return _namePrefixIdx; }
    static int32_t NameSuffixIdx() noexcept { return _nameSuffixIdx; }

    static void Capture(std::string nickname, int32_t level, bool isVip, int32_t profileIdx, int32_t frameIdx,
        int32_t titleIdx, int32_t namePrefixIdx, int32_t nameSuffixIdx, std::string gamerId)
    {
        _nickname = std::move(nickname);
        _level = level;
        _isVip = isVip;
        _profileIdx = profileIdx;
        _frameIdx = frameIdx;
        _titleIdx = titleIdx;
        _namePrefixIdx = namePrefixIdx;
        _nameSuffixIdx = nameSuffixIdx;
        _gamerId = std::move(gamerId);
        _hasValue = true;
    }
    static void Clear()
    {
        _hasValue = false;
        _nickname.clear();
        _gamerId.clear();
        _level = _profileIdx = _frameIdx = _titleIdx = _namePrefixIdx = _nameSuffixIdx = 0;
        _isVip = false;
    }

private:
    static inline bool _hasValue = false;
    static inline std::string _nickname;
    static inline int32_t _level = 0;
    static inline bool _isVip = false;
    static inline std::string _gamerId;
    static inline int32_t _profileIdx = 0;
    static inline int32_t _frameIdx = 0;
    static inline int32_t _titleIdx = 0;
    static inline int32_t _namePrefixIdx = 0;
    static inline int32_t _nameSuffixIdx = 0;
};

} // namespace Morvane::Template
