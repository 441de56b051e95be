#pragma once
// The two leaderboards of the social service and the identifiers that name them. A board is known
// by its own name ("stars", "kills"), which the score server uses too, and by the longer
// identifiers some callers carry; every identifier of the table names exactly one board.

#include <array>
#include <string_view>

struct SocialBoard {
    std::string_view name;                // the board's name on the score server
    std::string_view title;               // shown as the board's heading
    std::array<std::string_view, 2> ids;  // every identifier that names it, the name first
};

class SocialBoards {
public:
    static constexpr std::array<SocialBoard, 2> kBoards = {{
        {"stars", "STARS", {"stars", "limbfallstarsboard"}},
        {"kills", "BEST KILLS", {"kills", "limbfallkillsboard"}},
    }};

    /// The board an identifier names, or nullptr for an identifier of no board.
    static const SocialBoard* find(std::string_view id) {
        for (const SocialBoard& board : kBoards)
            for (std::string_view known : board.ids)
                if (known == id) return &board;
        return nullptr;
    }
};
