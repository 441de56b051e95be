/*
 * Checks AM identifiers and test device names by shape alone, without asking the network.
 */
#include "services/ads/AmService.h"

#include "services/ads/IdentifierForm.h"

bool AmService::hasIdentifierForm(std::string_view text, char separator) {
    using namespace identifier_form;
    constexpr std::size_t kPublisherDigits = 16, kNumberDigits = 10;
    // 11 prefix characters, 16 digits, 1 separator and 10 digits make 38. Settling the length
    // first keeps the substr and index calls below within the text.
    if (text.size() != kIdentifierPrefix.size() + kPublisherDigits + 1 + kNumberDigits) return false;
    if (text.substr(0, kIdentifierPrefix.size()) != kIdentifierPrefix) return false;
    text.remove_prefix(kIdentifierPrefix.size());
    return all(text.substr(0, kPublisherDigits), kPublisherDigits, isDigit) &&
           text[kPublisherDigits] == separator &&
           all(text.substr(kPublisherDigits + 1), kNumberDigits, isDigit);
}

bool AmService::hasTestDeviceForm(std::string_view text) {
    return identifier_form::all(text, 32, identifier_form::isHexDigit);
}
