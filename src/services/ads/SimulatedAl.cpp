/*
 * Plays the AL client with two independent slots, one per advert kind, each going from Empty
 * through Loading to Ready and back to Empty when shown. A key must be set and initializeSdk
 * called before the first load, and a call made in the wrong stage does nothing. Results travel as
 * event texts: send queues one for a later frame, and deliver looks up the receiver and calls its
 * components.
 */
#include "services/ads/SimulatedAl.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "services/ads/AdSimulator.h"

#include <typeinfo>
#include <utility>

namespace {
constexpr std::string_view kCode = "AL";
}  // namespace

void SimulatedAl::initializeSdk() {
    if (initialized_) return;
    // A refused key leaves initialized_ false, so a call after setting a well-formed key can still
    // succeed.
    if (!hasKeyForm(key_)) {
        engine::log::error("AL: the service key is not of the network's form; AL stays off");
        return;
    }
    initialized_ = true;
}

void SimulatedAl::load(Stage& stage, const char* loaded, const char* failed) {
    if (!initialized_ || stage != Stage::Empty) return;
    stage = Stage::Loading;
    // The callback keeps `this` and a reference to the member slot, so this object must outlive
    // the queued notice. It already runs from the queue, which is why it delivers directly instead
    // of queueing again.
    simulator_.load(kCode, [this, &stage, loaded, failed](bool filled, const std::string&) {
        stage = filled ? Stage::Ready : Stage::Empty;
        deliver(filled ? loaded : failed);
    });
}

void SimulatedAl::preloadInterstitial() { load(interstitial_, "LOADEDINTER", "LOADINTERFAILED"); }

void SimulatedAl::loadRewarded() { load(rewarded_, "LOADEDREWARDED", "LOADREWARDEDFAILED"); }

void SimulatedAl::showInterstitial() {
    if (interstitial_ != Stage::Ready) return;
    // Emptied before the attempt, so a failed show uses up the advert too.
    interstitial_ = Stage::Empty;
    AdOverlay::Request request;
    request.network = std::string(kCode);
    request.kind = AdOverlay::Kind::Interstitial;
    request.closeAfter = simulator_.behaviour(kCode).closeafter;
    request.onEnd = [this](AdOverlay::Ending) { send("HIDDENINTER"); };
    if (simulator_.showFails(kCode) || !simulator_.open(std::move(request)))
        return send("DISPLAYFAILEDINTER");
    send("DISPLAYEDINTER");
}

void SimulatedAl::showRewarded() {
    if (rewarded_ != Stage::Ready) return;
    rewarded_ = Stage::Empty;
    const AdSimulation::Network& behaviour = simulator_.behaviour(kCode);
    AdOverlay::Request request;
    request.network = std::string(kCode);
    request.kind = AdOverlay::Kind::RewardedVideo;
    request.duration = behaviour.duration;
    request.closeAfter = behaviour.closeafter;
    request.outcome = AdOutcome::Finished;  // the video plays; the outcome only decides the approval
    const bool approves = behaviour.outcome == AdOutcome::Finished;
    request.onEnd = [this, approves](AdOverlay::Ending ending) {
        // With the outcome skipped, a video watched to its end sends only HIDDENREWARDED; with
        // finished, REWARDAPPROVED is queued ahead of it.
        if (ending == AdOverlay::Ending::Completed && approves) send("REWARDAPPROVED");
        send("HIDDENREWARDED");
    };
    if (simulator_.showFails(kCode) || !simulator_.open(std::move(request)))
        return send("DISPLAYFAILEDREWARDED");
    send("DISPLAYEDREWARDED");
}

void SimulatedAl::send(std::string event) {
    simulator_.notify([this, event = std::move(event)] { deliver(event); });
}

void SimulatedAl::deliver(const std::string& event) const {
    // By name, as the network does: every component of the receiving object that has the event
    // operation gets the text.
    engine::SceneObject* receiver = receiver_.empty() ? nullptr : engine::world().find(receiver_);
    // The name is looked up at delivery, so an event whose receiver cannot be found by then is
    // dropped.
    if (!receiver) return;
    for (const auto& owned : receiver->components()) {
        engine::Component& component = *owned;
        const engine::ComponentTypeInfo* type = engine::TypeRegistry::find(typeid(component));
        const engine::OpInfo* op = type ? type->findOp(kEventOperation) : nullptr;
        // Components without type information, without the operation or with one that takes no
        // string are passed over.
        if (op && op->argKind == engine::OpArg::Kind::String)
            op->call(component, engine::OpArg::ofString(event));
    }
}
