/*
 * Routes the four fakes through one shared AdJournal, so the order of questions and shows across
 * networks can be read from a single list. A readiness question records the source's name and
 * answers from the `ready` set; a show records the name after "show " and takes the source out of
 * the set. Loading never makes an advert ready: that is the test's choice. Some other calls leave
 * a count, a list or a stored listener behind for the test to read or call.
 */
#pragma once
// Four advert networks whose answers a test sets, journalling every question a source asks ("is an
// advert ready?") and every show, so a test sees which sources a cascade tried, in which order, and
// which one ended it. Notices are delivered only when the test calls them.

#include "services/ads/AdServices.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

struct AdJournal {
    std::vector<std::string> lines;
    std::set<std::string>
        ready;  // the sources that have an advert: "AM", "UA popupStatic", "CB Startup", "AL", ...
    // Looks without leaving a trace, unlike ask().
    bool has(const std::string& source) const { return ready.count(source) > 0; }
    // Records the question before answering, so a source that has no advert still appears among
    // those tried.
    bool ask(const std::string& source) {
        lines.push_back(source);
        return has(source);
    }
    void show(const std::string& source) {
        lines.push_back("show " + source);
        // After this the source answers no until the test puts it back into `ready`.
        ready.erase(source);  // shown: used up
    }
};

class FakeAm final : public AmService {
public:
    explicit FakeAm(AdJournal& journal) : journal_(journal) {}

    class Interstitial final : public AmInterstitial {
    public:
        explicit Interstitial(AdJournal& journal) : journal_(journal) {}
        void load(const AmRequest&) override {}
        // A const member may still write here, because the journal is held by reference and is not
        // part of this object's state.
        bool isLoaded() const override { return journal_.ask("AM"); }
        void show() override { journal_.show("AM"); }

    private:
        AdJournal& journal_;
    };

    class Rewarded final : public AmRewardedAd {
    public:
        explicit Rewarded(AdJournal& journal) : journal_(journal) {}
        // Keeps the callbacks instead of calling them; `notices_` is public so that a test can
        // send them at a moment of its choosing.
        void subscribe(Notices notices) override { notices_ = std::move(notices); }
        void load(const AmRequest&) override {}
        bool isLoaded() const override { return journal_.ask("AM video"); }
        void show() override { journal_.show("AM video"); }
        Notices notices_;

    private:
        AdJournal& journal_;
    };

    void initialize(std::string_view) override {}
    std::shared_ptr<AmInterstitial> createInterstitial(std::string_view) override {
        ++interstitialsMade;
        return std::make_shared<Interstitial>(journal_);
    }
    std::shared_ptr<AmRewardedAd> createRewardedAd(std::string_view) override {
        ++videosMade;
        auto video = std::make_shared<Rewarded>(journal_);
        // Held weakly so that the fake does not keep a video alive after its owner drops it;
        // lock() then gives null. A newer video replaces this one, so a test that needs the older
        // one must lock it first.
        lastVideo = video;
        return video;
    }

    int interstitialsMade = 0;
    int videosMade = 0;
    std::weak_ptr<Rewarded> lastVideo;  // the current rewarded video, whose notices a test sends

private:
    AdJournal& journal_;
};

class FakeUa final : public UaService {
public:
    explicit FakeUa(AdJournal& journal) : journal_(journal) {}
    bool isSupported() const override { return true; }
    bool isInitialized() const override { return initialized_; }
    // Initialisation succeeds at once, whatever identifiers it is given.
    void initialize(std::string_view, bool) override { initialized_ = true; }
    void setListener(UaListener* listener) override { listener_ = listener; }
    UaListener* listener() const override { return listener_; }
    bool isReady(std::string_view p) override { return journal_.ask("UA " + std::string(p)); }
    // Uses has() and not ask(), so a look at the state adds no line that would read as one more
    // question in the cascade.
    UaPlacementState placementState(std::string_view p) override {
        return journal_.has("UA " + std::string(p)) ? UaPlacementState::Ready : UaPlacementState::NoFill;
    }
    void show(std::string_view p) override { journal_.show("UA " + std::string(p)); }

private:
    AdJournal& journal_;
    UaListener* listener_ = nullptr;
    bool initialized_ = false;
};

class FakeCb final : public CbService {
public:
    explicit FakeCb(AdJournal& journal) : journal_(journal) {}
    bool isInitialized() const override { return initialized_; }
    void start(std::string_view, std::string_view) override { initialized_ = true; }
    // Keeps repeats and order, so a test can tell that a location was cached a second time.
    void cacheInterstitial(CbLocation location) override { cached.push_back(location); }
    bool hasInterstitial(CbLocation l) const override {
        // The journal name is built from the location's own name, as in "CB Startup"; a test must
        // put exactly that text into `ready`.
        return journal_.ask("CB " + std::string(locationName(l)));
    }
    void showInterstitial(CbLocation l) override { journal_.show("CB " + std::string(locationName(l))); }
    void setDidCloseInterstitial(std::function<void(CbLocation)> listener) override {
        didClose = std::move(listener);
    }

    std::vector<CbLocation> cached;
    std::function<void(CbLocation)> didClose;

private:
    AdJournal& journal_;
    bool initialized_ = false;
};

class FakeAl final : public AlService {
public:
    explicit FakeAl(AdJournal& journal) : journal_(journal) {}
    void setSdkKey(std::string_view) override {}
    void initializeSdk() override {}
    void setEventReceiver(std::string_view name) override { receiver = name; }
    // The interstitial "AL" and the video "AL video" are separate entries, so one can be ready
    // without the other.
    bool hasPreloadedInterstitial() const override { return journal_.ask("AL"); }
    void preloadInterstitial() override {}
    void showInterstitial() override { journal_.show("AL"); }
    bool isRewardedReady() const override { return journal_.ask("AL video"); }
    // Counts the request and nothing more; the video's readiness does not change.
    void loadRewarded() override { ++rewardedLoads; }
    void showRewarded() override { journal_.show("AL video"); }

    std::string receiver;
    int rewardedLoads = 0;

private:
    AdJournal& journal_;
};

/// The module with the four fakes; `journal` must outlive it.
inline std::unique_ptr<AdServices> makeFakeAdServices(AdJournal& journal, bool reachable = true) {
    // `reachable` goes to the module alone. The fakes do not know of it and would still answer if
    // asked, so an empty journal while offline is the handler's doing.
    return std::make_unique<AdServices>(std::make_unique<FakeAm>(journal), std::make_unique<FakeUa>(journal),
                                        std::make_unique<FakeCb>(journal), std::make_unique<FakeAl>(journal),
                                        reachable);
}
