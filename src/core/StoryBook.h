#pragma once
// The twelve stories, read from their tables: assets/stories/stories.json names them in their fixed
// order, assets/stories/<Key>.json holds each one's record and levels. Read once per asset folder,
// at the first question. A table that cannot be used is logged with its file and the JSON path of
// the fault, and its story has no levels (the menu marks them as coming); the others stand.

#include "core/StoryTable.h"

#include <string>
#include <string_view>
#include <vector>

class StoryBook {
public:
    /// The book of the current asset folder (read again when the folder changes).
    static const StoryBook& shared();

    /// Reads the tables under the current asset folder; every fault goes to `errors`.
    static StoryBook read(std::vector<std::string>& errors);
    /// Reads one story's table; false with `error` naming the file and the field when it cannot be
    /// used. `index` is its position in the story order.
    static bool readStory(const std::string& key, int index, StoryTable& out, std::string& error);

    /// Every story in order, those whose table failed with no levels.
    const std::vector<StoryTable>& stories() const { return stories_; }
    /// The story with this key, or nullptr.
    const StoryTable* story(std::string_view key) const;
    /// The level whose scene is `sceneName` (key + "_" + number), or nullptr.
    const StoryLevel* level(std::string_view sceneName, const StoryTable** story = nullptr) const;
    /// The records of the story selection, in order, with the keys of the stories that follow.
    std::vector<MODEINFO> records() const;
    /// Every level scene name, story by story.
    std::vector<std::string> sceneNames() const;

    /// The scene name of a level: "Classic", 3 -> "Classic_3".
    static std::string sceneName(std::string_view key, int level);

private:
    std::vector<StoryTable> stories_;
};
