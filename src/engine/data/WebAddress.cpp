/*
 * Tells why a web address is unacceptable, running the plain text checks first and then letting
 * libcurl parse what is left.
 */
#include "engine/data/WebAddress.h"

#include <curl/curl.h>

#include <memory>

namespace engine::web {

std::string addressProblem(std::string_view url) {
    if (url.empty()) return "no address was given";
    if (url.size() > kMaxAddressLength) return "the address is longer than 2048 characters";
    if (hasBlanksOrControls(url)) return "the address holds blanks or control characters";
    if (schemeLength(url) == 0) return "only http and https addresses are fetched";
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    if (!parts) return "the address cannot be checked";
    // libcurl needs a terminated string, which a string_view does not promise.
    const std::string text(url);
    if (CURLUcode rc = curl_url_set(parts.get(), CURLUPART_URL, text.c_str(), 0); rc != CURLUE_OK)
        return std::string("the address is not well formed (") + curl_url_strerror(rc) + ")";
    char* host = nullptr;
    CURLUcode rc = curl_url_get(parts.get(), CURLUPART_HOST, &host, 0);
    bool hasHost = rc == CURLUE_OK && host && *host;
    // The host is a copy allocated by libcurl and must be released on every path; curl_free
    // accepts null.
    curl_free(host);
    if (!hasHost) return "the address names no host";
    return "";
}

}  // namespace engine::web
