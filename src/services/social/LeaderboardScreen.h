#pragma once
// The built-in leaderboard screen of the social service (the template "gui/Leaderboards", opened by
// SocialService::showLeaderboard over the current scene). It shows both boards side by side: the
// best lines with rank, name and value, the player's own rank and value, "Loading…" while the
// boards come, and a clear message (with a retry button) when the score server cannot be reached.
// With no score server it shows the player's own bests and says that online boards are off.
//
// Each object of `boards` (in SocialBoards order) holds a "Title" text, a "Rows" object that the
// screen fills with `rowCount` copies of `rowTemplate` when it opens (each with "Rank", "Name" and
// "Value" texts), an "Own" text for the player's line, and a large "Best" text that shows the
// player's own best while online boards are off. Rows are made once and reused: loading again allocates none.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/social/SocialService.h"

#include <cstdint>
#include <string_view>
#include <vector>

class LeaderboardScreen : public engine::Behaviour {
public:
    static constexpr std::string_view kTemplate = "gui/Leaderboards";
    static engine::InstanceSlot<LeaderboardScreen> Instance;  // the open screen; first wins

    engine::Handle<engine::Text> status;                      // the screen's message line
    engine::Handle<engine::SceneObject> retry;                // shown when loading failed
    std::vector<engine::Handle<engine::SceneObject>> boards;  // one column per board
    engine::TemplateRef rowTemplate;                          // one line of a board
    int rowCount = 10;                                        // lines shown per board
    float rowSpacing = 56.0f;                                 // canvas units from one line to the next
    engine::Color rowColor{1.0f, 1.0f, 1.0f, 0.05f};
    engine::Color ownRowColor{0.95f, 0.69f, 0.2f, 0.35f};  // the player's own line among the best
    engine::Signal onSignInNeeded;  // raised when the screen loads while the player is signed out

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    /// Loads both boards again (the retry button; also when a sign-in or report succeeds).
    void reload();
    /// Closes the screen (the close button; Escape or a pad's B button press it through the
    /// template's own menu navigator, which also moves the focus over the screen's buttons).
    void close();

    /// True while a board asked for has not been answered.
    bool isLoading() const { return loading_ > 0; }

    /// What the message line says for a state of the boards.
    static std::string_view messageFor(BoardState state);

private:
    struct Row {
        engine::Handle<engine::SceneObject> object;
        engine::Handle<engine::Text> rank, name, value;
        engine::Handle<engine::Image> background;
    };
    struct Column {
        engine::Handle<engine::Text> title, own, best;
        std::vector<Row> rows;
        BoardView view;
        bool loaded = false;
    };

    void buildColumn(std::size_t index);
    void show(std::size_t index, BoardView view);
    void showStatus();
    void showOwnLine(Column& column) const;

    std::vector<Column> columns_;
    int loading_ = 0;                 // boards asked for and not answered yet
    std::uint64_t seenRevision_ = 0;  // the service's revision the shown boards reflect
    std::uint64_t generation_ = 0;    // moves on at each reload, so late answers of an older one are dropped
};
