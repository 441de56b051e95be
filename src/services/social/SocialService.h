#pragma once
// The social service: sign-in of the local player, score reports to the leaderboards, and the
// built-in leaderboard screen. It is an engine module, so it lives as long as the running engine and
// hands every answer back on the main thread at the start of a later frame, never inside the call
// that asked. Two kinds exist (see makeSocialService): the local service, with no score server,
// and the online service, which talks to one.
//
//   if (auto* social = SocialService::current())
//       social->reportScore("stars", 37, [self = engine::Handle<Me>(this)](bool ok) {
//           if (self) self->onReported(ok);    // the asker may be gone when the answer comes
//       });

#include "engine/core/EngineModule.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One line of a leaderboard.
struct BoardEntry {
    std::int64_t rank = 0;  // 1 for the best; equal values share a rank
    std::string id;         // the player's id on the score server
    std::string name;       // the player's display name
    std::int64_t value = 0;
};

enum class BoardState {
    Loaded,       // `top` and `own` come from the score server
    Offline,      // no score server is set: only the player's own best is known
    Unreachable,  // the score server could not be reached (down, time-out, no network)
    Unreadable,   // the score server answered something the game cannot use
};

/// What the leaderboard screen shows of one board.
struct BoardView {
    std::string board;  // the board's name ("stars", "kills")
    BoardState state = BoardState::Unreachable;
    std::vector<BoardEntry> top;    // best first
    std::optional<BoardEntry> own;  // the local player's line, when they have one
    std::string error;              // why it failed, for the log
};

class SocialService : public engine::EngineModule {
public:
    using Answer = std::function<void(bool success)>;
    using BoardAnswer = std::function<void(BoardView view)>;

    /// The service of the running engine, or nullptr when none was added.
    static SocialService* current();

    /// Whether the service can be reached now (the online service asks its server's health
    /// address; the local one is always there and asks nothing).
    virtual void checkReachable(Answer done) = 0;
    /// Signs the local player in; `done(true)` once signed in.
    virtual void signIn(Answer done) = 0;
    virtual bool isSignedIn() const = 0;
    /// Reports `value` to the board an identifier names (SocialBoards); the board keeps the best.
    virtual void reportScore(std::string_view boardId, std::int64_t value, Answer done) = 0;
    /// The best `count` lines of a board and the local player's own line.
    virtual void loadBoard(std::string_view boardId, std::size_t count, BoardAnswer done) = 0;
    /// True when a score server is set.
    virtual bool isOnline() const = 0;

    /// Opens the built-in leaderboard screen (the template "gui/Leaderboards") over the current
    /// scene, or refreshes it when it is already open.
    void showLeaderboard();
    /// Moves on whenever a sign-in or a report succeeds, so a shown board knows to load again.
    std::uint64_t revision() const { return revision_; }

    void onFrameBegin() override;

protected:
    /// Runs `answer` at the start of the next frame.
    void answerLater(std::function<void()> answer);
    void boardsChanged() { ++revision_; }

private:
    std::vector<std::function<void()>> due_;
    std::vector<std::function<void()>> running_;  // the answers of this frame, while they run
    std::uint64_t revision_ = 0;
};

/// The service for the configured score server address: the local service when it is empty, the
/// online one for a usable http(s) address. A bad address is logged and gives the local service.
std::unique_ptr<SocialService> makeSocialService(std::string_view scoresUrl);
