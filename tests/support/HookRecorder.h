/*
 * Each hook override hands its name to note(), which appends one string to the Journal the
 * recorder points at. Recorders can share a journal, and its order then shows how their hooks
 * interleave, with the labels telling them apart.
 */
#pragma once
// A behaviour that writes every hook it receives into a shared journal, as "label:hook".

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct Journal {
    std::vector<std::string> entries;
    void add(const std::string& e) { entries.push_back(e); }
    void clear() { entries.clear(); }
};

class HookRecorder : public engine::Behaviour {
public:
    HookRecorder() = default;
    HookRecorder(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}

    // Not owned: it must outlive the recorder, since onDestroy writes to it too.
    Journal* journal = nullptr;
    std::string label;
    std::function<void()> onUpdateDo;  // extra work done inside onUpdate
    std::function<void()> onCreateDo;

    void onCreate() override {
        note("create");
        if (onCreateDo) onCreateDo();
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        // Noted before the extra work, so entries that work causes come after this one.
        note("update");
        if (onUpdateDo) onUpdateDo();
    }
    void onLateUpdate() override { note("late"); }
    void onAppPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) {
        // Without a journal the hook goes unrecorded, but onCreateDo and onUpdateDo still run.
        if (journal) journal->add(label + ":" + hook);
    }
};

}  // namespace testing_support
