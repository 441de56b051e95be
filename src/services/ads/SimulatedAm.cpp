/*
 * Plays the AM network from the simulator: the client hands out shared advert objects, and each
 * walks one way through its stages, from a load answered by the simulator to a single show as an
 * overlay. The interstitial reports through isLoaded and the log, while the rewarded video also
 * tells its outcomes through notices. Whether the client is started is looked up at load, so an
 * advert may be created before initialize but has to be loaded after it.
 */
#include "services/ads/SimulatedAm.h"

#include "engine/core/Log.h"
#include "services/ads/AdSimulator.h"

#include <string>
#include <utility>

namespace {

constexpr std::string_view kCode = "AM";

// Where an advert object is in its one life: made, loading, loaded, failed to load, shown.
enum class Stage { New, Loading, Loaded, Failed, Used };

// What an AM advert object needs of its client.
struct Client {
    // Plain references, so the simulator and the AM client must outlive the adverts that hold
    // them.
    AdSimulator& simulator;
    const SimulatedAm& am;
    std::string unitId;

    // Why a load cannot start, or "" when it can.
    std::string refusal() const {
        if (!am.started()) return "The AM client is not started";
        if (!AmService::hasIdentifierForm(unitId, '/')) return "The advert unit is not of the AM form";
        return "";
    }
};

class SimulatedInterstitial final : public AmInterstitial,
                                    public std::enable_shared_from_this<SimulatedInterstitial> {
public:
    explicit SimulatedInterstitial(Client client) : client_(std::move(client)) {}

    void load(const AmRequest&) override {
        // One load per object: a second call, even after a failure, does nothing, so another try
        // needs a new advert.
        if (stage_ != Stage::New) return;
        if (std::string why = client_.refusal(); !why.empty()) {
            engine::log::warning("AM: the interstitial cannot load: {}", why);
            stage_ = Stage::Failed;
            return;
        }
        stage_ = Stage::Loading;
        // The weak pointer lets the owner drop the advert while it loads; the late answer then
        // finds no object and changes nothing.
        client_.simulator.load(kCode, [weak = weak_from_this()](bool filled, const std::string&) {
            if (auto self = weak.lock()) self->stage_ = filled ? Stage::Loaded : Stage::Failed;
        });
    }
    bool isLoaded() const override { return stage_ == Stage::Loaded; }
    void show() override {
        if (stage_ != Stage::Loaded) return;
        stage_ = Stage::Used;
        if (client_.simulator.showFails(kCode)) {
            engine::log::warning("AM: the interstitial could not be shown");
            return;
        }
        AdOverlay::Request request;
        request.network = std::string(kCode);
        request.kind = AdOverlay::Kind::Interstitial;
        request.closeAfter = client_.simulator.behaviour(kCode).closeafter;
        if (!client_.simulator.open(std::move(request)))
            engine::log::warning("AM: the interstitial could not be shown");
    }

private:
    Client client_;
    Stage stage_ = Stage::New;
};

class SimulatedRewardedAd final : public AmRewardedAd,
                                  public std::enable_shared_from_this<SimulatedRewardedAd> {
public:
    explicit SimulatedRewardedAd(Client client) : client_(std::move(client)) {}

    void subscribe(Notices notices) override { notices_ = std::move(notices); }

    void load(const AmRequest&) override {
        if (stage_ != Stage::New) return;
        if (std::string why = client_.refusal(); !why.empty()) {
            stage_ = Stage::Failed;
            // Told through the queue, so the handler does not run inside load and a caller that
            // subscribes just after it still hears the reason.
            notify([why](Notices& n) {
                if (n.failedToLoad) n.failedToLoad(why);
            });
            return;
        }
        stage_ = Stage::Loading;
        client_.simulator.load(kCode, [weak = weak_from_this()](bool filled, const std::string& why) {
            // Locking keeps the advert alive through the handlers even if one drops the last
            // outside reference. The stage is set before they run, so loaded may call show at
            // once.
            auto self = weak.lock();
            if (!self) return;
            self->stage_ = filled ? Stage::Loaded : Stage::Failed;
            Notices& n = self->notices_;
            if (filled && n.loaded) n.loaded();
            if (!filled && n.failedToLoad) n.failedToLoad(why);
        });
    }
    bool isLoaded() const override { return stage_ == Stage::Loaded; }

    void show() override {
        if (stage_ != Stage::Loaded) return failToShow("The rewarded video is not loaded");
        // Spent before the attempt: a show that fails uses the advert up too, and a second show is
        // told that nothing is loaded.
        stage_ = Stage::Used;
        if (client_.simulator.showFails(kCode)) return failToShow("The rewarded video could not be shown");
        const AdSimulation::Network& behaviour = client_.simulator.behaviour(kCode);
        AdOverlay::Request request;
        request.network = std::string(kCode);
        request.kind = AdOverlay::Kind::RewardedVideo;
        request.duration = behaviour.duration;
        request.closeAfter = behaviour.closeafter;
        request.outcome = behaviour.outcome;
        // The overlay does not keep the advert alive: if the owner drops it during the video,
        // neither the reward nor the closed notice is delivered.
        request.onEnd = [weak = weak_from_this()](AdOverlay::Ending ending) {
            if (auto self = weak.lock()) self->ended(ending);
        };
        if (!client_.simulator.open(std::move(request)))
            return failToShow("The rewarded video could not be shown");
        notify([](Notices& n) {
            if (n.opening) n.opening();
        });
    }

private:
    // Delivers a notice in a later frame, if this video still exists then.
    template <class Call>
    void notify(Call call) {
        // The notices are read at delivery, so handlers set by a later subscribe are the ones
        // called.
        client_.simulator.notify([weak = weak_from_this(), call] {
            if (auto self = weak.lock()) call(self->notices_);
        });
    }
    void failToShow(std::string why) {
        notify([why = std::move(why)](Notices& n) {
            if (n.failedToShow) n.failedToShow(why);
        });
    }
    void ended(AdOverlay::Ending ending) {
        if (ending == AdOverlay::Ending::Completed)
            notify([](Notices& n) {
                if (n.userEarnedReward) n.userEarnedReward();
            });
        if (ending == AdOverlay::Ending::Failed) failToShow("The rewarded video stopped playing");
        // Queued for each ending, after the reward or the failure. A show refused before the
        // overlay opened sends failedToShow without it.
        notify([](Notices& n) {
            if (n.closed) n.closed();
        });
    }

    Client client_;
    Notices notices_;
    Stage stage_ = Stage::New;
};

}  // namespace

void SimulatedAm::initialize(std::string_view appId) {
    if (!hasIdentifierForm(appId, '~')) {
        engine::log::error("AM: the application identifier is not of the network's form; AM stays off");
        return;
    }
    started_ = true;
}

std::shared_ptr<AmInterstitial> SimulatedAm::createInterstitial(std::string_view unitId) {
    // make_shared matters here: without a shared owner weak_from_this gives an empty pointer, and
    // the load's answer would be lost.
    return std::make_shared<SimulatedInterstitial>(Client{simulator_, *this, std::string(unitId)});
}

std::shared_ptr<AmRewardedAd> SimulatedAm::createRewardedAd(std::string_view unitId) {
    return std::make_shared<SimulatedRewardedAd>(Client{simulator_, *this, std::string(unitId)});
}
