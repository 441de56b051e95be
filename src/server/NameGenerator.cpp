/*
 * Builds a name from three random bytes, one for each word and one for the number.
 */
#include "server/NameGenerator.h"

#include "server/Credentials.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 32> kAdjectives = {
    "Swift",  "Brave",   "Quiet",  "Wild",   "Iron",  "Lucky", "Bold",    "Clever",
    "Fierce", "Silent",  "Rapid",  "Steady", "Sly",   "Grim",  "Mighty",  "Nimble",
    "Proud",  "Keen",    "Stormy", "Sharp",  "Calm",  "Rusty", "Golden",  "Shadow",
    "Frost",  "Blazing", "Jolly",  "Loyal",  "Noble", "Wary",  "Dashing", "Stout"};
constexpr std::array<std::string_view, 32> kCreatures = {
    "Falcon", "Tiger", "Wolf",  "Otter",  "Badger", "Cobra", "Hawk",  "Lynx",   "Mantis", "Raven", "Bison",
    "Panda",  "Gecko", "Heron", "Jackal", "Koala",  "Lemur", "Moose", "Newt",   "Ocelot", "Puma",  "Quail",
    "Rhino",  "Shark", "Toad",  "Viper",  "Walrus", "Yak",   "Zebra", "Beetle", "Crane",  "Dingo"};

}  // namespace

std::string NameGenerator::make() {
    std::array<unsigned char, 3> pick{};
    // Without random bytes the result is the fixed "Swift Falcon 10"; names may repeat, so this
    // does no harm to ids.
    if (!Credentials::randomBytes(pick.data(), static_cast<int>(pick.size()))) pick = {0, 0, 0};
    // 256 is a multiple of 32, so each word is equally likely; byte 33 gives index 1, "Brave".
    std::string name(kAdjectives[pick[0] % kAdjectives.size()]);
    name += ' ';
    name += kCreatures[pick[1] % kCreatures.size()];
    name += ' ';
    // Always two digits, 10 to 99: byte 255 gives 10 + 75 = 85.
    name += std::to_string(10 + pick[2] % 90);
    return name;
}
