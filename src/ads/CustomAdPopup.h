#pragma once
// The house-advert pop-up, on the object of the downloader: one picture, framed or unframed as the
// advert says, with a close button for each layout and a button over the picture that opens the
// advert's link (through the device's link opener, which takes http and https links only).

#include "ads/CustomAdInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <string>

class CustomAdPopup : public engine::Behaviour {
public:
    // Scene fields.
    engine::Handle<engine::Image> framedCustPopupImg;    // the picture inside a frame
    engine::Handle<engine::Image> unframedCustPopupImg;  // the picture without a frame
    engine::Handle<engine::SceneObject> custAdPopup;     // the pop-up as a whole
    engine::Handle<engine::Button> custPopupLinkBtn;     // over the picture: opens the link
    engine::Handle<engine::Button> closeBtnFramed;
    engine::Handle<engine::Button> cloaseBtnUnframed;
    // The layouts around each picture (frame, badge, close button), shown with their picture.
    engine::Handle<engine::SceneObject> framedLayout;
    engine::Handle<engine::SceneObject> unframedLayout;
    std::string myAdAppLink;  // the link of the advert on show

    void onCreate() override;

    /// Fills the pop-up with an advert and its picture.
    void SetAdPopup(const CustomAdInfo& myInfo, const engine::SpritePtr& myimg);
    /// A scene control: shows the prepared advert, if any, and moves the rotation on by one.
    void ShowCustomAd();
    /// A scene control: prepares the next advert.
    void RequestBtnPressed();
    void LinkBtnPressed();
    void CloseBtnPressed();
};
