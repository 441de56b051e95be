/*
 * Turns random bytes and SHA-256 digests from OpenSSL into lower-case hex text. Failure shows only
 * as an empty text, so callers must check for it before they use an id, token or hash.
 */
#include "server/Credentials.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

namespace {

std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first: the byte 0xA7 gives "a7".
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0F];
    }
    return out;
}

std::string randomHex(int bytes) {
    std::array<unsigned char, 32> buffer{};
    if (bytes > static_cast<int>(buffer.size()) || !Credentials::randomBytes(buffer.data(), bytes)) return {};
    return hex(buffer.data(), static_cast<std::size_t>(bytes));
}

}  // namespace

bool Credentials::randomBytes(unsigned char* out, int count) { return RAND_bytes(out, count) == 1; }

std::string Credentials::newToken() { return randomHex(32); }

std::string Credentials::newPlayerId() { return randomHex(8); }

std::string Credentials::hashToken(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // Hashes the token's hex characters as they are, not the bytes they encode.
    if (EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) return {};
    return hex(digest.data(), length);
}

bool Credentials::isHex(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    // Upper-case digits are refused, since hex() never writes them.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
