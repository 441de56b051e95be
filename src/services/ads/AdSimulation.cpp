/*
 * Turns short texts into the behaviour of the simulated networks. Both apply and applyNetwork cut
 * their text into items with forEachItem, split each item into key and value, and let setValue
 * check and store it. They work on a copy and assign it back only after the last item has passed,
 * so a bad item leaves the object as it was. fromSettings starts from the defaults and runs
 * applyNetwork for each network code that has a setting.
 */
#include "services/ads/AdSimulation.h"

#include "engine/core/Log.h"
#include "engine/data/Settings.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// A value as an error names it: long ones are cut, so the message stays one readable line.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

// Items of a list: the text between commas, without blanks around it.
template <class Each>
bool forEachItem(std::string_view list, std::string& error, Each each) {
    std::size_t start = 0;
    // `<=` makes a trailing comma count as an empty item: for "a," the second round starts at 2,
    // the size, finds nothing and fails. An empty list fails the same way in its first round.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        std::string_view item = list.substr(start, comma - start);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
            item.remove_suffix(1);
        if (item.empty()) {
            error = "an empty item in the list";
            return false;
        }
        if (!each(item)) return false;
        start = comma + 1;
    }
    return true;
}

bool parseNumber(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign, and the fixed format leaves an exponent
    // unread, so "1e3" stops at the e and fails the end check. It does accept "inf" and "nan",
    // hence isfinite.
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool inRange(std::string_view key, std::string_view text, float& out, float low, float high,
             std::string& error) {
    // The number is stored before its range is checked, so "AM.fill=2" has put 2 into `out` by the
    // time it is refused. Callers therefore hand in a Network they can throw away.
    if (!parseNumber(text, out) || out < low || out > high) {
        error = std::string(key) + " must be a number from " + fmt::format("{:g} to {:g}", low, high) +
                ", not " + quoted(text);
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::size_t> AdSimulation::networkIndex(std::string_view code) {
    for (std::size_t i = 0; i < kNetworkCodes.size(); ++i)
        if (kNetworkCodes[i] == code) return i;
    return std::nullopt;
}

AdSimulation::Network& AdSimulation::network(std::string_view code) {
    // An unknown code falls back to index 0, AM, so there is always an entry to refer to.
    return networks[networkIndex(code).value_or(0)];
}

const AdSimulation::Network& AdSimulation::network(std::string_view code) const {
    return networks[networkIndex(code).value_or(0)];
}

std::string_view AdSimulation::outcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Finished:
            return "finished";
        case AdOutcome::Skipped:
            return "skipped";
        case AdOutcome::Failed:
            return "failed";
    }
    return "finished";
}

bool AdSimulation::setValue(Network& network, std::string_view key, std::string_view value,
                            std::string& error) {
    if (key == "fill") return inRange(key, value, network.fill, 0.0f, 1.0f, error);
    if (key == "showfail") return inRange(key, value, network.showfail, 0.0f, 1.0f, error);
    if (key == "delay") return inRange(key, value, network.delay, 0.0f, 60.0f, error);
    if (key == "duration") return inRange(key, value, network.duration, 1.0f, 600.0f, error);
    if (key == "closeafter") return inRange(key, value, network.closeafter, 0.0f, 60.0f, error);
    if (key == "outcome") {
        for (AdOutcome o : {AdOutcome::Finished, AdOutcome::Skipped, AdOutcome::Failed})
            if (value == outcomeName(o)) {
                network.outcome = o;
                return true;
            }
        error = "outcome must be finished, skipped or failed, not " + quoted(value);
        return false;
    }
    error = "unknown setting " + quoted(key) + " (fill, delay, showfail, duration, closeafter or outcome)";
    return false;
}

bool AdSimulation::apply(std::string_view spec, std::string& error) {
    AdSimulation changed = *this;
    bool ok = forEachItem(spec, error, [&](std::string_view item) {
        // Can only switch offline on; no item switches it back.
        if (item == "offline") {
            changed.offline = true;
            return true;
        }
        const std::size_t dot = item.find('.');
        const std::size_t equals = item.find('=');
        // The dot must come before the equals sign: in "fill=0.5" the only dot, at 6, belongs to
        // the number, so the network code is absent.
        if (dot == std::string_view::npos || equals == std::string_view::npos || dot > equals) {
            error = quoted(item) + " is not NET.KEY=VALUE (or offline)";
            return false;
        }
        const std::string_view code = item.substr(0, dot);
        const auto index = networkIndex(code);
        if (!index) {
            error = "unknown network " + quoted(code) + " (AM, UA, CB or AL)";
            return false;
        }
        // For "AM.fill=0.5" the dot is at 2 and the equals sign at 7, giving the 4 characters
        // "fill" and the value "0.5". Blanks beside the equals sign stay in and make the key or
        // value invalid.
        return setValue(changed.networks[*index], item.substr(dot + 1, equals - dot - 1),
                        item.substr(equals + 1), error);
    });
    if (!ok) return false;
    *this = changed;
    return true;
}

bool AdSimulation::applyNetwork(std::string_view code, std::string_view items, std::string& error) {
    const auto index = networkIndex(code);
    if (!index) {
        error = "unknown network " + quoted(code);
        return false;
    }
    // Starts from the present values, so keys not named keep them and a repeated key ends with its
    // last value.
    Network changed = networks[*index];
    bool ok = forEachItem(items, error, [&](std::string_view item) {
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            error = quoted(item) + " is not KEY=VALUE";
            return false;
        }
        return setValue(changed, item.substr(0, equals), item.substr(equals + 1), error);
    });
    if (!ok) return false;
    networks[*index] = changed;
    return true;
}

AdSimulation AdSimulation::fromSettings() {
    AdSimulation simulation;
    for (std::string_view code : kNetworkCodes) {
        const std::string key = "ads" + std::string(code);
        const std::string items = engine::Settings::get(key);
        // An unset network must be skipped here, since applyNetwork refuses an empty list.
        if (items.empty()) continue;
        std::string error;
        if (!simulation.applyNetwork(code, items, error))
            engine::log::error("The setting \"{}\" cannot be used ({}); the {} network keeps its defaults",
                               key, error, code);
    }
    return simulation;
}
