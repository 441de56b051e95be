#pragma once
// The social service over a score server (the program limbfall-scores, or anything that speaks its
// API), through the engine's web client:
//
//   GET  /healthz                               the reachability check
//   POST /v1/players                            signs up: {"id", "name", "token"}
//   PUT  /v1/boards/{board}/scores              {"value": N} with "Authorization: Bearer TOKEN"
//   GET  /v1/boards/{board}/top?limit=N         {"entries": [{"rank", "id", "name", "value"}, ...]}
//   GET  /v1/boards/{board}/around/{id}?span=0  the player's own line
//
// Sign-in is anonymous: the first one signs the device up and keeps the account in the data folder
// (ScoreAccount); later runs sign in from that file without asking the server. Requests run with
// time-outs and bounded replies; answers come on the main thread at the start of a later frame. A
// board is loaded only once the sign-ins and reports asked before it have been answered, so it
// shows them.

#include "engine/data/HttpClient.h"
#include "services/social/ScoreAccount.h"
#include "services/social/SocialService.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class OnlineSocialService : public SocialService {
public:
    struct Options {
        int probeTimeoutSeconds = 5;     // the reachability check
        int requestTimeoutSeconds = 10;  // every other request
    };
    /// Most lines of a board asked for at once.
    static constexpr std::size_t kMaxBoardLines = 25;

    explicit OnlineSocialService(std::string baseUrl) : OnlineSocialService(std::move(baseUrl), Options{}) {}
    OnlineSocialService(std::string baseUrl, Options options);

    /// Whether `url` can name a score server: http or https, a host, at most 512 characters, no
    /// blanks, no user name or password, no query or fragment. `why` says what is wrong.
    static bool isUsableAddress(std::string_view url, std::string& why);

    void checkReachable(Answer done) override;
    void signIn(Answer done) override;
    bool isSignedIn() const override { return account_.has_value(); }
    void reportScore(std::string_view boardId, std::int64_t value, Answer done) override;
    void loadBoard(std::string_view boardId, std::size_t count, BoardAnswer done) override;
    bool isOnline() const override { return true; }

    /// The server's address without a trailing '/'.
    const std::string& baseUrl() const { return base_; }
    /// The signed-in player's id, or "" when signed out.
    std::string playerId() const { return account_ ? account_->id : std::string(); }

    void onFrameBegin() override;

private:
    using Reply = std::function<void(engine::HttpResult)>;
    struct Call {
        engine::HttpRequestId id = 0;
        bool holdsLoads = false;  // a sign-up or a report: board loads wait for it
        Reply then;
    };

    void send(const std::string& path, int timeoutSeconds, const engine::HttpMessage& message,
              bool holdsLoads, Reply then);
    void get(const std::string& path, Reply then) {
        send(path, options_.requestTimeoutSeconds, {}, false, std::move(then));
    }
    void finishSignUp(const engine::HttpResult& reply);
    void startLoad(std::string board, std::size_t count, BoardAnswer done);
    void loadOwnLine(BoardView view, BoardAnswer done);
    bool holdsLoads() const;

    std::string base_;
    Options options_;
    std::optional<ScoreAccount> account_;
    bool signingUp_ = false;
    std::vector<Answer> signInWaiters_;  // sign-ins asked while the sign-up runs
    std::vector<Call> calls_;            // requests in flight
    std::vector<Call> finished_;         // reused each frame
    std::vector<std::function<void()>> waitingLoads_;
};
