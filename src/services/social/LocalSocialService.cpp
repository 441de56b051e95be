/*
 * Keeps each board's best score in the preference store and answers every request without a
 * network. Each method does its work at once and queues only the answer through answerLater, so a
 * report made right after signIn already counts as signed in. reportScore and loadBoard meet in
 * the key that bestKey builds.
 */
#include "services/social/LocalSocialService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "services/social/SocialBoards.h"

#include <limits>

std::string LocalSocialService::bestKey(std::string_view boardName) {
    return "SocialBest_" + std::string(boardName);
}

void LocalSocialService::checkReachable(Answer done) {
    answerLater([done = std::move(done)] { done(true); });
}

void LocalSocialService::signIn(Answer done) {
    signedIn_ = true;
    boardsChanged();
    answerLater([done = std::move(done)] { done(true); });
}

void LocalSocialService::reportScore(std::string_view boardId, std::int64_t value, Answer done) {
    const SocialBoard* board = SocialBoards::find(boardId);
    bool stored = false;
    if (!board) {
        engine::log::warning("A score was reported to an unknown board \"{}\"", boardId);
    } else if (!signedIn_) {
        engine::log::info("A score for the {} board was not kept: the player is not signed in", board->name);
    } else if (value < 0 || value > std::numeric_limits<int>::max()) {
        engine::log::warning("A score of {} for the {} board is out of range and was not kept", value,
                             board->name);
    } else {
        // The store holds 32-bit numbers; every board value the game keeps fits.
        auto& prefs = engine::prefs();
        const std::string key = bestKey(board->name);
        // The default -1 stands for no stored best, so a first score of 0 still beats it and is
        // written; loadBoard tells the two apart the same way.
        const int best = prefs.getInt(key, -1);
        if (value > best) {
            prefs.setInt(key, static_cast<int>(value));
            prefs.flush();
        }
        // Answered true even when nothing was written: with a best of 40, a report of 37 leaves
        // the 40 and still succeeds.
        stored = true;
        boardsChanged();
    }
    answerLater([done = std::move(done), stored] { done(stored); });
}

void LocalSocialService::loadBoard(std::string_view boardId, std::size_t, BoardAnswer done) {
    BoardView view;
    view.state = BoardState::Offline;
    if (const SocialBoard* board = SocialBoards::find(boardId)) {
        view.board = std::string(board->name);
        const int best = engine::prefs().getInt(bestKey(board->name), -1);
        if (best >= 0) {
            // Rank, id and name keep their defaults (0 and empty), as there is no server to give
            // them.
            BoardEntry own;
            own.value = best;
            view.own = own;
        }
    } else {
        view.error = "unknown board";
    }
    answerLater([done = std::move(done), view = std::move(view)]() mutable { done(std::move(view)); });
}
