#pragma once
// The house-advert downloader as its pop-up sees it: the pop-up's scene controls show the advert
// that is prepared and ask for the next one. The downloader derives from this, so the two never
// include each other's header.

#include "engine/core/Component.h"

class HouseAdvertSource : public engine::Behaviour {
public:
    /// Whether the advert due next is prepared (and then put into the pop-up).
    virtual bool prepared() = 0;
    /// Shows the pop-up and moves the rotation on by one.
    virtual void showPrepared() = 0;
    /// Prepares the advert due next (once a list is there).
    virtual void prepareNext() = 0;
};
