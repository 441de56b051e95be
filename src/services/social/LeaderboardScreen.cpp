/*
 * Fills the leaderboard columns from the social service. Creation builds the rows once, and reload
 * blanks them and asks for the boards; each answer goes to show, which fills its column and
 * refreshes the message line. Three counters tie this together: loading_ falls with each accepted
 * answer, generation_ tells current answers from old ones, and seenRevision_ lets onUpdate reload
 * when the service has changed and no load is running.
 */
#include "services/social/LeaderboardScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "services/social/SocialBoards.h"

#include <fmt/core.h>

engine::InstanceSlot<LeaderboardScreen> LeaderboardScreen::Instance;

namespace {
const engine::ComponentType<LeaderboardScreen> registration("LeaderboardScreen", [](auto& t) {
    t.field("status", &LeaderboardScreen::status)
        .field("retry", &LeaderboardScreen::retry)
        .field("boards", &LeaderboardScreen::boards)
        .field("rowTemplate", &LeaderboardScreen::rowTemplate)
        .field("rowCount", &LeaderboardScreen::rowCount)
        .field("rowSpacing", &LeaderboardScreen::rowSpacing)
        .field("rowColor", &LeaderboardScreen::rowColor)
        .field("ownRowColor", &LeaderboardScreen::ownRowColor)
        .field("onSignInNeeded", &LeaderboardScreen::onSignInNeeded)
        .op("reload", &LeaderboardScreen::reload)
        .op("close", &LeaderboardScreen::close);
});

// The worse of two board states decides the message: a failure beats a success.
int severity(BoardState state) {
    // The order of the numbers matters, as showStatus treats Unreadable and above as failures.
    // With one board Offline (1) and the other Unreachable (3), the message is the one for
    // Unreachable.
    switch (state) {
        case BoardState::Loaded:
            return 0;
        case BoardState::Offline:
            return 1;
        case BoardState::Unreadable:
            return 2;
        case BoardState::Unreachable:
            return 3;
    }
    return 3;
}

engine::Text* textOf(engine::SceneObject* parent, std::string_view child) {
    // A null parent, a missing child and a child without a text all give null, which the callers
    // skip, so a template may leave a text out.
    engine::SceneObject* object = parent ? parent->findChild(child) : nullptr;
    return object ? object->getComponent<engine::Text>() : nullptr;
}

void setText(const engine::Handle<engine::Text>& text, std::string value) {
    if (text && text->text != value) text->setText(std::move(value));
}

}  // namespace

std::string_view LeaderboardScreen::messageFor(BoardState state) {
    switch (state) {
        case BoardState::Loaded:
            return "";
        case BoardState::Offline:
            return "Online leaderboards are off: no score server is set. These are your own bests.";
        case BoardState::Unreachable:
            return "The score server cannot be reached. Check the connection and try again.";
        case BoardState::Unreadable:
            return "The score server's answer cannot be read. Try again later.";
    }
    return "";
}

void LeaderboardScreen::onCreate() {
    if (!Instance.claimFirst(this)) {
        // One screen at a time: a second copy closes itself.
        engine::world().destroy(&object());
        return;
    }
    // Sized once and not changed later, so the index carried by a pending answer stays valid.
    columns_.resize(boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i)
        buildColumn(i);
    setText(status, "Loading…");  // from the moment it opens, before its first frame
    if (boards.size() != SocialBoards::kBoards.size())
        engine::log::warning("The leaderboard screen has {} board columns for {} boards", boards.size(),
                             SocialBoards::kBoards.size());
}

void LeaderboardScreen::buildColumn(std::size_t index) {
    Column& column = columns_[index];
    engine::SceneObject* board = boards[index].get();
    // A missing board object leaves an empty column in place, so the later columns still match
    // their boards by index.
    if (!board) return;
    column.title = textOf(board, "Title");
    column.own = textOf(board, "Own");
    column.best = textOf(board, "Best");
    if (index < SocialBoards::kBoards.size())
        setText(column.title, std::string(SocialBoards::kBoards[index].title));
    engine::SceneObject* rows = board->findChild("Rows");
    if (!rows || rowTemplate.empty()) return;
    for (int i = 0; i < rowCount; ++i) {
        engine::SceneObject* line =
            engine::SceneLoader::instantiate(object().world(), rowTemplate.path, rows);
        // The rows made so far stay in use; show goes by the rows that exist, not by rowCount.
        if (!line) return;  // logged by the loader
        // With the default spacing of 56 the lines sit at y = 0, -56, -112 and so on.
        line->transform().setLocalPosition({0.0f, -rowSpacing * static_cast<float>(i), 0.0f});
        Row row;
        row.object = line;
        row.rank = textOf(line, "Rank");
        row.name = textOf(line, "Name");
        row.value = textOf(line, "Value");
        row.background = line->getComponent<engine::Image>();
        line->setActive(false);
        column.rows.push_back(row);
    }
}

void LeaderboardScreen::onStart() { reload(); }

void LeaderboardScreen::onUpdate() {
    // A sign-in or a report since the boards were loaded: show the new standing.
    SocialService* service = SocialService::current();
    if (service && loading_ == 0 && service->revision() != seenRevision_) reload();
}

void LeaderboardScreen::onDestroy() { Instance.release(this); }

void LeaderboardScreen::reload() {
    SocialService* service = SocialService::current();
    // Moved on before anything else, so answers still due from an earlier load no longer match. If
    // generation 3 is waiting, this makes it 4, and the late answer carrying 3 neither overwrites
    // a column nor lowers loading_.
    ++generation_;
    for (Column& column : columns_) {
        // Makes showStatus ignore the old view, so an earlier failure does not linger in the
        // message while the new load runs.
        column.loaded = false;
        for (Row& row : column.rows)
            if (row.object) row.object->setActive(false);
        setText(column.own, "");
        if (column.best) column.best->object().setActive(false);
    }
    if (retry) retry->setActive(false);
    if (!service) {
        engine::log::error("The leaderboard screen has no social service to ask");
        loading_ = 0;
        for (Column& column : columns_) {
            // Marking each column as answered and Unreachable makes showStatus give the connection
            // message and offer the retry button.
            column.view = {};
            column.view.state = BoardState::Unreachable;
            column.loaded = true;
        }
        showStatus();
        return;
    }
    // The sign-in (and the reports after it) are answered before the boards load.
    if (!service->isSignedIn()) onSignInNeeded.invoke();
    // Read after the sign-in signal, so a change its handlers make at once does not cause a second
    // load.
    seenRevision_ = service->revision();
    loading_ = static_cast<int>(columns_.size());
    showStatus();
    // The count and the generation are settled before the first request, so even an answer given
    // inside loadBoard is handled properly.
    const std::uint64_t generation = generation_;
    for (std::size_t i = 0; i < columns_.size() && i < SocialBoards::kBoards.size(); ++i) {
        // The handle turns empty when the screen is destroyed, so an answer that comes after
        // closing is dropped.
        engine::Handle<LeaderboardScreen> self(this);
        service->loadBoard(SocialBoards::kBoards[i].name, static_cast<std::size_t>(rowCount),
                           [self, i, generation](BoardView view) {
                               if (self && self->generation_ == generation) self->show(i, std::move(view));
                           });
    }
}

void LeaderboardScreen::close() { engine::world().destroy(&object()); }

void LeaderboardScreen::show(std::size_t index, BoardView view) {
    if (view.state == BoardState::Unreachable || view.state == BoardState::Unreadable)
        engine::log::info("The {} board cannot be shown: {}", view.board, view.error);
    Column& column = columns_[index];
    column.view = std::move(view);
    column.loaded = true;
    if (loading_ > 0) --loading_;
    // The revision is taken again with the last answer, so changes made while the boards loaded do
    // not start another reload.
    if (loading_ == 0)
        if (SocialService* service = SocialService::current()) seenRevision_ = service->revision();

    const bool online = column.view.state == BoardState::Loaded;
    for (std::size_t i = 0; i < column.rows.size(); ++i) {
        Row& row = column.rows[i];
        if (!row.object) continue;
        // With 10 rows and 4 entries, rows 0 to 3 are shown and 4 to 9 hidden; in any state but
        // Loaded all are hidden.
        const bool shown = online && i < column.view.top.size();
        row.object->setActive(shown);
        if (!shown) continue;
        const BoardEntry& entry = column.view.top[i];
        setText(row.rank, fmt::format("{}.", entry.rank));
        setText(row.name, entry.name);
        setText(row.value, std::to_string(entry.value));
        // Matched by id, since names may repeat. The colour is set either way because a reused row
        // may still carry the highlight of an earlier load.
        const bool own = column.view.own && column.view.own->id == entry.id;
        if (row.background) row.background->color = own ? ownRowColor : rowColor;
    }
    showOwnLine(column);
    showStatus();
}

void LeaderboardScreen::showOwnLine(Column& column) const {
    const BoardView& view = column.view;
    switch (view.state) {
        case BoardState::Offline:
            // Offline, this line is just a label and the number goes into the large text, which is
            // shown only if there is a score. The other states leave that text hidden, as reload
            // set it.
            setText(column.own, view.own ? "Your best" : "No score yet");
            if (column.best) {
                setText(column.best, view.own ? std::to_string(view.own->value) : std::string());
                column.best->object().setActive(view.own.has_value());
            }
            break;
        case BoardState::Loaded: {
            SocialService* service = SocialService::current();
            // An entry of the player's own wins; without one, the line tells a signed-in player
            // with no score from one who is signed out or has no service.
            if (view.own)
                setText(column.own, fmt::format("You ({}): #{} with {}", view.own->name, view.own->rank,
                                                view.own->value));
            else if (service && service->isSignedIn())
                setText(column.own, "You are not on this board yet");
            else
                setText(column.own, "Not signed in");
            break;
        }
        case BoardState::Unreachable:
        case BoardState::Unreadable:
            setText(column.own, "");
            break;
    }
}

void LeaderboardScreen::showStatus() {
    const bool waiting = loading_ > 0;
    BoardState worst = BoardState::Loaded;
    for (const Column& column : columns_)
        if (column.loaded && severity(column.view.state) > severity(worst)) worst = column.view.state;
    // A failure is told as soon as one board reports it, but a milder state waits for the rest. If
    // the first of two answers is Offline the line still says loading; if it is Unreachable the
    // message changes at once.
    if (waiting && severity(worst) < severity(BoardState::Unreadable)) {
        setText(status, "Loading…");
    } else {
        setText(status, std::string(messageFor(worst)));
    }
    // Offline is not a failure, so it offers no retry; after a failure the button waits until no
    // answer is due.
    const bool failed = worst == BoardState::Unreachable || worst == BoardState::Unreadable;
    if (retry) retry->setActive(failed && !waiting);
}
