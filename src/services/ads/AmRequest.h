#pragma once
// A load request of the AM network: a plain request that may name test devices (devices on which
// the network serves only test adverts), each a 32-digit hexadecimal identifier.

#include <string>
#include <vector>

struct AmRequest {
    std::vector<std::string> testDevices;
};
