/*
 * Puts a house advert into the framed or unframed layout and answers the pop-up's buttons. Filling
 * and opening are separate steps: SetAdPopup sets the contents, and the advert source opens the
 * pop-up afterwards. The scene controls reach that source through the HouseAdvertSource component
 * on the same object, so this class does not depend on the downloader's type.
 */
#include "ads/CustomAdPopup.h"

#include "ads/HouseAdvertSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"

namespace {
const engine::ComponentType<CustomAdPopup> registration("CustomAdPopup", [](auto& t) {
    t.field("framedCustPopupImg", &CustomAdPopup::framedCustPopupImg)
        .field("unframedCustPopupImg", &CustomAdPopup::unframedCustPopupImg)
        .field("custAdPopup", &CustomAdPopup::custAdPopup)
        .field("custPopupLinkBtn", &CustomAdPopup::custPopupLinkBtn)
        .field("closeBtnFramed", &CustomAdPopup::closeBtnFramed)
        .field("cloaseBtnUnframed", &CustomAdPopup::cloaseBtnUnframed)
        .field("framedLayout", &CustomAdPopup::framedLayout)
        .field("unframedLayout", &CustomAdPopup::unframedLayout)
        .op("ShowCustomAd", &CustomAdPopup::ShowCustomAd)
        .op("RequestBtnPressed", &CustomAdPopup::RequestBtnPressed)
        .op("LinkBtnPressed", &CustomAdPopup::LinkBtnPressed)
        .op("CloseBtnPressed", &CustomAdPopup::CloseBtnPressed);
});

// A layout and its picture are shown together.
void show(const engine::Handle<engine::SceneObject>& layout, const engine::Handle<engine::Image>& picture,
          bool on) {
    // Each handle is tested on its own, so a scene may leave out a layout or a picture.
    if (layout) layout->setActive(on);
    if (picture) picture->object().setActive(on);
}
}  // namespace

void CustomAdPopup::onCreate() {
    // The listeners hold a handle, so a click after the pop-up is gone does nothing.
    engine::Handle<CustomAdPopup> self(this);
    auto call = [self](void (CustomAdPopup::*op)()) {
        return [self, op] {
            if (CustomAdPopup* popup = self.get()) (popup->*op)();
        };
    };
    if (custPopupLinkBtn) custPopupLinkBtn->onClick.addListener(call(&CustomAdPopup::LinkBtnPressed));
    if (closeBtnFramed) closeBtnFramed->onClick.addListener(call(&CustomAdPopup::CloseBtnPressed));
    if (cloaseBtnUnframed) cloaseBtnUnframed->onClick.addListener(call(&CustomAdPopup::CloseBtnPressed));
}

void CustomAdPopup::SetAdPopup(const CustomAdInfo& myInfo, const engine::SpritePtr& myimg) {
    // Kept because the tap comes later, when LinkBtnPressed no longer has the advert.
    myAdAppLink = myInfo.adStoreLink;
    const engine::Handle<engine::Image>& picture =
        myInfo.isFramed ? framedCustPopupImg : unframedCustPopupImg;
    if (engine::Image* image = picture.get()) {
        image->sprite = myimg;
        image->preserveAspect = true;
        // The link button lies over the picture on show.
        if (engine::Button* link = custPopupLinkBtn.get()) {
            // One link button serves both layouts, so it moves under the picture in use and is
            // stretched over it. Without this it would stay on the picture of an earlier advert.
            link->object().setParent(&image->object(), false);
            if (auto* rect = link->object().getComponent<engine::RectTransform>()) rect->stretchToParent();
        }
    }
    // The two calls take opposite flags: a framed advert turns the framed pair on and the unframed
    // pair off, which also clears what the last advert left on.
    show(framedLayout, framedCustPopupImg, myInfo.isFramed);
    show(unframedLayout, unframedCustPopupImg, !myInfo.isFramed);
}

void CustomAdPopup::ShowCustomAd() {
    auto* source = object().getComponent<HouseAdvertSource>();
    // The order matters: in CustomeAdDownloader, prepared() also fills this pop-up, and
    // showPrepared() just opens it.
    if (source && source->prepared()) source->showPrepared();
}

void CustomAdPopup::RequestBtnPressed() {
    engine::log::error("PRessing Here");
    // Returns without waiting for the picture; until it is there, ShowCustomAd does nothing.
    if (auto* source = object().getComponent<HouseAdvertSource>()) source->prepareNext();
}

void CustomAdPopup::LinkBtnPressed() {
    // An advert without a link turns the button over the picture into a second close button.
    if (myAdAppLink.empty()) return CloseBtnPressed();
    // The pop-up stays open; a link that is not http or https is refused (and logged) by the opener.
    engine::Device::openLink(myAdAppLink);
}

void CustomAdPopup::CloseBtnPressed() {
    if (custAdPopup) custAdPopup->setActive(false);
}
