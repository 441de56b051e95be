#pragma once
// The social service when no score server is set: the local profile signs in at once, and each
// board keeps the player's best in the preference store ("SocialBest_stars", "SocialBest_kills").
// It makes no request of any kind.

#include "services/social/SocialService.h"

#include <string>

class LocalSocialService : public SocialService {
public:
    /// The preference key that holds the player's best on a board ("SocialBest_" + board name).
    static std::string bestKey(std::string_view boardName);

    void checkReachable(Answer done) override;
    void signIn(Answer done) override;
    bool isSignedIn() const override { return signedIn_; }
    void reportScore(std::string_view boardId, std::int64_t value, Answer done) override;
    void loadBoard(std::string_view boardId, std::size_t count, BoardAnswer done) override;
    bool isOnline() const override { return false; }

private:
    bool signedIn_ = false;
};
