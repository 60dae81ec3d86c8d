#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Morvane::Template {
class SpecDataManager;
}

namespace Morvane::Tools {

/// Reads every piece of content under a root folder (templates, texts, sprites, sounds, tables) the way the game
/// would and lists what is wrong with it, one "file:line: what" per problem. Runs off screen; main thread only,
/// one at a time, since it uses the engine's template library and sprite atlas.
class ContentCheck final {
public:
    explicit ContentCheck(std::filesystem::path root);

    /// Every problem found, in the order of the areas above; empty when the content is sound.
    std::vector<std::string> Run();

private:
    void CheckTexts();
    void CheckRedDots();
    void CheckTemplates();
    void CheckTemplateReferences(const std::filesystem::path& file);
    void CheckTableKeys(const std::filesystem::path& file);
    void CheckSprites();
    void CheckSpriteAtlases();
    void CheckSounds();
    void CheckTables();
    void CheckSkills(Template::SpecDataManager& store);
    void CheckEnemies(Template::SpecDataManager& store);
    void CheckPackages(Template::SpecDataManager& store);
    std::string Shown(const std::filesystem::path& file) const;
    std::string Tidy(const std::string& problem) const;
    std::string LocateTableProblem(const std::filesystem::path& folder, const std::string& problem) const;

    std::filesystem::path _root;
    std::vector<std::string> _problems;
    std::vector<std::string> _textKeys; // sorted
    std::map<std::string, std::array<std::string, 2>> _sentences; // key -> English, Korean
    std::vector<std::string> _soundKeys; // sorted
    std::vector<std::string> _redDotNames; // sorted
    struct SpriteUse {
        std::string file;
        int line = 0;
        std::string key;
    };
    std::vector<SpriteUse> _spriteUses;
};

} // namespace Morvane::Tools
