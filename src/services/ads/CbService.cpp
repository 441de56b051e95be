/*
 * Gives locations their written names and checks the shape of the start-up credentials; letters in
 * hexadecimal values may be of either case.
 */
#include "services/ads/CbService.h"

#include "services/ads/IdentifierForm.h"

std::string_view CbService::locationName(CbLocation location) {
    switch (location) {
        case CbLocation::Startup:
            return "Startup";
        case CbLocation::Pause:
            return "Pause";
        case CbLocation::LevelComplete:
            return "Level Complete";
    }
    // Reached only by a value outside the three enumerators.
    return "Startup";
}

bool CbService::hasAppIdForm(std::string_view appId) {
    return identifier_form::all(appId, 24, identifier_form::isHexDigit);
}

bool CbService::hasSignatureForm(std::string_view appSignature) {
    return identifier_form::all(appSignature, 40, identifier_form::isHexDigit);
}
