#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/CompletionSource.h"
#include "engine/base/Task.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The sounds of a folder of recipes (`KEY.sound`), synthesised on a worker thread on first request so that
/// start-up never waits for them, and cached by recipe content: equal recipes are made once. A broken recipe
/// logs one error naming its file and line and gives no clip. Main thread only (the synthesis itself runs on
/// workers); a library destroyed while syntheses run leaves their tasks to finish on their own.
class SoundLibrary {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    explicit SoundLibrary(std::filesystem::path folder);

    /// The keys of every recipe in the folder, sorted.
    std::vector<std::string> Keys() const;
    bool Has(std::string_view key) const;

    /// The clip of a key: at once when made before, else once synthesised; null when the recipe is broken.
    /// A key without a recipe (or that is not a plain name) gives null at once and is looked for again next time.
    Task<Clip> LoadAsync(std::string_view key);
    /// The clip of a key if it is made already; never starts anything.
    Clip Get(std::string_view key) const;
    /// Reads every recipe of the folder now, without synthesising: one "file:line: reason" per broken recipe,
    /// for the content check.
    std::vector<std::string> Check() const;

    /// A clip from recipe text that is not in the folder; `name` stands for the file in messages.
    static Task<Clip> SynthesizeAsync(std::string name, std::string text);

private:
    struct Entry {
        CompletionSource<Clip> Source;
        Clip Made;
    };

    std::filesystem::path _folder;
    std::map<std::string, std::shared_ptr<Entry>, std::less<>> _entries;
};

} // namespace Engine
