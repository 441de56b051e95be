/*
 * Gives a placement state its network spelling and checks the form of a game identifier.
 */
#include "services/ads/UaService.h"

#include "services/ads/IdentifierForm.h"

std::string_view UaService::stateName(UaPlacementState state) {
    switch (state) {
        case UaPlacementState::Ready:
            return "READY";
        case UaPlacementState::NotAvailable:
            return "NOT_AVAILABLE";
        case UaPlacementState::Disabled:
            return "DISABLED";
        case UaPlacementState::Waiting:
            return "WAITING";
        case UaPlacementState::NoFill:
            return "NO_FILL";
    }
    // Reached only by a value outside the enumeration, such as a cast integer, which then reads as
    // not available.
    return "NOT_AVAILABLE";
}

bool UaService::hasGameIdForm(std::string_view text) {
    return identifier_form::all(text, 7, identifier_form::isDigit);
}
