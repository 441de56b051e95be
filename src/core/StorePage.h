#pragma once
// The game's page in the app store, where players rate it. Its address is the stored "packageURL"
// when the adverts' start-up has written one, else the setting "storePageUrl" (assets/settings.json,
// empty until the game is published). Opening goes through the device's checked link opener; with
// no address, or one it refuses, nothing opens and the caller tells the player.

#include <string>

class StorePage {
public:
    /// The address in use ("" when none is set).
    static std::string address();
    /// Opens the page; false (and a log line) when nothing could be opened.
    static bool open();
};
