#pragma once
// Player ids, secret tokens and their hashes. A token is 32 random bytes from the system's secure
// generator (OpenSSL), shown once to the player who signs up; the server keeps only its SHA-256
// hash, so a copy of the store lets nobody report as anyone.

#include <string>
#include <string_view>

class Credentials {
public:
    /// 64 lower-case hex digits (256 random bits); empty when the random generator fails.
    static std::string newToken();
    /// 16 lower-case hex digits (64 random bits); empty when the random generator fails.
    static std::string newPlayerId();
    /// The SHA-256 hash of a token, as 64 lower-case hex digits.
    static std::string hashToken(std::string_view token);
    /// Fills `out` with `count` random bytes; false when the generator fails.
    static bool randomBytes(unsigned char* out, int count);

    static bool isToken(std::string_view text) { return isHex(text, 64); }
    static bool isPlayerId(std::string_view text) { return isHex(text, 16); }

private:
    static bool isHex(std::string_view text, std::size_t length);
};
