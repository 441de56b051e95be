/*
 * Tests a service key by its shape alone, without asking the network about it.
 */
#include "services/ads/AlService.h"

#include "services/ads/IdentifierForm.h"

bool AlService::hasKeyForm(std::string_view key) {
    using namespace identifier_form;
    return all(key, 86, [](char c) { return isLetterOrDigit(c) || c == '-' || c == '_'; });
}
