/*
 * Turns sign-ins, score reports and board loads into web requests and hands their answers back
 * from onFrameBegin. send files each started request in calls_ with its callback; a later frame
 * takes the finished ones out of that list and runs them. Sign-ups and reports are marked as
 * holding loads, and loadBoard only queues in waitingLoads_, which is started once no such request
 * is left. account_ decides the rest: reports need it, and a load fetches the player's own line
 * only when it is set.
 */
#include "services/social/OnlineSocialService.h"

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/WebAddress.h"
#include "services/social/SocialBoards.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kMaxAddressLength = 512;

// Reads a reply's entries; false when one of them is not a line a board can show.
bool readEntries(const std::string& body, std::vector<BoardEntry>& entries, std::string& error) {
    // Filled apart from the caller's vector and moved over only after every line has passed, so
    // one bad line leaves `entries` untouched. A line whose rank stays at the default 0 or whose
    // id stays empty is refused by the checks below.
    std::vector<BoardEntry> read;
    if (!engine::JsonRecord()
             .list(
                 "entries", read, OnlineSocialService::kMaxBoardLines * 2 + 1,
                 [](engine::JsonRecord& r, BoardEntry& e) {
                     r.field("rank", e.rank).field("id", e.id).field("name", e.name).field("value", e.value);
                 })
             .read(body, error))
        return false;
    for (const BoardEntry& e : read) {
        if (e.rank < 1 || e.value < 0 || !ScoreAccount::isPlayerId(e.id) ||
            !ScoreAccount::isDisplayName(e.name)) {
            error = "a line of the board is incomplete or malformed";
            return false;
        }
    }
    entries = std::move(read);
    return true;
}

// Meant for failed replies: one that failed without a network error, such as an error status,
// counts as Unreadable, not Unreachable.
BoardState stateOf(const engine::HttpResult& reply) {
    return reply.networkError ? BoardState::Unreachable : BoardState::Unreadable;
}

}  // namespace

OnlineSocialService::OnlineSocialService(std::string baseUrl, Options options)
    : base_(std::move(baseUrl)), options_(options) {
    while (!base_.empty() && base_.back() == '/')
        base_.pop_back();
}

bool OnlineSocialService::isUsableAddress(std::string_view url, std::string& why) {
    const std::size_t scheme = engine::web::schemeLength(url);
    if (scheme == 0) {
        why = "not an http:// or https:// address";
        return false;
    }
    if (url.size() > kMaxAddressLength) {
        why = "longer than 512 characters";
        return false;
    }
    if (engine::web::hasBlanksOrControls(url)) {
        why = "it holds blanks or control characters";
        return false;
    }
    const std::string_view rest = url.substr(scheme);
    const std::string_view authority = rest.substr(0, rest.find('/'));
    if (authority.empty()) {
        why = "it names no host";
        return false;
    }
    if (authority.find('@') != std::string_view::npos) {
        why = "it holds a user name or password";
        return false;
    }
    // Paths are appended to the address as text, so after a '?' or '#' they would land in the
    // query or fragment.
    if (url.find_first_of("?#") != std::string_view::npos) {
        why = "it holds a query or a fragment";
        return false;
    }
    return true;
}

void OnlineSocialService::send(const std::string& path, int timeoutSeconds,
                               const engine::HttpMessage& message, bool holdsLoads, Reply then) {
    engine::HttpClient* client = engine::HttpClient::current();
    if (!client) {
        // The failure reaches `then` outside this call, as a real one does, so callers need no
        // second error path. Nothing enters calls_ here.
        engine::HttpResult none;
        none.networkError = true;
        none.error = "no web client is running";
        answerLater([then = std::move(then), none = std::move(none)]() mutable { then(std::move(none)); });
        return;
    }
    // Every reply of the score server is small: the lookup limit (16 KiB) bounds it.
    const engine::HttpOptions options{.timeoutSeconds = timeoutSeconds, .kind = engine::HttpBodyKind::Lookup};
    calls_.push_back({client->start(base_ + path, options, message), holdsLoads, std::move(then)});
}

bool OnlineSocialService::holdsLoads() const {
    // A sign-up that found no web client waits in the base class's queue, not in calls_; the flag
    // still holds the loads back until finishSignUp has run.
    if (signingUp_) return true;
    return std::any_of(calls_.begin(), calls_.end(), [](const Call& c) { return c.holdsLoads; });
}

void OnlineSocialService::onFrameBegin() {
    if (engine::HttpClient* client = engine::HttpClient::current(); client && !calls_.empty()) {
        // Replies may start new requests, so the finished calls leave the list before any runs.
        finished_.clear();
        for (auto it = calls_.begin(); it != calls_.end();) {
            if (client->finished(it->id)) {
                finished_.push_back(std::move(*it));
                it = calls_.erase(it);
            } else {
                ++it;
            }
        }
        for (Call& call : finished_)
            call.then(client->take(call.id));
        finished_.clear();
    }
    // Runs after the replies, so what their callbacks queue with answerLater is answered in this
    // same frame. The loads come last, so a report started by either still holds them back.
    SocialService::onFrameBegin();
    if (!waitingLoads_.empty() && !holdsLoads()) {
        std::vector<std::function<void()>> loads;
        loads.swap(waitingLoads_);
        for (auto& start : loads)
            start();
    }
}

void OnlineSocialService::checkReachable(Answer done) {
    send("/healthz", options_.probeTimeoutSeconds, {}, false,
         [done = std::move(done)](engine::HttpResult reply) {
             if (reply.failed()) engine::log::info("The score server cannot be reached: {}", reply.error);
             done(!reply.failed());
         });
}

void OnlineSocialService::signIn(Answer done) {
    if (account_) {
        answerLater([done = std::move(done)] { done(true); });
        return;
    }
    // No request is made on this path, so a token the server no longer accepts only shows up when
    // a report is answered with 401.
    if (std::optional<ScoreAccount> saved = ScoreAccount::load(base_)) {
        account_ = std::move(saved);
        boardsChanged();
        answerLater([done = std::move(done)] { done(true); });
        return;
    }
    signInWaiters_.push_back(std::move(done));
    if (signingUp_) return;  // one sign-up answers every sign-in asked meanwhile
    signingUp_ = true;
    engine::HttpMessage message;
    message.method = engine::HttpMethod::Post;
    message.body = "{}";
    send("/v1/players", options_.requestTimeoutSeconds, message, true,
         [this](engine::HttpResult reply) { finishSignUp(reply); });
}

void OnlineSocialService::finishSignUp(const engine::HttpResult& reply) {
    // Cleared before the waiters run: one that signs in again after a failure must be able to
    // start a new sign-up.
    signingUp_ = false;
    bool ok = false;
    if (reply.failed()) {
        engine::log::info("Signing up with the score server failed: {}", reply.error);
    } else {
        ScoreAccount account;
        account.server = base_;
        std::string error;
        bool read = engine::JsonRecord()
                        .field("id", account.id)
                        .field("name", account.name)
                        .field("token", account.token)
                        .read(reply.body, error);
        if (!read || !account.isValid()) {
            engine::log::warning("The score server's sign-up answer cannot be used ({})",
                                 read ? "a field is missing or malformed" : error);
        } else {
            // Without the file the account lasts for this run only; the next run signs up again.
            if (!account.save()) engine::log::warning("The score account cannot be kept for later runs");
            engine::log::info("Signed up with the score server as \"{}\"", account.name);
            account_ = std::move(account);
            boardsChanged();
            ok = true;
        }
    }
    std::vector<Answer> waiters;
    // Swapped out first, as an answer may call signIn and push into signInWaiters_ while the loop
    // runs.
    waiters.swap(signInWaiters_);
    for (Answer& answer : waiters)
        answer(ok);
}

void OnlineSocialService::reportScore(std::string_view boardId, std::int64_t value, Answer done) {
    const SocialBoard* board = SocialBoards::find(boardId);
    if (!board || !account_) {
        if (!board) engine::log::warning("A score was reported to an unknown board \"{}\"", boardId);
        answerLater([done = std::move(done)] { done(false); });
        return;
    }
    engine::HttpMessage message;
    message.method = engine::HttpMethod::Put;
    message.body = fmt::format("{{\"value\": {}}}", value);
    message.headers.push_back({"Authorization", "Bearer " + account_->token});
    const std::string name(board->name);
    send("/v1/boards/" + name + "/scores", options_.requestTimeoutSeconds, message, true,
         [this, name, done = std::move(done)](engine::HttpResult reply) {
             if (!reply.failed()) {
                 boardsChanged();
                 done(true);
                 return;
             }
             if (reply.status == 401 && account_) {
                 // The server has forgotten this player (a new store, say): sign up again next time.
                 engine::log::warning(
                     "The score server does not know this player any more; the game signs up again");
                 // Both copies must go: with the file left behind, the next signIn would load the
                 // refused token again instead of signing up.
                 ScoreAccount::forget();
                 account_.reset();
             } else {
                 engine::log::info("A score for the {} board was not taken: {}", name, reply.error);
             }
             done(false);
         });
}

void OnlineSocialService::loadBoard(std::string_view boardId, std::size_t count, BoardAnswer done) {
    const SocialBoard* board = SocialBoards::find(boardId);
    if (!board) {
        BoardView view;
        view.state = BoardState::Unreadable;
        view.error = "unknown board";
        answerLater([done = std::move(done), view = std::move(view)]() mutable { done(std::move(view)); });
        return;
    }
    // A count of 0 becomes 1, and 100 becomes 25.
    count = std::clamp<std::size_t>(count, 1, kMaxBoardLines);
    waitingLoads_.push_back([this, name = std::string(board->name), count, done = std::move(done)]() mutable {
        startLoad(std::move(name), count, std::move(done));
    });
}

// Asks for the top lines first and, when they can be read and a player is signed in, passes the
// half-filled view on to loadOwnLine, which then answers instead. `done` moves along with it, so
// only one of the two calls it.
void OnlineSocialService::startLoad(std::string board, std::size_t count, BoardAnswer done) {
    get(fmt::format("/v1/boards/{}/top?limit={}", board, count),
        [this, board, done = std::move(done)](engine::HttpResult reply) mutable {
            BoardView view;
            view.board = board;
            if (reply.failed()) {
                view.state = stateOf(reply);
                view.error = reply.error;
            } else if (!readEntries(reply.body, view.top, view.error)) {
                view.state = BoardState::Unreadable;
            } else {
                view.state = BoardState::Loaded;
                if (account_) {
                    loadOwnLine(std::move(view), std::move(done));
                    return;
                }
            }
            done(std::move(view));
        });
}

// Needs account_ to be set. The id is copied into the callback because a report answered with 401
// may clear account_ before this reply arrives.
void OnlineSocialService::loadOwnLine(BoardView view, BoardAnswer done) {
    const std::string id = account_->id;
    const std::string path = fmt::format("/v1/boards/{}/around/{}?span=0", view.board, id);
    get(path, [id, view = std::move(view), done = std::move(done)](engine::HttpResult reply) mutable {
        std::vector<BoardEntry> lines;
        // Tested before failed(), so a player without a score keeps the Loaded state and merely
        // has no own line.
        if (reply.status == 404 && !reply.networkError) {
            // Not on the board yet: no own line.
        } else if (reply.failed()) {
            // The top lines stay in the view although its state now tells of a failure, so readers
            // must go by `state`, not by whether `top` is filled.
            view.state = stateOf(reply);
            view.error = reply.error;
        } else if (!readEntries(reply.body, lines, view.error)) {
            view.state = BoardState::Unreadable;
        } else {
            for (BoardEntry& line : lines)
                if (line.id == id) view.own = std::move(line);
        }
        done(std::move(view));
    });
}
