/*
 * Builds the house-advert list from a property list and converts it to and from the saved text.
 * FromAdvertList checks each entry it reads and gives up at the first that does not fit. encode
 * writes the adverts in number order, and decode reads them back through a Reader, whose first
 * failure makes all later reads fail too, so a run of reads needs only one check at its end.
 * Either way in, the caller gets a whole AdInfo, or nothing and a reason in error.
 */
#include "ads/AdInfo.h"

#include "core/PlistReader.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

// The saved file, line by line (numbers in decimal, the version as the 8 hexadecimal digits of its
// 32-bit float, so it reads back to the same bits; each link is given by its length in bytes and
// follows its advert's line unchanged, so any bytes are kept):
//
//   Limbfall house adverts 1
//   allow 1
//   adverts 2
//   advert 0 3f800000 1 29 31
//   <the advert's AdAppLink><the advert's AdSSLink>
//   advert 1 ...

namespace {

constexpr std::string_view kHeader = "Limbfall house adverts 1\n";
constexpr std::size_t kMaxLinkBytes = 64 * 1024;

// Reads the saved file from the front; every read fails (and stays failed) at the first mismatch.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool literal(std::string_view text) {
        if (!ok_ || rest_.substr(0, text.size()) != text)
            return fail("expected \"" + std::string(text) + "\"");
        rest_.remove_prefix(text.size());
        return true;
    }
    bool number(std::uint64_t max, std::uint64_t& out) {
        if (!ok_) return false;
        std::size_t digits = 0;
        out = 0;
        // Ten digits at most keep the sum below 10^10, far inside 64 bits. An eleventh digit stays
        // unread, but ten digits without a leading zero already exceed every limit decode passes.
        while (digits < rest_.size() && digits < 10 && rest_[digits] >= '0' && rest_[digits] <= '9')
            out = out * 10 + static_cast<std::uint64_t>(rest_[digits++] - '0');
        // A leading zero is refused so that each value has one spelling: 7 reads, 07 does not. out
        // can hold the refused value, so it means nothing after a failure.
        if (digits == 0 || (digits > 1 && rest_[0] == '0') || out > max) return fail("a bad number");
        rest_.remove_prefix(digits);
        return true;
    }
    bool hex32(std::uint32_t& out) {
        if (!ok_ || rest_.size() < 8) return fail("a bad version");
        out = 0;
        for (int i = 0; i < 8; ++i) {
            const char c = rest_[static_cast<std::size_t>(i)];
            // Lower-case letters only, matching the {:08x} that encode writes.
            const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (v < 0) return fail("a bad version");
            out = out << 4 | static_cast<std::uint32_t>(v);
        }
        rest_.remove_prefix(8);
        return true;
    }
    bool bytes(std::size_t count, std::string& out) {
        if (!ok_ || rest_.size() < count) return fail("a link runs past the end");
        out.assign(rest_.substr(0, count));
        rest_.remove_prefix(count);
        return true;
    }
    bool atEnd() { return ok_ && (rest_.empty() || fail("bytes after the last advert")); }
    const std::string& error() const { return error_; }

private:
    bool fail(std::string why) {
        if (ok_) error_ = std::move(why);
        ok_ = false;
        return false;
    }
    std::string_view rest_;
    std::string error_;
    bool ok_ = true;
};

}  // namespace

std::optional<AdInfo> AdInfo::FromAdvertList(const PlistReader& list, const std::string& fallbackAppLink,
                                             const std::string& fallbackPictureLink, std::string& error) {
    AdInfo info;
    for (std::size_t p = 0; p < list.size(); ++p) {
        const auto& [key, value] = list.entry(p);
        if (key == "AllowCustomAd") {
            const bool* allow = value.asBool();
            if (!allow) {
                error = "\"AllowCustomAd\" is not true or false";
                return std::nullopt;
            }
            info.allowCustomAds = *allow;
        }
        // allowCustomAds starts false, so a list whose first entry is not AllowCustomAd ends here
        // as an empty, switched-off AdInfo without an error. A false met later also ends the list
        // but keeps the adverts read before it.
        if (!info.allowCustomAds) break;
        if (p == 0) continue;
        const int number = static_cast<int>(p - 1);
        const PlistReader* advert = value.asDict();
        if (!advert) {
            error = fmt::format("entry {} (\"{}\") is not a dictionary", p, key);
            return std::nullopt;
        }
        // Entry 1 is advert 0, so entry 10000 is advert 9999, the last one taken; entry 10001 is
        // refused.
        if (number >= kMaxAdverts) {
            error = fmt::format("more than {} adverts", kMaxAdverts);
            return std::nullopt;
        }
        std::string why;
        std::optional<CustomAdInfo> ad =
            CustomAdInfo::FromListEntry(*advert, fallbackAppLink, fallbackPictureLink, why);
        if (!ad) {
            error = fmt::format("advert {} (\"{}\"): {}", number, key, why);
            return std::nullopt;
        }
        info.allAdsDic.emplace(number, std::move(*ad));
    }
    return info;
}

std::string AdInfo::encode() const {
    std::string out(kHeader);
    out += fmt::format("allow {}\nadverts {}\n", allowCustomAds ? 1 : 0, allAdsDic.size());
    // The map iterates in ascending key order, which gives the sequence 0, 1, 2, ... that decode
    // insists on as long as the keys have no gap.
    for (const auto& [number, ad] : allAdsDic) {
        out += fmt::format("advert {} {:08x} {} {} {}\n", number, std::bit_cast<std::uint32_t>(ad.adVersion),
                           ad.isFramed ? 1 : 0, ad.adStoreLink.size(), ad.adSsLink.size());
        out += ad.adStoreLink;
        out += ad.adSsLink;
        out += '\n';
    }
    return out;
}

std::optional<AdInfo> AdInfo::decode(std::string_view bytes, std::string& error) {
    Reader in(bytes);
    AdInfo info;
    std::uint64_t allow = 0, count = 0;
    in.literal(kHeader);
    in.literal("allow ");
    in.number(1, allow);
    in.literal("\nadverts ");
    in.number(kMaxAdverts, count);
    in.literal("\n");
    info.allowCustomAds = allow == 1;
    // A refused count can leave a large value in count, but the reader has failed by then and the
    // break in the first pass ends the loop.
    for (std::uint64_t expected = 0; expected < count; ++expected) {
        std::uint64_t number = 0, framed = 0, storeLength = 0, pictureLength = 0;
        std::uint32_t versionBits = 0;
        CustomAdInfo ad;
        in.literal("advert ");
        in.number(kMaxAdverts, number);
        in.literal(" ");
        in.hex32(versionBits);
        in.literal(" ");
        in.number(1, framed);
        in.literal(" ");
        in.number(kMaxLinkBytes, storeLength);
        in.literal(" ");
        in.number(kMaxLinkBytes, pictureLength);
        in.literal("\n");
        // With lengths 29 and 31 the next 60 bytes are the two links, whatever they contain, line
        // breaks included.
        in.bytes(storeLength, ad.adStoreLink);
        in.bytes(pictureLength, ad.adSsLink);
        // False if any read so far has failed, so the values below are used only when all of them
        // were read; atEnd then reports the reason.
        if (!in.literal("\n")) break;
        if (number != expected) {
            error = fmt::format("advert {} is numbered {}", expected, number);
            return std::nullopt;
        }
        ad.adVersion = std::bit_cast<float>(versionBits);
        // hex32 takes any eight digits, also those of infinity (7f800000) or of a NaN, so these
        // are refused here.
        if (!std::isfinite(ad.adVersion)) {
            error = fmt::format("advert {} has no version", number);
            return std::nullopt;
        }
        ad.isFramed = framed == 1;
        info.allAdsDic.emplace(static_cast<int>(number), std::move(ad));
    }
    if (!in.atEnd()) {
        error = in.error();
        return std::nullopt;
    }
    return info;
}
