#pragma once
// Scripted runs (`limbfall --script FILE`): a plain text file of steps that drives the real game,
// for end-to-end tests and bug reports. One step a line; blank lines and lines starting with '#'
// are skipped. An argument with spaces is written in double quotes, where a backslash escapes a
// quote or a backslash; the last argument of a step may also be the rest of the line, unquoted.
//
//   tap PATH | tap TEXT       press and release on an object (a path from a root object,
//                             "Canvas/GUIStart/BtnPlay") or on the shown button whose text is TEXT;
//                             the press goes through hit-testing like a finger, then one frame runs
//   tap-op TYPE.OP [ARG]      the same on the first shown button whose click is bound to operation OP
//                             of a component of type TYPE (TYPE[i].OP: of the i-th one), with
//                             argument ARG when given; bindings made by code count too
//   axis NAME VALUE           holds an input axis at VALUE (-1..1) until set again
//   key NAME                  presses a key by its name (W, Left, Escape, F12), runs one frame,
//                             then releases it
//   wait SECONDS              runs frames for that much real time (virtual in --headless)
//   frames N                  runs N frames
//   screenshot FILE.png       writes what the screen shows now
//   record-audio FILE.wav SECONDS
//                             records the mix a player hears for the next SECONDS of real time (up
//                             to 300) while the steps after it run, and writes it as a 16-bit stereo
//                             WAV file once they have passed (a script that ends sooner runs on until
//                             then); one recording at a time
//   expect-scene NAME         the active scene is NAME
//   expect-shown PATH         the object exists and is shown
//   expect-hidden PATH        the object exists and is not shown
//   expect-text PATH TEXT     the object's text widget (or the first one below it) shows TEXT
//   expect-pref KEY VALUE     the preference store holds VALUE under KEY (floats compared as numbers)
//   dump-prefs                prints every stored key as KEY=VALUE, sorted by key, strings in double
//                             quotes with \" \\ \n \t \xNN escapes (KEY=5, KEY=1.5, KEY="Cowboy")
//
// A PATH may also start at a component instead of a root: "@Type.field" is the object that the field
// `field` of the first live component of type Type refers to (a scene object, or a component's
// object); "@Type[i].field" uses the i-th such component in scene order (from 0); a list field takes
// an index too ("@LevelManager.btnLevels[3]"); "/child/path" may follow. An unknown type or field, a
// field that is not a reference, an index out of range or an empty reference fails the step and
// says which.
//
// A failed step prints "script FILE:LINE: STEP: why" on standard error and the run ends with
// status 1; a script that cannot be read or has a bad step is refused before anything runs.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

class Script {
public:
    struct Step {
        int line = 0;
        std::string command;
        std::vector<std::string> args;
        std::string text;  // the line as written (for messages)
    };

    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr std::size_t kMaxLineLength = 4096;
    static constexpr double kMaxRecordSeconds = 300.0;

    /// Reads and checks a script file; nothing (and the reason in `error`) when it cannot be used.
    static std::optional<Script> load(const std::string& file, std::string& error);
    /// Checks a script given as text; `name` is used in messages.
    static std::optional<Script> parse(std::string_view text, std::string name, std::string& error);

    const std::vector<Step>& steps() const { return steps_; }
    const std::string& name() const { return name_; }

    /// Runs every step on the engine (its first scene loaded). Returns 0 when all steps passed, 1 at
    /// the first failed one (reported on `errors` and in the log). Output of dump-prefs goes to `out`.
    int run(Engine& engine, std::ostream& out, std::ostream& errors) const;

    /// The object at a path of names from a root object ("Canvas/GUIStart/BtnPlay") or from a
    /// component's reference field ("@LevelManager.btnLevels[3]/Stars"), shown or hidden; nullptr
    /// when there is none.
    static SceneObject* findPath(std::string_view path);
    /// The same, with the reason in `why` when there is none.
    static SceneObject* findPath(std::string_view path, std::string& why);
    /// Every preference as KEY=VALUE lines, sorted by key (what dump-prefs prints).
    static std::string dumpPreferences(Engine& engine);

private:
    // Taps the centre of a widget through hit-testing, then runs a frame; false when it cannot.
    bool tapObject(Engine& engine, SceneObject& target, const Step& step, std::string& why) const;
    // Runs one step; false with the reason in `why` when it failed.
    bool runStep(Engine& engine, const Step& step, std::ostream& out, std::string& why) const;

    std::string name_;
    std::vector<Step> steps_;
};

}  // namespace engine
