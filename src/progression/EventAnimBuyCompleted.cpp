/*
 * Runs the purchase pop-up from the moment it is asked for until its animation is over. Both text
 * operations end in setTextCoin, which plays the sound, activates the object and its panel, and
 * restarts the animator; disableAnim undoes the last two. The object itself stays active
 * afterwards.
 */
#include "progression/EventAnimBuyCompleted.h"

#include "progression/SoundManager.h"
#include "engine/core/TypeRegistry.h"

namespace {
const engine::ComponentType<EventAnimBuyCompleted> registration("EventAnimBuyCompleted", [](auto& t) {
    t.field("txtTitle", &EventAnimBuyCompleted::txtTitle)
        .field("anim", &EventAnimBuyCompleted::anim)
        .field("panel", &EventAnimBuyCompleted::panel)
        .op("setText", &EventAnimBuyCompleted::setText)
        .op("setTextCoin", &EventAnimBuyCompleted::setTextCoin)
        .op("disableAnim", &EventAnimBuyCompleted::disableAnim);
});
}  // namespace

void EventAnimBuyCompleted::onStart() {
    // Hidden until a purchase shows it; a purchase in the very frame the store first opens (before
    // this first-frame hook ran) is not hidden again.
    if (!requested_) object().setActive(false);
}

void EventAnimBuyCompleted::setText(const std::string& text) { setTextCoin(text + " +1"); }

void EventAnimBuyCompleted::setTextCoin(const std::string& text) {
    // Set before the object is activated, so that onStart finds the request whether it runs during
    // that call or later.
    requested_ = true;
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playSound(GameSound::Purchase);
    object().setActive(true);
    if (panel) panel->setActive(true);
    if (anim) {
        // A second purchase during the animation plays it again from the beginning.
        anim->restart();
        anim->setEnabled(true);
    }
    if (txtTitle) txtTitle->setText(text);
}

void EventAnimBuyCompleted::disableAnim() {
    if (anim) {
        anim->stop();
        anim->setEnabled(false);
    }
    if (panel) panel->setActive(false);
}
