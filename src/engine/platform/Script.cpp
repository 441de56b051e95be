/*
 * Turns a text of steps, one per line, into a checked list and plays it against a running engine,
 * stopping at the first step that fails. Parsing splits each line with tokenize, looks the command
 * up in kCommands and vets the values in checkArguments; runStep relies on that and parses numbers
 * again without testing the result. Steps act through the game's own routes: platform events,
 * pointer taps, whole frames and the component registry. A record-audio step outlasts its turn, so
 * run holds one MixRecording and asks after each step whether it is complete.
 */
#include "engine/platform/Script.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/PrintableText.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>

namespace engine {

namespace {

// The shape of one command. Argument counts leave out the command word itself.
struct StepForm {
    const char* name;
    int minArgs;
    int maxArgs;
    bool restOfLine;  // the last argument may be the rest of the line
};

// A new command needs an entry here, a branch in runStep and, where its values can be judged
// early, one in checkArguments. With an entry but no branch it parses and then fails as an unknown
// step when run.
constexpr StepForm kCommands[] = {
    {"tap", 1, 1, true},          {"axis", 2, 2, false},         {"wait", 1, 1, false},
    {"frames", 1, 1, false},      {"screenshot", 1, 1, true},    {"expect-scene", 1, 1, true},
    {"expect-shown", 1, 1, true}, {"expect-text", 2, 2, true},   {"expect-pref", 2, 2, true},
    {"dump-prefs", 0, 0, false},  {"tap-op", 1, 2, true},        {"expect-hidden", 1, 1, true},
    {"key", 1, 1, true},          {"record-audio", 2, 2, false},
};

// Matches the whole name, case included. The result points into the constant table, so it stays
// valid.
const StepForm* findCommand(std::string_view name) {
    for (const auto& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Splits a line into words; a quoted word keeps its spaces. With `restOfLine`, the words after
// `restFrom` words become one argument, as written (unless it is one quoted word).
bool tokenize(std::string_view line, const StepForm* form, std::vector<std::string>& words,
              std::string& error) {
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < line.size() && isSpace(line[i]))
            ++i;
    };
    skipSpaces();
    while (i < line.size()) {
        // The rest of the line as the last argument of a command that takes it.
        if (form && form->restOfLine && static_cast<int>(words.size()) == form->maxArgs && line[i] != '"') {
            // The word list includes the command, so its size equals maxArgs when just the last
            // argument is left. In "expect-text Hud/Coins 12 of 30" two words are read, maxArgs is
            // 2, and "12 of 30" becomes one argument without quotes.
            std::string_view rest = line.substr(i);
            while (!rest.empty() && isSpace(rest.back()))
                rest.remove_suffix(1);
            words.emplace_back(rest);
            return true;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "a quoted argument is not closed";
                return false;
            }
            if (i < line.size() && !isSpace(line[i])) {
                error = "a quoted argument must be followed by a space";
                return false;
            }
        } else {
            // A quote inside an unquoted word is an ordinary character; it opens a quoted argument
            // only at the start of a word.
            while (i < line.size() && !isSpace(line[i]))
                word += line[i++];
        }
        words.push_back(std::move(word));
        // The caller may not know the command yet. It is looked up as soon as the first word is
        // complete, so that the rest-of-line rule already applies to the words that follow.
        if (!form && words.size() == 1) form = findCommand(words[0]);
        skipSpaces();
    }
    return true;
}

// The whole text must be the number: "1.5x", " 1" and "+1" fail. The finite test is needed because
// from_chars also accepts "inf" and "nan". After a failure the output may already have been
// changed, so it must not be used.
bool parseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Takes whole decimal numbers only: "2.0" and "1e3" leave characters unread and fail, and a value
// too large for a long is reported through ec.
bool parseCount(const std::string& text, long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// The cast matters where char is signed: the bytes of UTF-8 letters would be negative there and
// count as control characters.
bool hasControlCharacters(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

// Checks the arguments of a step that can be checked before anything runs.
bool checkArguments(const Script::Step& step, std::string& error) {
    // Indexing without a size test relies on parse having compared the argument count with the
    // command's form first.
    const auto& a = step.args;
    if (step.command == "axis") {
        double v = 0;
        if (!parseNumber(a[1], v) || v < -1.0 || v > 1.0) {
            error = "the axis value must be a number from -1 to 1";
            return false;
        }
    } else if (step.command == "wait") {
        double v = 0;
        if (!parseNumber(a[0], v) || v < 0.0 || v > 3600.0) {
            error = "the wait must be a number of seconds from 0 to 3600";
            return false;
        }
    } else if (step.command == "frames") {
        long n = 0;
        if (!parseCount(a[0], n) || n < 1 || n > 1000000) {
            error = "the frame count must be a whole number from 1 to 1000000";
            return false;
        }
    } else if (step.command == "tap-op") {
        // Checks the shape only. For "Shop[2].buy" the name ends at 4, the bracket closes at 6,
        // pos becomes 7, where the dot must be, and at least one character must follow. An
        // unclosed bracket moves pos to the end and fails. Whether the type, index and operation
        // exist is settled when the step runs.
        std::size_t pos = 0;
        const std::string& t = a[0];
        while (pos < t.size() && isNameChar(t[pos]))
            ++pos;
        if (pos < t.size() && t[pos] == '[') {
            const std::size_t close = t.find(']', pos);
            pos = close == std::string::npos ? t.size() : close + 1;
        }
        if (pos == 0 || pos >= t.size() || t[pos] != '.' || pos + 1 >= t.size()) {
            error = "tap-op takes TYPE.OPERATION or TYPE[i].OPERATION";
            return false;
        }
    } else if (step.command == "key") {
        // Looked up while parsing, so a misspelt key stops the script before its first step.
        // runStep counts on the name being known.
        if (Input::keyFromName(a[0]) < 0) {
            error = "\"" + a[0] + "\" is not a key name (W, Left, Escape, F12, ...)";
            return false;
        }
    } else if (step.command == "screenshot") {
        const std::string& f = a[0];
        // Five characters is the shortest name with something before the ending. The ending is
        // compared with case, so "A.PNG" is refused.
        if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0 || hasControlCharacters(f)) {
            error = "the screenshot must be a file name ending in .png";
            return false;
        }
    } else if (step.command == "record-audio") {
        const std::string& f = a[0];
        if (f.size() < 5 || f.compare(f.size() - 4, 4, ".wav") != 0 || hasControlCharacters(f)) {
            error = "the recording must be a file name ending in .wav";
            return false;
        }
        double v = 0;
        // The limit in the message is written out by hand and has to follow any change of
        // kMaxRecordSeconds.
        if (!parseNumber(a[1], v) || v <= 0.0 || v > Script::kMaxRecordSeconds) {
            error = "the recording's length must be a number of seconds above 0, at most 300";
            return false;
        }
    }
    // An empty argument can only come from a pair of quotes. The two excepted commands need it, to
    // expect an empty text or an empty stored string.
    for (const auto& arg : a)
        if (arg.empty() && step.command != "expect-text" && step.command != "expect-pref") {
            error = "an argument is empty";
            return false;
        }
    return true;
}

// The mix a record-audio step keeps while the steps after it run; written once its time is up.
class MixRecording {
public:
    // Whether file_ holds a name is the whole running state; start sets it and finish clears it.
    bool running() const { return file_.has_value(); }
    // Still valid after finish has cleared file_, so run can blame the record-audio step for a
    // failed write rather than the step that had just ended.
    std::size_t stepIndex() const { return stepIndex_; }

    bool start(const Script::Step& step, std::size_t index, std::string& why) {
        if (running()) {
            why = "a recording is running already (to " + *file_ + ")";
            return false;
        }
        Audio* audio = Audio::current();
        double seconds = 0;
        parseNumber(step.args[1], seconds);
        // The backend is started before any field is set, so a refused start leaves this object
        // not running and a later record-audio step may try again.
        if (!audio || !audio->ownBackend().startRecording(seconds)) {
            why = audio ? "this sound backend cannot record" : "the game has no audio module";
            return false;
        }
        file_ = step.args[0];
        seconds_ = seconds;
        stepIndex_ = index;
        startedAt_ = timing().realTime();
        return true;
    }

    /// The whole length has been kept.
    bool complete() const {
        // Without an audio module this stays false. The recording then ends through the time limit
        // in finishAfterRunning, or when a step fails, and finish reports it as lost.
        return running() && Audio::current() &&
               Audio::current()->ownBackend().recordedSeconds() + 1e-3 >= seconds_;  // within a sample
    }

    /// Runs frames until the whole length is kept (or clearly never will be: a sound device that
    /// stopped), then writes the file.
    bool finishAfterRunning(Engine& engine, std::string& why) {
        // The time limit keeps a stalled sound device from holding the script forever: a 10 second
        // recording started at real time 3 is given up at 15. A requested quit ends the loop too,
        // and what was kept so far is still written.
        while (running() && !complete() && !engine.quitRequested() &&
               timing().realTime() < startedAt_ + seconds_ + 2.0)
            engine.runFrame();
        return finish(why);
    }

    /// Writes what was kept (beside the file, then renamed, so a reader never sees half a file).
    bool finish(std::string& why) {
        // Nothing to finish counts as success, which lets run call this after a failure or at the
        // end without asking first.
        if (!running()) return true;
        const std::string file = *file_;
        // Cleared before anything can fail, so one recording is finished at most once, whatever
        // the outcome.
        file_.reset();
        std::vector<float> stereo;
        int rate = 0;
        if (!Audio::current() || !Audio::current()->ownBackend().takeRecording(stereo, rate)) {
            why = "the recording to " + file + " was lost";
            return false;
        }
        // Left and right samples alternate, so half the count is the number of sample pairs: 96000
        // floats at a rate of 48000 are one second.
        const double kept = static_cast<double>(stereo.size() / 2) / rate;
        // A short recording is only warned about and still written; it does not fail the script.
        if (kept + 0.01 < seconds_)
            log::warning("The recording to {} holds {:.2f} of its {:.2f} seconds", file, kept, seconds_);
        const std::string temporary = file + ".part";
        if (!writeWavFile(temporary, stereo, rate) || std::rename(temporary.c_str(), file.c_str()) != 0) {
            std::remove(temporary.c_str());
            why = "the recording \"" + file + "\" cannot be written";
            return false;
        }
        log::info("Recorded {:.2f} seconds of the mix to {}", kept, file);
        return true;
    }

private:
    std::optional<std::string> file_;
    double seconds_ = 0.0;
    double startedAt_ = 0.0;
    std::size_t stepIndex_ = 0;
};

// A stored value as dump-prefs prints it, and whether it is a float.
std::pair<std::string, bool> shownValue(const std::string& text) {
    if (text.rfind("int ", 0) == 0) return {text.substr(4), false};
    if (text.rfind("float ", 0) == 0) return {text.substr(6), true};
    // For the stored text string "abc" (12 characters) the value starts at 8 and is 12 - 9 = 3
    // long. Nine is the length with nothing between the quotes; the size test keeps the unsigned
    // subtraction from wrapping below that.
    if (text.rfind("string \"", 0) == 0 && text.size() >= 9) return {text.substr(8, text.size() - 9), false};
    return {text, false};
}

// The value under a key as dump-prefs prints it, or nothing when the key is missing.
std::optional<std::pair<std::string, bool>> preferenceText(const PreferenceStore& prefs,
                                                           std::string_view key) {
    for (const auto& [k, text] : prefs.entries())
        if (k == key) return shownValue(text);
    return std::nullopt;
}

// ---- Paths that start at a component ("@Type[i].field[j]/child") -----------------------------------

// Reads a name at `pos` (letters, digits, '_'); empty when there is none.
std::string_view readName(std::string_view text, std::size_t& pos) {
    // Leaves pos on the first character that is not part of the name; callers decide what may
    // stand there.
    const std::size_t start = pos;
    while (pos < text.size() && isNameChar(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

// Reads "[n]" at `pos` when there is one: nothing when absent, -1 when malformed.
std::optional<long> readIndex(std::string_view text, std::size_t& pos) {
    // Callers must tell the three results apart. "[2]" gives 2 and moves pos behind the bracket;
    // "[]", "[x]" and "[-1]" give -1 and move it as well; a missing closing bracket gives -1 and
    // leaves pos where it was.
    if (pos >= text.size() || text[pos] != '[') return std::nullopt;
    const std::size_t close = text.find(']', pos);
    if (close == std::string_view::npos) return -1L;
    long n = -1;
    const char* first = text.data() + pos + 1;
    const char* last = text.data() + close;
    auto [ptr, ec] = std::from_chars(first, last, n);
    pos = close + 1;
    if (ec != std::errc() || ptr != last || n < 0) return -1L;
    return n;
}

// True when the component is of the registered type `info` or of a type registered as inheriting it.
bool isOfType(const ComponentTypeInfo* type, const ComponentTypeInfo& info) {
    // Climbs the registered bases by name. A base that is not registered comes back null and ends
    // that branch. The pointer comparison expects the registry to keep one info object per type.
    if (!type) return false;
    if (type == &info) return true;
    for (const auto& base : type->bases)
        if (isOfType(TypeRegistry::find(base), info)) return true;
    return false;
}

// The live components of a registered type, in scene (creation) order, hidden objects included.
void componentsOfType(const ComponentTypeInfo& info, std::vector<Component*>& out) {
    out.clear();
    if (!Engine::exists()) return;
    Engine::current().world().forEachComponent([&](Component& c) {
        // typeid of the reference gives the component's actual class, so derived components are
        // found under their base type. Objects being destroyed are left out, so the indices of
        // later components shift down once one is on its way out.
        if (!c.object().isDestroying() && isOfType(TypeRegistry::find(typeid(c)), info)) out.push_back(&c);
    });
}

// "Type" or "Type[i]" at `pos`: the type, and the component index when one was given.
bool readComponentName(std::string_view text, std::size_t& pos, const ComponentTypeInfo*& info,
                       std::optional<long>& index, std::string& why) {
    const std::string_view typeName = readName(text, pos);
    if (typeName.empty()) {
        why = "\"" + std::string(text) + "\" does not start with a component type";
        return false;
    }
    info = TypeRegistry::find(typeName);
    if (!info) {
        why = "there is no component type \"" + std::string(typeName) + "\"";
        return false;
    }
    // On success pos is behind the name and its index, if any. The character there is not
    // examined, so each caller must deal with the dot itself.
    index = readIndex(text, pos);
    if (index && *index < 0) {
        why = "the index after \"" + std::string(typeName) + "\" must be a whole number in brackets";
        return false;
    }
    return true;
}

// The component a path names ("Type" or "Type[i]"): the first live one, or the i-th.
Component* pickComponent(const ComponentTypeInfo& info, std::optional<long> index, std::string& why) {
    // The list is built anew for each lookup, since components may come and go between steps. No
    // index means the same as [0] here, and negative ones were refused by readComponentName.
    std::vector<Component*> found;
    componentsOfType(info, found);
    const std::size_t i = index ? static_cast<std::size_t>(*index) : 0;
    if (i >= found.size()) {
        why = found.empty() ? "there is no live " + info.name + " component"
                            : fmt::format("{}[{}] is out of range: there are {} {} components", info.name, i,
                                          found.size(), info.name);
        return nullptr;
    }
    return found[i];
}

// Works through a path such as "@Hud.rows[1]/Label": type Hud, field rows, entry 1, child Label.
// The type, the field and the form of the path are checked before a live component is looked for,
// so a misspelt path gets the same message whether or not the component exists at that moment.
SceneObject* followComponentPath(std::string_view path, std::string& why) {
    std::size_t pos = 1;  // after '@'
    const ComponentTypeInfo* info = nullptr;
    std::optional<long> componentIndex;
    if (!readComponentName(path, pos, info, componentIndex, why)) return nullptr;
    if (pos >= path.size() || path[pos] != '.') {
        why = "\"" + std::string(path) + "\" names no field (\"@" + info->name + ".field\")";
        return nullptr;
    }
    ++pos;
    const std::string_view fieldName = readName(path, pos);
    const FieldInfo* field = info->findField(fieldName);
    if (!field) {
        why = info->name + " has no field \"" + std::string(fieldName) + "\"";
        return nullptr;
    }
    if (!field->isReference()) {
        why = info->name + "." + field->name + " is not a reference to an object";
        return nullptr;
    }
    std::optional<long> entry = readIndex(path, pos);
    if (entry && *entry < 0) {
        why = "the index after \"" + field->name + "\" must be a whole number in brackets";
        return nullptr;
    }
    // A list needs an index and a single reference must not have one; neither is guessed, so a
    // path cannot silently mean the first entry.
    if (field->isList && !entry) {
        why = info->name + "." + field->name + " is a list: give an index (\"" + field->name + "[0]\")";
        return nullptr;
    }
    if (!field->isList && entry) {
        why = info->name + "." + field->name + " is not a list";
        return nullptr;
    }
    if (pos < path.size() && path[pos] != '/') {
        why = "\"" + std::string(path) + "\" has \"" + std::string(path.substr(pos)) + "\" after the field";
        return nullptr;
    }
    Component* component = pickComponent(*info, componentIndex, why);
    if (!component) return nullptr;
    const std::size_t count = field->referenceCount(*component);
    const std::size_t i = entry ? static_cast<std::size_t>(*entry) : 0;
    const std::string fieldText = field->name + (entry ? fmt::format("[{}]", i) : "");
    // An empty list fails here even for [0].
    if (i >= count) {
        why = fmt::format("{}.{} is out of range: the list holds {}", info->name, fieldText, count);
        return nullptr;
    }
    // The slot may exist and still be empty, or hold an object that is being destroyed; a script
    // treats both as nothing there.
    SceneObject* object = field->referenceAt(*component, i);
    if (!object || object->isDestroying()) {
        why = info->name + "." + fieldText + " refers to nothing";
        return nullptr;
    }
    if (pos >= path.size()) return object;
    const std::string_view rest = path.substr(pos + 1);
    // A path that ends in "/" leaves no child name. It is reported as a missing child instead of
    // meaning the object itself.
    SceneObject* child = rest.empty() ? nullptr : object->findChild(rest);
    if (!child) why = "\"" + object->name() + "\" has no child \"" + std::string(rest) + "\"";
    return child;
}

// How a binding's argument reads in a script ("BtnCoins", 3, 0.5, true).
bool argumentMatches(const OpArg& arg, std::string_view wanted) {
    // Bool, Int and String must be written just as they print: "3" matches the integer 3, "03"
    // does not. Floats are compared as numbers, so "0.5" and "0.50" both match. A binding without
    // an argument matches no wanted text, not even an empty one.
    switch (arg.kind) {
        case OpArg::Kind::None:
            return false;
        case OpArg::Kind::Bool:
            return wanted == (arg.b ? "true" : "false");
        case OpArg::Kind::Int:
            return wanted == std::to_string(arg.i);
        case OpArg::Kind::Float: {
            double v = 0;
            return parseNumber(std::string(wanted), v) && std::fabs(v - arg.f) <= 1e-6;
        }
        case OpArg::Kind::String:
            return wanted == arg.s;
    }
    return false;
}

// The first shown button whose click calls operation `op` of `component` (or of any component of
// type `info` when `component` is null), with `arg` when given.
Button* buttonBoundTo(const ComponentTypeInfo& info, const Component* component, std::string_view op,
                      const std::optional<std::string>& arg) {
    Button* found = nullptr;
    Engine::current().world().forEachComponent([&](Component& c) {
        auto* button = dynamic_cast<Button*>(&c);
        // The visit goes on after a match, so the callback drops out early to keep the first
        // button found.
        if (found || !button || !button->shown()) return;
        for (const Signal::Binding& b : button->onClick.bindings()) {
            Component* target = b.target.get();
            if (!target || !b.op || b.op->name != op) continue;
            // With a component the binding must target exactly that one. Without, a target of the
            // type or of one derived from it will do.
            if (component ? target != component : !isOfType(TypeRegistry::find(typeid(*target)), info))
                continue;
            if (arg && !argumentMatches(b.arg, *arg)) continue;
            found = button;
            return;
        }
    });
    return found;
}

// Walks up through the parents and puts each name in front, giving for example
// "Canvas/Shop/BtnBuy" for messages.
std::string describe(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

}  // namespace

std::optional<Script> Script::load(const std::string& file, std::string& error) {
    std::error_code ec;
    // The size is asked for first, so an oversized file is refused without being read into memory.
    auto size = std::filesystem::file_size(file, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) {
        error = "the script \"" + file + "\" cannot be read";
        return std::nullopt;
    }
    if (size > kMaxBytes) {
        error = "the script \"" + file + "\" is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::string text;
    if (!Assets::readText(file, text)) {
        error = "the script \"" + file + "\" cannot be read";
        return std::nullopt;
    }
    return parse(text, file, error);
}

std::optional<Script> Script::parse(std::string_view text, std::string name, std::string& error) {
    Script script;
    script.name_ = std::move(name);
    // Tested here as well as in load, because text can be handed in without going through a file.
    if (text.size() > kMaxBytes) {
        error = script.name_ + ": larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    int lineNumber = 0;
    std::size_t pos = 0;
    // Each turn sets pos one past the line end, so the loop ends after the last line with or
    // without a final newline. For "a\n" the second turn sees an empty line, which is skipped. An
    // empty text gives a script without steps, which passes when run.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Has to come before the control character test, which would otherwise refuse each line of
        // a file with Windows line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto fail = [&](const std::string& why) {
            error = script.name_ + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        if (line.size() > kMaxLineLength) return fail("the line is longer than 4096 characters");
        for (char c : line)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
                return fail("the line holds control characters");
        std::size_t first = line.find_first_not_of(" \t");
        // A "#" starts a comment only as the first visible character; later in a line it belongs
        // to an argument, as in "tap Row #2". Past this test the line has a visible character, so
        // tokenize yields at least the word that words[0] reads.
        if (first == std::string_view::npos || line[first] == '#') continue;

        std::vector<std::string> words;
        std::string why;
        if (!tokenize(line, nullptr, words, why)) return fail(why);
        const StepForm* form = findCommand(words[0]);
        if (!form) return fail("unknown step \"" + words[0] + "\"");
        // "axis Horizontal" counts 1 while its form asks for 2, so it fails with "axis takes 2
        // arguments".
        int count = static_cast<int>(words.size()) - 1;
        if (count < form->minArgs || count > form->maxArgs)
            return fail(std::string(form->name) + " takes " + std::to_string(form->minArgs) +
                        (form->maxArgs != form->minArgs ? " to " + std::to_string(form->maxArgs) : "") +
                        " argument" + (form->maxArgs == 1 ? "" : "s"));
        Step step;
        step.line = lineNumber;
        step.command = words[0];
        step.args.assign(words.begin() + 1, words.end());
        step.text = std::string(line.substr(first));
        if (!checkArguments(step, why)) return fail(why);
        script.steps_.push_back(std::move(step));
        if (end == text.size()) break;
    }
    return script;
}

SceneObject* Script::findPath(std::string_view path) {
    std::string why;
    return findPath(path, why);
}

SceneObject* Script::findPath(std::string_view path, std::string& why) {
    if (path.empty() || !Engine::exists()) {
        why = "there is no object at \"" + std::string(path) + "\"";
        return nullptr;
    }
    if (path[0] == '@') return followComponentPath(path, why);
    std::size_t slash = path.find('/');
    // Without a slash the whole path is the root name, because substr takes npos as "to the end".
    std::string_view rootName = path.substr(0, slash);
    std::vector<SceneObject*> roots;
    Engine::current().world().roots(roots);
    // The first root of that name where the rest of the path exists.
    for (SceneObject* r : roots) {
        if (!r || r->name() != rootName || r->isDestroying()) continue;
        if (slash == std::string_view::npos) return r;
        if (SceneObject* found = r->findChild(path.substr(slash + 1))) return found;
    }
    why = "there is no object at \"" + std::string(path) + "\"";
    return nullptr;
}

std::string Script::dumpPreferences(Engine& engine) {
    // One "key=value" line per entry with the type word dropped: a key coins stored as "int 5"
    // prints as coins=5.
    std::string out;
    for (const auto& [key, text] : engine.preferences().entries()) {
        // Strings are quoted and escaped, so a stored value can never pass for further lines.
        const bool isString = text.rfind("string ", 0) == 0;
        const std::string value = shownValue(text).first;
        out += printableText(key) + "=" + (isString ? printableText(value, true) : value) + "\n";
    }
    return out;
}

int Script::run(Engine& engine, std::ostream& out, std::ostream& errors) const {
    MixRecording recording;
    // The step number counts steps from 1 and the line number counts lines of the text, so they
    // differ once there are comments or blank lines. The result 1 is what run returns for a failed
    // script.
    auto fail = [&](std::size_t i, const std::string& why) {
        const Step& step = steps_[i];
        std::string message = "script " + name_ + ":" + std::to_string(step.line) + ": step " +
                              std::to_string(i + 1) + " \"" + step.text + "\" failed: " + why;
        log::error(message);
        errors << message << std::endl;
        return 1;
    };
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        std::string why;
        const bool passed =
            step.command == "record-audio" ? recording.start(step, i, why) : runStep(engine, step, out, why);
        if (!passed) {
            // The recording's own trouble is thrown away here, so that the reported reason stays
            // that of the step that failed.
            std::string ignored;
            recording.finish(ignored);  // what was heard up to the failure helps to find it
            return fail(i, why);
        }
        // Asked only between steps: a recording whose time runs out in the middle of a long wait
        // is written after that wait.
        if (recording.complete() && !recording.finish(why)) return fail(recording.stepIndex(), why);
        // A quit ends the script early without failing it. The steps left over are not run or
        // checked, and the result is still 0 unless a pending recording cannot be written.
        if (engine.quitRequested()) break;
    }
    // Steps may run out before the recording does; frames then go on until it is complete.
    if (std::string why; !recording.finishAfterRunning(engine, why)) return fail(recording.stepIndex(), why);
    return 0;
}

bool Script::tapObject(Engine& engine, SceneObject& target, const Step& step, std::string& why) const {
    if (!target.activeInHierarchy()) {
        why = fmt::format("\"{}\" is hidden", describe(target));
        return false;
    }
    auto* rect = target.getComponent<RectTransform>();
    if (!rect || !rect->canvas()) {
        why = fmt::format("\"{}\" is not a widget on a canvas", describe(target));
        return false;
    }
    // The tap lands on the widget's centre and goes through the same pointer code as a real press,
    // so something lying on top can take it.
    Widget* took = UiPointer::tap(rect->screenCenter());
    // A tap that misses only logs a warning and the step passes; an expect step has to check the
    // effect. It is normal for a child or a parent of the target to take the tap, such as a button
    // around a tapped label, so those cases log nothing.
    if (!took)
        log::warning("script {}:{}: the tap on \"{}\" reached no widget", name_, step.line, describe(target));
    else if (&took->object() != &target && !took->object().isDescendantOf(target) &&
             !target.isDescendantOf(took->object()))
        log::warning("script {}:{}: the tap on \"{}\" was taken by \"{}\"", name_, step.line,
                     describe(target), describe(took->object()));
    // Gives the game one frame to react before the next step looks at it.
    engine.runFrame();
    return true;
}

bool Script::runStep(Engine& engine, const Step& step, std::ostream& out, std::string& why) const {
    const std::string& c = step.command;
    const auto& a = step.args;
    if (c == "frames") {
        long n = 0;
        parseCount(a[0], n);
        // A quit requested by a frame ends the count early, and the step still passes.
        for (long f = 0; f < n && !engine.quitRequested(); ++f)
            engine.runFrame();
        return true;
    }
    if (c == "wait") {
        double seconds = 0;
        parseNumber(a[0], seconds);
        engine.runFor(seconds);
        return true;
    }
    if (c == "axis") {
        double v = 0;
        parseNumber(a[1], v);
        Input* input = Input::current();
        if (!input) {
            why = "the game has no input module";
            return false;
        }
        // Axis names are known to the input module alone, so a wrong one shows up here and not
        // while parsing.
        if (!input->setOverride(a[0], static_cast<float>(v))) {
            why = "there is no axis \"" + a[0] + "\"";
            return false;
        }
        return true;
    }
    if (c == "key") {
        // Through the event pump like a real key, so the window's keys (F11, F12) work too.
        SDL_Event e{};
        // The event starts zeroed, so key.repeat is 0 and the F11 and F12 handling takes it as a
        // fresh press.
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(Input::keyFromName(a[0]));
        PlatformEvents::dispatch(&e);
        // The frame between press and release lets the game see the key held down. No frame
        // follows the release within this step.
        engine.runFrame();
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        PlatformEvents::dispatch(&e);
        return true;
    }
    if (c == "tap") {
        // A widget at that path, else the shown button with that text, else whatever the path names.
        std::string pathWhy;
        SceneObject* target = findPath(a[0], pathWhy);
        // The first character can be read because empty arguments were refused while parsing. A
        // path with "@" names its object exactly, so it does not fall back to button texts.
        if (a[0][0] == '@') {
            if (!target) {
                why = pathWhy;
                return false;
            }
        } else if (!target || !target->getComponent<RectTransform>()) {
            // "tap Play" prefers a button showing "Play" over a plain object of that name. If
            // there is no such button the plain object stays the target, and tapObject explains
            // why it cannot be tapped.
            if (Button* byText = Button::findByVisibleText(a[0])) target = &byText->object();
        }
        if (!target) {
            why = "no object at \"" + a[0] + "\" and no shown button with that text";
            return false;
        }
        return tapObject(engine, *target, step, why);
    }
    if (c == "tap-op") {
        std::size_t pos = 0;
        const ComponentTypeInfo* info = nullptr;
        std::optional<long> index;
        if (!readComponentName(a[0], pos, info, index, why)) return false;
        // pos stands on the dot, which checkArguments made sure of, so the operation name starts
        // one further.
        const std::string op = a[0].substr(pos + 1);
        if (!info->findOp(op)) {
            why = info->name + " has no operation \"" + op + "\"";
            return false;
        }
        // Staying null widens the search: "Shop.buy" also finds a button bound to the second Shop,
        // while "Shop[0].buy" accepts only the first.
        const Component* component = nullptr;
        if (index && !(component = pickComponent(*info, index, why))) return false;
        std::optional<std::string> arg;
        if (a.size() > 1) arg = a[1];
        Button* button = buttonBoundTo(*info, component, op, arg);
        if (!button) {
            why = "no shown button is bound to " + a[0] + (arg ? " with \"" + *arg + "\"" : std::string());
            return false;
        }
        return tapObject(engine, button->object(), step, why);
    }
    if (c == "screenshot") {
        Display* display = Display::current();
        if (!display) {
            why = "the game has no display";
            return false;
        }
        if (!display->takeScreenshot(a[0])) {
            why = "the screenshot \"" + a[0] + "\" cannot be written";
            return false;
        }
        return true;
    }
    if (c == "expect-scene") {
        const std::string& active = engine.scenes().activeSceneName();
        if (active != a[0]) {
            why = "the active scene is \"" + active + "\"";
            return false;
        }
        return true;
    }
    if (c == "expect-shown") {
        SceneObject* o = findPath(a[0], why);
        if (!o) return false;
        if (!o->activeInHierarchy()) {
            why = fmt::format("\"{}\" is hidden", a[0]);
            return false;
        }
        return true;
    }
    if (c == "expect-hidden") {
        // A missing object fails this step as well: hidden means that it exists and is inactive.
        SceneObject* o = findPath(a[0], why);
        if (!o) return false;
        if (o->activeInHierarchy()) {
            why = fmt::format("\"{}\" is shown", a[0]);
            return false;
        }
        return true;
    }
    if (c == "expect-text") {
        SceneObject* o = findPath(a[0], why);
        if (!o) return false;
        // Its own text, else the first shown one below it (a toggle shows one of two labels), else
        // the first below it at all.
        Text* text = o->getComponent<Text>();
        if (!text && o->activeInHierarchy()) text = o->getComponentInChildren<Text>();
        if (!text) text = o->getComponentInChildren<Text>(true);
        if (!text) {
            why = fmt::format("\"{}\" has no text", a[0]);
            return false;
        }
        if (text->text != a[1]) {
            why = "the text is \"" + text->text + "\"";
            return false;
        }
        return true;
    }
    if (c == "expect-pref") {
        auto value = preferenceText(engine.preferences(), a[0]);
        if (!value) {
            why = "the key \"" + a[0] + "\" is not stored";
            return false;
        }
        bool same = value->first == a[1];
        // The second member marks a float. Other values must match as text, so an integer 5 does
        // not equal "5.0".
        if (!same && value->second) {
            // The tolerance grows with the expected value but does not shrink below 1e-6:
            // expecting 2000 allows a difference of 0.002, expecting 0.5 allows 0.000001.
            double stored = 0, expected = 0;
            same = parseNumber(value->first, stored) && parseNumber(a[1], expected) &&
                   std::fabs(stored - expected) <= 1e-6 * std::fmax(1.0, std::fabs(expected));
        }
        if (!same) {
            why = fmt::format("\"{}\" holds \"{}\"", a[0], value->first);
            return false;
        }
        return true;
    }
    if (c == "dump-prefs") {
        // Flushed at once, so the dump is out before later steps run.
        out << dumpPreferences(engine) << std::flush;
        return true;
    }
    // Parsing refuses names outside kCommands, so this is reached only by a listed command that
    // has no branch above.
    why = "unknown step";
    return false;
}

}  // namespace engine
