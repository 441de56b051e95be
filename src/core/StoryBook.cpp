/*
 * Turns the JSON story files into checked tables and answers lookups by story key or scene name.
 * StoryBook::read() takes the keys from the story order, and readStory() reads one file for each,
 * laying the story's defaults under every level and placing things on the points of the level's
 * arena. The helpers check while they read: a bad value calls fail(), which throws out of the
 * reading callback, and the reason comes back in `error`. shared() keeps one book for the current
 * asset root, and the pointers that story() and level() return point into their book.
 */
#include "core/StoryBook.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Assets.h"
#include "engine/data/DataFile.h"
#include "engine/data/SceneLoader.h"

#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

using engine::FieldValue;
using engine::Vec2;

constexpr const char* kOrderFile = "stories/stories.json";
constexpr int kMaxLevels = 60;
constexpr int kMaxEnemies = 8;  // standing in the arena at the opening
constexpr int kMaxItems = 16;   // weapons, hazards
constexpr int kMaxSupply = 40;  // of a wave

// The caller owns the returned value. In a call such as numberIn(*member(...), ...) the temporary
// lives until the end of the full expression, which is long enough for the callee but not for a
// reference kept afterwards.
std::unique_ptr<FieldValue> member(const FieldValue& v, std::string_view name) { return v.member(name); }

/// Fails every member of `v` not in `known` (comments, "_..." members, are always allowed).
void onlyMembers(const FieldValue& v, std::initializer_list<std::string_view> known, std::string_view what) {
    for (const std::string& name : v.memberNames()) {
        if (!name.empty() && name[0] == '_') continue;
        bool ok = false;
        for (std::string_view k : known)
            ok = ok || name == k;
        // Fails on the unknown member itself rather than on `v`, so the error belongs to the value
        // the designer has to change.
        if (!ok) member(v, name)->fail(std::string(what) + " has no member \"" + name + "\"");
    }
}

/// A bound as the designer wrote it: 0.1, 40, -5.
std::string shortNumber(float value) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f gives "0.1" where std::to_string would give "0.100000". It writes no terminating zero,
    // hence the string built from two pointers.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

float numberIn(const FieldValue& v, float min, float max) {
    const float value = v.asFloat();
    // Written as "not inside" rather than "below or above" because every comparison with NaN is
    // false: this form refuses NaN, the other would let it through. Both ends are allowed.
    if (!(value >= min && value <= max))
        v.fail("expected a number from " + shortNumber(min) + " to " + shortNumber(max));
    return value;
}

int wholeIn(const FieldValue& v, int min, int max) {
    const int value = v.asInt();
    if (value < min || value > max)
        v.fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

/// A template of `folder` named by a string value, which must exist.
std::string templateName(const FieldValue& v, std::string_view folder, std::string_view what) {
    const std::string name = v.asString();
    const std::string path = std::string(folder) + "/" + name;
    // The order matters: templateExists() is asked only about a path that is not empty and has
    // passed the relative-path check.
    if (name.empty() || !engine::Assets::isSafeRelativePath(path) ||
        !engine::SceneLoader::templateExists(path))
        v.fail("unknown " + std::string(what) + " \"" + name + "\" (there is no templates/" + path +
               ".json)");
    return name;
}

// ---- Arenas ---------------------------------------------------------------------------------------

/// The named points of an arena template: the children of its "Spawns" object.
struct ArenaLayout {
    std::vector<std::pair<std::string, Vec2>> points;  // in the template's order
    // The first point of that name wins. The pointer leads into `points`, so it holds only while
    // the vector is left unchanged.
    const Vec2* find(std::string_view name) const {
        for (const auto& [n, p] : points)
            if (n == name) return &p;
        return nullptr;
    }
};

// An object without a position counts as standing at the origin of its parent; the third
// coordinate is dropped.
Vec2 positionOf(const FieldValue& object) {
    if (!object.has("position")) return {};
    const engine::Vec3 p = object.member("position")->asVec3();
    return {p.x, p.y};
}

bool readArena(const std::string& name, ArenaLayout& out, std::string& error) {
    return engine::DataFile::read(
        "templates/arenas/" + name + ".json",
        [&](const FieldValue& root) {
            const Vec2 origin = positionOf(root);
            if (root.has("children")) {
                const auto children = member(root, "children");
                for (std::size_t i = 0; i < children->size(); ++i) {
                    const auto child = children->element(i);
                    if (!child->has("name") || member(*child, "name")->asString() != "Spawns") continue;
                    // Positions add up from the root through "Spawns" to the point: a root at (0,
                    // 1), "Spawns" at (2, 0) and a point at (3, -4) give (5, -3). Rotation and
                    // scale play no part in this sum.
                    const Vec2 base = origin + positionOf(*child);
                    if (!child->has("children")) break;
                    const auto points = member(*child, "children");
                    for (std::size_t k = 0; k < points->size(); ++k) {
                        const auto point = points->element(k);
                        out.points.emplace_back(member(*point, "name")->asString(),
                                                base + positionOf(*point));
                    }
                }
            }
            // Checked after the loop, so it also catches a template without children or without
            // "Spawns". readLevel() relies on it when it dereferences the "Player" point without a
            // test.
            if (!out.find("Player")) root.fail("an arena has a child \"Spawns\" with a point \"Player\"");
        },
        error);
}

// ---- Level fields ---------------------------------------------------------------------------------

EnemyTuning readTuning(const FieldValue& v) {
    // A member that is not written leaves its field as a new EnemyTuning has it, and overlaid()
    // then keeps the value of the layer below.
    EnemyTuning t;
    if (v.has("moveSpeed")) t.moveSpeed = numberIn(*member(v, "moveSpeed"), 0.1f, 40.0f);
    if (v.has("rangeAttack")) t.rangeAttack = numberIn(*member(v, "rangeAttack"), 0.0f, 30.0f);
    if (v.has("power")) t.power = numberIn(*member(v, "power"), 0.0f, 5000.0f);
    if (v.has("health")) t.health = wholeIn(*member(v, "health"), 1, 1000);
    return t;
}

/// A list of places (["E0", [4, -9]]) rather than one place ("E0" or [x, y]).
bool isPlaceList(const FieldValue& at) { return at.isArray() && at.size() > 0 && !at.element(0)->isNumber(); }

/// Where something stands: a point of the arena by name, or [x, y].
class Placer {
public:
    Placer(const ArenaLayout& arena, std::string arenaName)
        : arena_(arena), arenaName_(std::move(arenaName)) {}

    Vec2 place(const FieldValue& at) {
        if (at.isString()) {
            const std::string name = at.asString();
            const Vec2* p = arena_.find(name);
            if (!p) at.fail("the arena \"" + arenaName_ + "\" has no point \"" + name + "\"");
            // Only nextEnemyPoint() heeds this mark. Naming the same point again is accepted, and
            // a place given as [x, y] marks nothing, even if it falls on a named point.
            used_.insert(name);
            return *p;
        }
        return at.asVec2();
    }

    /// `count` places from "at" (a place, or a list of `count` places), or else the arena's next
    /// free enemy points ("E0", "E1", ...).
    std::vector<Vec2> placeMany(const FieldValue& group, int count) {
        std::vector<Vec2> out;
        if (group.has("at")) {
            const auto at = member(group, "at");
            // A single place can serve only one thing. With a count of 3, "E0" fails here rather
            // than stacking three enemies on one spot.
            if (!isPlaceList(*at)) {
                if (count != 1)
                    at->fail("expected a list of " + std::to_string(count) + " places, one for each");
                out.push_back(place(*at));
                return out;
            }
            if (static_cast<int>(at->size()) != count)
                at->fail("expected " + std::to_string(count) +
                         (count == 1 ? " place" : " places, one for each"));
            for (std::size_t i = 0; i < at->size(); ++i)
                out.push_back(place(*at->element(i)));
            return out;
        }
        for (int i = 0; i < count; ++i)
            out.push_back(nextEnemyPoint(group));
        return out;
    }

private:
    Vec2 nextEnemyPoint(const FieldValue& group) {
        // Takes points in the order of the template, not by their number, and any name of two or
        // more characters starting with "E" qualifies. With E0, E1 and E2 in the arena and a
        // weapon placed at "E0", a group of two gets E1 and E2.
        for (const auto& [name, p] : arena_.points)
            if (name.size() > 1 && name[0] == 'E' && !used_.count(name)) {
                used_.insert(name);
                return p;
            }
        group.fail("the arena \"" + arenaName_ + "\" has no free enemy point left; say where with \"at\"");
        return {};  // not reached: fail throws
    }

    // A reference, so the layout must outlive the placer; in readLevel() it belongs to the
    // ArenaCache.
    const ArenaLayout& arena_;
    std::string arenaName_;
    std::set<std::string> used_;
};

/// The fields a level shares with the story's defaults.
struct SharedFields {
    // An empty optional means "not written", which differs from false or 0: a level can set
    // "boxer" to false over a default of true.
    std::optional<std::string> arena, background, music;
    std::optional<bool> boxer;
    std::optional<float> gravity;
    EnemyTuning enemy;
};

// Runs once on the story's defaults and then once per level on a copy of the result. It touches
// only the fields that `v` writes, and this is what lets the rest of the defaults show through.
void readShared(const FieldValue& v, SharedFields& out) {
    if (v.has("arena")) out.arena = member(v, "arena")->asString();  // checked with its layout
    if (v.has("background"))
        out.background = templateName(*member(v, "background"), "backgrounds", "background");
    if (v.has("music")) {
        const auto music = member(v, "music");
        const std::string clip = music->asString();
        // The clip, or the score the build renders it from (a build may not have rendered it yet).
        const std::size_t dot = clip.rfind('.');
        // The score is the clip's name with its last extension replaced: "fight.ogg" may be
        // missing as long as "fight.score" exists. A name without a dot has no score and must
        // exist itself.
        const std::string score = dot == std::string::npos ? std::string() : clip.substr(0, dot) + ".score";
        if (!engine::DataFile::exists(clip) && (score.empty() || !engine::DataFile::exists(score)))
            music->fail("no music clip \"" + clip + "\"");
        out.music = clip;
    }
    if (v.has("boxer")) out.boxer = member(v, "boxer")->asBool();
    if (v.has("gravity")) out.gravity = numberIn(*member(v, "gravity"), -5.0f, 5.0f);
    if (v.has("enemy")) {
        const auto enemy = member(v, "enemy");
        onlyMembers(*enemy, {"moveSpeed", "rangeAttack", "power", "health"}, "the enemy tuning");
        // Merged field by field, not replaced: a level that tunes only "power" keeps the "health"
        // of the defaults.
        out.enemy = out.enemy.overlaid(readTuning(*enemy));
    }
}

void readItems(const FieldValue& list, std::string_view folder, std::string_view what, Placer& placer,
               std::vector<LevelItem>& out) {
    if (list.size() > kMaxItems) list.fail("at most " + std::to_string(kMaxItems) + " in one level");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto entry = list.element(i);
        onlyMembers(*entry, {"kind", "at", "rotation"}, "a " + std::string(what));
        LevelItem item;
        item.kind = templateName(*member(*entry, "kind"), folder, what);
        // Uses the level's own placer, so an enemy point named here is no longer handed out to a
        // group without "at".
        item.position = placer.place(*member(*entry, "at"));
        if (entry->has("rotation")) item.rotation = numberIn(*member(*entry, "rotation"), -360.0f, 360.0f);
        out.push_back(std::move(item));
    }
}

LevelMission readMission(const FieldValue& v) {
    onlyMembers(v, {"kind", "number"}, "mission C");
    LevelMission mission;
    const auto kind = member(v, "kind");
    mission.kind = kind->asString();
    // The kind settles the range of the number: 90 is accepted as a percentage for HEALTH_LEFT but
    // refused as a time for COMPLETE_IN, which ends at 80.
    if (mission.kind == "HEALTH_LEFT")
        mission.number = numberIn(*member(v, "number"), 1.0f, 99.0f);
    else if (mission.kind == "COMPLETE_IN")
        mission.number = numberIn(*member(v, "number"), 5.0f, 80.0f);
    else
        kind->fail(
            "mission C is \"HEALTH_LEFT\" (health left above a percentage) or \"COMPLETE_IN\" (won "
            "within a number of seconds), not \"" +
            mission.kind + "\"");
    return mission;
}

// Reads each arena template once per story: readStory() passes one cache to all its levels, so
// twenty levels in the same arena parse one file.
class ArenaCache {
public:
    const ArenaLayout& get(const FieldValue& where, const std::string& name) {
        if (auto it = layouts_.find(name); it != layouts_.end()) return it->second;
        const std::string path = "arenas/" + name;
        if (name.empty() || !engine::Assets::isSafeRelativePath(path) ||
            !engine::SceneLoader::templateExists(path))
            where.fail("unknown arena \"" + name + "\" (there is no templates/" + path + ".json)");
        ArenaLayout layout;
        std::string error;
        if (!readArena(name, layout, error))
            where.fail("the arena \"" + name + "\" cannot be used: " + error);
        // Adding to a std::map does not move its other entries, so layouts returned earlier stay
        // valid. An arena that fails is never stored, since fail() throws before this point.
        return layouts_.emplace(name, std::move(layout)).first->second;
    }

private:
    std::map<std::string, ArenaLayout> layouts_;
};

// Builds one level in a fixed order: shared fields, arena, player, items, enemies, wave, mission.
// The arena must come first because every named place is looked up in it.
StoryLevel readLevel(const FieldValue& v, const SharedFields& defaults, int number, ArenaCache& arenas) {
    onlyMembers(v,
                {"arena", "background", "music", "boxer", "gravity", "enemy", "player", "enemies", "weapons",
                 "hazards", "wave", "missionC"},
                "a level");
    SharedFields fields = defaults;
    readShared(v, fields);
    StoryLevel level;
    level.number = number;
    if (!fields.arena) v.fail("a level names its \"arena\" (or the story's \"defaults\" do)");
    // An error about the arena is reported at the level's own "arena" when it has one, otherwise
    // at the level, since the name then came from the defaults.
    const auto arenaWhere = v.has("arena") ? member(v, "arena") : nullptr;
    const ArenaLayout& arena = arenas.get(arenaWhere ? *arenaWhere : v, *fields.arena);
    level.arena = *fields.arena;
    level.background = fields.background.value_or("");
    level.music = fields.music.value_or("");
    level.boxer = fields.boxer.value_or(false);
    // Stays optional, unlike the fields above, so that "not set" can be told from a gravity of 0.
    level.gravity = fields.gravity;
    // Each level gets a new placer, so points taken in one level are free again in the next.
    Placer placer(arena, level.arena);
    level.playerPosition = v.has("player") ? placer.place(*member(v, "player")) : *arena.find("Player");

    // Items are placed before the enemies so that the points they name are already marked when
    // groups without "at" pick theirs.
    if (v.has("weapons")) readItems(*member(v, "weapons"), "weapons", "weapon", placer, level.weapons);
    if (v.has("hazards")) readItems(*member(v, "hazards"), "hazards", "hazard", placer, level.hazards);

    if (!v.has("enemies")) v.fail("a level names its \"enemies\"");
    const auto groups = member(v, "enemies");
    for (std::size_t i = 0; i < groups->size(); ++i) {
        const auto group = groups->element(i);
        onlyMembers(*group, {"kind", "count", "at", "moveSpeed", "rangeAttack", "power", "health"},
                    "an enemy group");
        const std::string kind = templateName(*member(*group, "kind"), "enemies", "enemy kind");
        // Without a count: one, or one for each place of a list in "at".
        int count = 1;
        if (group->has("count"))
            count = wholeIn(*member(*group, "count"), 1, kMaxEnemies);
        else if (group->has("at") && isPlaceList(*member(*group, "at")))
            count = static_cast<int>(member(*group, "at")->size());
        // The third layer of tuning, the most specific last: with moveSpeed 3 in the defaults, 4
        // in the level and only "power" in the group, its enemies move at 4.
        const EnemyTuning tuning = fields.enemy.overlaid(readTuning(*group));
        for (const Vec2& position : placer.placeMany(*group, count))
            level.enemies.push_back({kind, position, tuning});
    }
    if (level.enemies.empty()) groups->fail("a level has at least one enemy");
    // Counts all groups together: two groups of five each pass their own check but fail here. It
    // also bounds a count taken from the length of an "at" list, which wholeIn() never sees.
    if (static_cast<int>(level.enemies.size()) > kMaxEnemies)
        groups->fail("at most " + std::to_string(kMaxEnemies) + " enemies stand in a level at its opening");

    if (v.has("wave")) {
        const auto w = member(v, "wave");
        onlyMembers(*w, {"kinds", "supply", "at", "moveSpeed", "rangeAttack", "power", "health"}, "a wave");
        LevelWave wave;
        const auto kinds = member(*w, "kinds");
        if (kinds->size() == 0) kinds->fail("a wave names at least one enemy kind");
        for (std::size_t i = 0; i < kinds->size(); ++i)
            wave.kinds.push_back(templateName(*kinds->element(i), "enemies", "enemy kind"));
        wave.supply = wholeIn(*member(*w, "supply"), 1, kMaxSupply);
        // Always a list here, even for one place: ["E0"]. Points where enemies already stand may
        // be named again.
        const auto at = member(*w, "at");
        if (!at->isArray() || at->size() == 0)
            at->fail("expected a list of the places where the wave comes in");
        for (std::size_t i = 0; i < at->size(); ++i)
            wave.spawnPoints.push_back(placer.place(*at->element(i)));
        // Starts from the tuning of the level, not from that of a group, so changes made for a
        // single group do not reach the wave.
        wave.tuning = fields.enemy.overlaid(readTuning(*w));
        level.wave = std::move(wave);
    }

    // The defaults do not accept "missionC", so it cannot be inherited from them.
    if (!v.has("missionC")) v.fail("every level names its own \"missionC\"");
    level.missionC = readMission(*member(v, "missionC"));
    return level;
}

// When an entry fails, `error` is set and the keys before it are still returned: "A", "B", "A"
// gives "A" and "B", and StoryBook::read() goes on to read those two.
std::vector<std::string> readOrder(std::string& error) {
    std::vector<std::string> keys;
    engine::DataFile::read(
        kOrderFile,
        [&](const FieldValue& root) {
            onlyMembers(root, {"stories"}, "the story order");
            const auto list = member(root, "stories");
            for (std::size_t i = 0; i < list->size(); ++i) {
                const auto key = list->element(i);
                const std::string name = key->asString();
                // The key becomes both a file name directly under stories/ and the front of a
                // scene name, where "_" separates it from the level number.
                if (name.empty() || !engine::Assets::isSafeRelativePath("stories/" + name + ".json") ||
                    name.find('/') != std::string::npos || name.find('_') != std::string::npos)
                    key->fail("a story key is a plain name without \"/\" or \"_\"");
                for (const std::string& seen : keys)
                    if (seen == name) key->fail("the story \"" + name + "\" is named twice");
                keys.push_back(name);
            }
        },
        error);
    return keys;
}

struct CachedBook {
    std::string root;
    std::unique_ptr<StoryBook> book;
};

}  // namespace

// Returns a new tuning in which the fields set in `over` win; neither operand changes. The call
// goes from general to specific, base.overlaid(detail), and swapping the two would let the
// defaults override the level.
EnemyTuning EnemyTuning::overlaid(const EnemyTuning& over) const {
    EnemyTuning t = *this;
    if (over.moveSpeed) t.moveSpeed = over.moveSpeed;
    if (over.rangeAttack) t.rangeAttack = over.rangeAttack;
    if (over.power) t.power = over.power;
    if (over.health) t.health = over.health;
    return t;
}

bool StoryBook::readStory(const std::string& key, int index, StoryTable& out, std::string& error) {
    // Filled as a local and moved to `out` only after the whole file has been accepted, so a
    // failure leaves `out` untouched.
    StoryTable table;
    table.file = "stories/" + key + ".json";
    const bool ok = engine::DataFile::read(
        table.file,
        [&](const FieldValue& root) {
            onlyMembers(root, {"MODEINFO", "defaults", "levels"}, "a story table");
            const auto info = member(root, "MODEINFO");
            onlyMembers(*info, {"nameUI", "price", "imageMode", "keyMode", "maxLevel", "indexMode"},
                        "a story record");
            // Written once: the key is the file's name, the level count the table's length and the
            // index the story's place in stories/stories.json.
            for (const char* derived : {"keyMode", "maxLevel", "indexMode"})
                if (info->has(derived))
                    member(*info, derived)
                        ->fail(
                            std::string(derived) +
                            " comes from the table (the file name, its number of levels, the story order)");
            table.info.keyMode = key;
            table.info.nameUI = member(*info, "nameUI")->asString();
            table.info.price = wholeIn(*member(*info, "price"), 0, 1000000);
            if (info->has("imageMode")) table.info.imageMode = member(*info, "imageMode")->asString();
            table.info.indexMode = index;

            SharedFields defaults;
            if (root.has("defaults")) {
                const auto d = member(root, "defaults");
                onlyMembers(*d, {"arena", "background", "music", "boxer", "gravity", "enemy"},
                            "the defaults");
                readShared(*d, defaults);
            }
            ArenaCache arenas;
            const auto levels = member(root, "levels");
            if (levels->size() == 0 || levels->size() > kMaxLevels)
                levels->fail("a story has from 1 to " + std::to_string(kMaxLevels) + " levels");
            // Levels are numbered from 1 by their place in the list, so inserting or moving one
            // changes the numbers, and with them the scene names, of the levels after it.
            for (std::size_t i = 0; i < levels->size(); ++i)
                table.levels.push_back(
                    readLevel(*levels->element(i), defaults, static_cast<int>(i) + 1, arenas));
            table.info.maxLevel = static_cast<int>(table.levels.size());
        },
        error);
    if (ok) out = std::move(table);
    return ok;
}

StoryBook StoryBook::read(std::vector<std::string>& errors) {
    StoryBook book;
    std::string error;
    const std::vector<std::string> keys = readOrder(error);
    if (!error.empty()) errors.push_back(error);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        StoryTable table;
        if (!readStory(keys[i], static_cast<int>(i), table, error)) {
            errors.push_back(error);
            // A story that cannot be read keeps its place with a table that has no levels. The
            // indexes then still match the story order, and level() finds nothing in it instead of
            // the whole book being lost.
            table = StoryTable{};
            table.file = "stories/" + keys[i] + ".json";
            table.info.keyMode = keys[i];
            table.info.nameUI = keys[i];
            table.info.indexMode = static_cast<int>(i);
        }
        book.stories_.push_back(std::move(table));
    }
    return book;
}

const StoryBook& StoryBook::shared() {
    static CachedBook cache;
    // Built on first use and again whenever the asset root has changed. A rebuild destroys the old
    // book, so references and pointers taken from it must not be kept across a change of root.
    if (!cache.book || cache.root != engine::Assets::root()) {
        std::vector<std::string> errors;
        cache.book = std::make_unique<StoryBook>(read(errors));
        cache.root = engine::Assets::root();
        for (const std::string& e : errors)
            engine::log::error("Story table cannot be used: {}", e);
    }
    return *cache.book;
}

const StoryTable* StoryBook::story(std::string_view key) const {
    for (const StoryTable& s : stories_)
        if (s.info.keyMode == key) return &s;
    return nullptr;
}

// The inverse of sceneName(): "Boxer_12" is cut at the last "_" into "Boxer" and 12, which is
// entry 11 of the levels. Any name that does not fit gives nullptr, and `storyOut` is written only
// on success.
const StoryLevel* StoryBook::level(std::string_view sceneName, const StoryTable** storyOut) const {
    const std::size_t cut = sceneName.rfind('_');
    if (cut == std::string_view::npos || cut + 1 >= sceneName.size()) return nullptr;
    const std::string_view digits = sceneName.substr(cut + 1);
    // Refusing a leading zero leaves each level one valid name, so "Boxer_01" is not "Boxer_1".
    // The limit of three digits keeps std::stoi from overflowing.
    if (digits[0] == '0' || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return nullptr;
    const StoryTable* s = story(sceneName.substr(0, cut));
    if (!s) return nullptr;
    const int number = std::stoi(std::string(digits));
    if (number < 1 || number > static_cast<int>(s->levels.size())) return nullptr;
    if (storyOut) *storyOut = s;
    return &s->levels[static_cast<std::size_t>(number - 1)];
}

std::vector<MODEINFO> StoryBook::records() const {
    std::vector<MODEINFO> out;
    for (const StoryTable& s : stories_)
        out.push_back(s.info);
    // Links each copied record to the story after it; the last one keeps the keyNext of its table.
    // Writing i + 1 < size() matters for an empty book, where size() - 1 would wrap round to a
    // huge number.
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        out[i].keyNext = out[i + 1].keyMode;
    return out;
}

// Names come in story order, then level order. A story whose file failed has no levels and adds
// none.
std::vector<std::string> StoryBook::sceneNames() const {
    std::vector<std::string> names;
    for (const StoryTable& s : stories_)
        for (const StoryLevel& level : s.levels)
            names.push_back(sceneName(s.info.keyMode, level.number));
    return names;
}

std::string StoryBook::sceneName(std::string_view key, int level) {
    return std::string(key) + "_" + std::to_string(level);
}
