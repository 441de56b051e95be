// Decoding pictures: good bytes of every supported kind, and bad, truncated or oversized bytes that
// give no sprite and one log line; loading image files from the assets, once each.
#include "engine/data/Assets.h"
#include "engine/core/Log.h"
#include "engine/ScratchFolder.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace engine;

// A small picture encoded by SDL itself: 3 x 2 pixels, red top-left, blue bottom-right.
std::string encoded(bool png) {
    // RGBA32 means the bytes are in the order red, green, blue, alpha on every machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<Uint32*>(s->pixels);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    p[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
    // The pitch is the length of a row in bytes, so dividing by 4 gives the pixels to the next
    // row; adding 2 reaches the third pixel of the second row.
    p[s->pitch / 4 + 2] = SDL_MapRGBA(s->format, 0, 0, 255, 255);
    // A memory stream cannot grow, so the buffer is made far larger than a 3 x 2 picture needs and
    // is cut to size afterwards.
    std::string out(4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    if (png)
        IMG_SavePNG_RW(s, rw, 0);
    else
        SDL_SaveBMP_RW(s, rw, 0);
    // The stream's position is the number of bytes written. The 0 passed to the save calls keeps
    // the stream open, so it can still be asked here and must be closed by hand.
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

TEST(SpriteDecoding, GoodPngAndBmpBytesGiveTheirPixels) {
    for (bool png : {true, false}) {
        SCOPED_TRACE(png ? "PNG" : "BMP");
        std::string bytes = encoded(png);
        ASSERT_GT(bytes.size(), 20u);
        SpritePtr s = Sprite::decode(bytes, "small");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width(), 3);
        EXPECT_EQ(s->height(), 2);
        EXPECT_EQ(s->pixels()[0], (Color32{255, 0, 0, 255}));
        // Index 5 is row 1, column 2 of a picture three pixels wide: the blue corner.
        EXPECT_EQ(s->pixels()[5].b, 255);
        EXPECT_EQ(s->pixels()[5].r, 0);
        EXPECT_EQ(s->pixels()[1], (Color32{255, 255, 255, 255}));
        // Three pixels at the default of 100 pixels per unit make 0.03 units.
        EXPECT_FLOAT_EQ(s->worldSize().x, 0.03f);
    }
}

TEST(SpriteDecoding, BadBytesGiveNoSpriteAndOneLogLine) {
    std::string png = encoded(true);
    std::string huge = png;  // the header claims 5000 x 2 pixels
    // A PNG keeps its width in bytes 16 to 19, highest byte first: 0x1388 is 5000. The header's
    // checksum no longer fits, so the expected message about the size shows that the size is
    // judged before the picture is decoded.
    huge[16] = 0;
    huge[17] = 0;
    huge[18] = 0x13;
    huge[19] = static_cast<char>(0x88);
    std::string badBmp = "BM" + std::string(24, '\0');
    badBmp[22] = 0;
    badBmp[23] = 0;
    badBmp[24] = 0;
    // A BMP keeps its height in bytes 22 to 25, lowest byte first. A negative height means rows
    // stored from the top, and this one has no positive counterpart in 32 bits, so turning its
    // sign round would overflow.
    badBmp[25] = static_cast<char>(0x80);  // height INT32_MIN
    badBmp[18] = 1;
    struct Case {
        const char* what;
        std::string bytes;
        // Where this is nullptr the wording is left open, and only the number of lines and their
        // level are checked.
        const char* log;
    };
    // The JPEG bytes contain a zero, so their length of 8 is given explicitly; without it the
    // string would end there. The literal is split before "ab" because those letters would
    // otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"empty", "", "The picture \"x\" is empty"},
        {"text", "<html>not found</html>", "The picture \"x\" is not a PNG, JPEG, BMP or GIF picture"},
        {"truncated", png.substr(0, 40), nullptr},
        {"oversized", huge, "The picture \"x\" has an unusable size 5000x2 (at most 4096 per side)"},
        {"broken bmp", badBmp, nullptr},
        {"jpeg without a frame",
         std::string("\xFF\xD8\xFF\xE0\x00\x04"
                     "ab",
                     8),
         nullptr},
        {"too many bytes", std::string(Sprite::kMaxBytes + 1, 'x'), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        EXPECT_EQ(Sprite::decode(c.bytes, "x"), nullptr);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
        if (c.log) {
            EXPECT_EQ(capture.lines()[0].text, c.log);
        }
    }
}

TEST(SpriteLoading, ImageFilesUnderTheAssetsAreLoadedOnceAndBadOnesAreLogged) {
    ScratchFolder folder;
    // The assets root is shared by the whole process, so the old one is kept and set again at the
    // end.
    const std::string oldRoot = Assets::root();
    Assets::setRoot(folder.path());
    std::filesystem::create_directories(folder.file("sprites"));
    std::ofstream(folder.file("sprites/small.png"), std::ios::binary) << encoded(true);
    // The name ends in .png but the content is a web page: the bytes decide, not the name.
    std::ofstream(folder.file("sprites/page.png"), std::ios::binary) << "<html>not found</html>";

    SpritePtr small = Sprite::load("sprites/small.png");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width(), 3);
    EXPECT_EQ(small->pixels()[0], (Color32{255, 0, 0, 255}));
    // The same pointer comes back, not merely an equal picture.
    EXPECT_EQ(Sprite::load("sprites/small.png"), small);  // loaded once

    LogCapture log;
    // Four ways to fail: not a picture, no such file, a path that climbs out of the root, and an
    // absolute path. Each gives no sprite, and there are four log lines in all.
    EXPECT_EQ(Sprite::load("sprites/page.png"), nullptr);
    EXPECT_EQ(Sprite::load("sprites/missing.png"), nullptr);
    EXPECT_EQ(Sprite::load("../outside.png"), nullptr);
    EXPECT_EQ(Sprite::load("/etc/hostname"), nullptr);
    EXPECT_EQ(log.lines().size(), 4u);
    Assets::setRoot(oldRoot);
}

TEST(SpriteDecoding, PixelsMustMatchTheSize) {
    EXPECT_EQ(Sprite::fromPixels(2, 2, std::vector<Color32>(3)), nullptr);
    // Zero colours do match a size of 0 x 0, so this is refused for the size itself.
    EXPECT_EQ(Sprite::fromPixels(0, 0, {}), nullptr);
    EXPECT_NE(Sprite::fromPixels(1, 1, std::vector<Color32>(1)), nullptr);
}

}  // namespace
