// Picture decoding: PNG and JPEG only, to the right pixels, the size and
// the inflated data held to the header's, anything else refused with an
// error rather than a crash.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "PictureBombs.h"
#include "TestEngine.h"
#include "engine/core/BackgroundWait.h"
#include "TestJpeg.h"
#include "TestPng.h"
#include "platform/Http.h"
#include "platform/Images.h"
#include "platform/Pictures.h"

namespace tw {
namespace {

std::uint32_t PixelAt(const Images::Decoded& d, int x, int y) {
    const auto* p = &d.rgba.at((static_cast<std::size_t>(y) * static_cast<std::size_t>(d.width) + static_cast<std::size_t>(x)) * 4);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

TEST(ImagesTest, DecodesAPngAndRegistersIt) {
    const auto d = Images::Decode(test::MakePng(3, 2, 0x11223344u));
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(d.height, 2);
    ASSERT_EQ(d.rgba.size(), 24u);
    EXPECT_EQ(PixelAt(d, 2, 1), 0x11223344u);

    test::TestEngine t;
    Sprite s = Images::LoadPicture(t.engine, "promo/icon_1.jpg", test::MakePng(4, 5));
    EXPECT_EQ(s.name, "promo/icon_1.jpg");
    auto pic = Pictures::Of(t.engine).Find(s.name);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 4);
    EXPECT_EQ(pic->height, 5);
}

// Off the main thread: nothing is registered in the frame that starts a
// load; a newer load of a name wins over one still running (whichever
// finishes first); bytes the picture already shows, and bytes refused
// before, are answered without touching the picture.
TEST(ImagesTest, BackgroundLoadsRegisterLaterAndTheNewestWins) {
    test::TestEngine t;
    Engine& e = t.engine;
    std::vector<std::string> calls;
    const auto settle = [&] {
        ASSERT_TRUE(WaitForBackground(e, std::chrono::seconds(20)));
        e.Step();
    };
    const auto load = [&](const std::string& tag, std::string bytes) {
        Images::LoadPictureInBackground(e, "p", std::move(bytes), [&calls, tag](const std::string& refusal) {
            calls.push_back(tag + ":" + refusal);
        });
    };
    load("big", test::CompressedPng(2048, 2048, 0xff0000ffu));
    load("small", test::MakePng(3, 3, 0x0000ffffu));
    EXPECT_FALSE(Pictures::Of(e).Find("p"));
    settle();
    ASSERT_EQ(calls, std::vector<std::string>{"small:"});
    const auto shown = Pictures::Of(e).Find("p");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, 3);

    load("same", test::MakePng(3, 3, 0x0000ffffu));
    load("refused", "<html>gone</html>");
    settle();
    load("refused again", "<html>gone</html>");
    settle();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NE(calls[1].find("refused:picture refused: not a PNG or JPEG"), std::string::npos) << calls[1];
    EXPECT_EQ(calls[2].substr(calls[2].find(':')), calls[1].substr(calls[1].find(':')));
    EXPECT_EQ(Pictures::Of(e).Find("p")->version, shown->version) << "the picture kept as it was";
    load("same", test::MakePng(3, 3, 0x0000ffffu));
    settle();
    EXPECT_EQ(calls.back(), "same:");
    EXPECT_EQ(Pictures::Of(e).Find("p")->version, shown->version) << "unchanged bytes are not registered again";
}

// Every layout a writer may choose comes out as the same RGBA, top row
// first: each pixel its own colour, plain and interlaced, and the colour
// types libpng expands.
TEST(ImagesTest, PngLayoutsDecodeToTheirPixels) {
    const auto colour = [](int x, int y) {
        return (static_cast<std::uint32_t>(x * 40) << 24) | (static_cast<std::uint32_t>(y * 30) << 16) | 0x5500u |
               static_cast<std::uint32_t>(255 - x - y);
    };
    for (bool interlaced : {false, true}) {
        const auto d = Images::Decode(test::MakePngOf(6, 7, colour, interlaced));
        ASSERT_EQ(d.width, 6);
        ASSERT_EQ(d.height, 7);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 6; ++x) EXPECT_EQ(PixelAt(d, x, y), colour(x, y)) << interlaced << " " << x << "," << y;
        }
    }
    struct Case {
        const char* name;
        std::string png;
        std::uint32_t left, right;  // the two pixels of a 2 x 1 picture
    };
    const std::string plte = test::PngChunk("PLTE", std::string("\x10\x20\x30\xC0\xD0\xE0", 6));
    const Case cases[] = {
        {"grey", test::PngOfRows(2, 1, std::string("\0\x40\xF0", 3), 0), 0x404040ffu, 0xF0F0F0ffu},
        {"grey and alpha", test::PngOfRows(2, 1, std::string("\0\x40\x80\xF0\xFF", 5), 4), 0x40404080u, 0xF0F0F0ffu},
        {"grey, 1 bit", test::PngOfRows(2, 1, std::string("\0\x40", 2), 0, 1), 0x000000ffu, 0xffffffffu},
        {"RGB, 16 bits", test::PngOfRows(2, 1, std::string("\0\x12\x00\x34\x00\x56\x00\xAB\xCD\xEF\x01\x02\x03", 13), 2, 16),
         0x123456ffu, 0xABEF02ffu},
        {"palette", test::PngOfRows(2, 1, std::string("\0\x01\x00", 3), 3, 8, false, plte), 0xC0D0E0ffu, 0x102030ffu},
        {"palette with transparency",
         test::PngOfRows(2, 1, std::string("\0\x01\x00", 3), 3, 8, false, plte + test::PngChunk("tRNS", std::string(1, '\0'))),
         0xC0D0E0ffu, 0x10203000u},
    };
    for (const auto& c : cases) {
        try {
            const auto d = Images::Decode(c.png);
            ASSERT_EQ(d.width * d.height, 2) << c.name;
            EXPECT_EQ(PixelAt(d, 0, 0), c.left) << c.name;
            EXPECT_EQ(PixelAt(d, 1, 0), c.right) << c.name;
        } catch (const ImageError& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

TEST(ImagesTest, DecodesAJpeg) {
    const auto d = Images::Decode(test::MakeJpeg(16, 9, 200, 40, 90));
    EXPECT_EQ(d.width, 16);
    EXPECT_EQ(d.height, 9);
    ASSERT_EQ(d.rgba.size(), 16u * 9u * 4u);
    for (int at : {0, 16 * 9 - 1}) {
        EXPECT_NEAR(d.rgba[at * 4 + 0], 200, 8);
        EXPECT_NEAR(d.rgba[at * 4 + 1], 40, 8);
        EXPECT_NEAR(d.rgba[at * 4 + 2], 90, 8);
        EXPECT_EQ(d.rgba[at * 4 + 3], 255);
    }
    // A progressive one of ten scans: mid grey.
    const auto p = Images::Decode(test::ProgressiveJpeg(4));
    ASSERT_EQ(p.width, 8);
    EXPECT_NEAR(p.rgba[0], 128, 2);
    EXPECT_EQ(p.rgba[1], p.rgba[0]);
}

// Image data that inflates past what the header's rows need is refused
// once the rows are read, not inflated to its end: a small picture of a
// quarter of a GiB (plain and interlaced), and a picture at the area limit of 3 GiB that fits in
// a download.
TEST(ImagesTest, ImageDataInflatingBeyondTheHeaderIsRefused) {
    struct Case {
        std::uint32_t side, mebibytes;
        bool interlaced;
    };
    for (const Case c : {Case{64, 256, false}, Case{64, 256, true}, Case{4096, 3072, false}}) {
        const std::string bomb = test::PngBomb(c.side, c.side, c.mebibytes, c.interlaced);
        ASSERT_LT(bomb.size(), HttpRequest::kPictureLimit);
        try {
            const auto d = Images::Decode(bomb);
            ADD_FAILURE() << c.side << ": decoded, " << d.width << " x " << d.height;
        } catch (const ImageError& e) {
            EXPECT_NE(std::string(e.what()).find("inflates beyond"), std::string::npos) << c.side << ": " << e.what();
        }
    }
}

// A real JPEG whose frame header claims another size.
std::string JpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::string jpeg = test::MakeJpeg(8, 8);
    const auto frame = jpeg.find("\xFF\xC0");
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xff);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

TEST(ImagesTest, RefusedWithAReason) {
    // A BMP and a GIF: formats left out of this build.
    std::string bmp = "BM";
    bmp += std::string(52, '\0');
    struct Case {
        std::string name;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", "", "no bytes"},
        {"text", "<html>not found</html>", "not a PNG or JPEG"},
        {"bmp", bmp, "not a PNG or JPEG"},
        {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "not a PNG or JPEG"},
        {"over the area", test::PngHeaderOnly(4097, 4096), "larger than 4096 x 4096"},
        {"very wide", test::PngHeaderOnly(1u << 20, 17), "larger than 4096 x 4096"},
        {"a side over a texture's", test::PngHeaderOnly(1u << 20, 1), "has a side over 16384"},
        {"no pixels", test::PngHeaderOnly(0, 16), "has no pixels"},
        {"at the limit, then cut short", test::PngHeaderOnly(4096, 4096), "cannot decode"},
        {"cut in half", test::MakePng(8, 8).substr(0, 40), "cannot decode"},
        {"cut before the end", test::MakePng(8, 8).substr(0, test::MakePng(8, 8).size() - 30), "cannot decode"},
        {"jpeg cut short", test::MakeJpeg(32, 32).substr(0, 200), "cannot decode"},
        {"jpeg over the area", JpegClaiming(5000, 5000), "larger than 4096 x 4096"},
        {"jpeg table overflow", std::string("\xFF\xD8\xFF\xC4\x00\x13\x00", 7) + std::string(16, '\xFF'),
         "cannot decode"},
        {"jpeg table overflow after the frame", test::MakeJpeg(8, 8).substr(0, 20) + "\xFF\xC4\x01\x00\x10" +
             std::string(16, '\x20') + std::string(600, '\x01'),
         "cannot decode"},
        {"png chunk longer than the file",
         test::MakePng(4, 4).substr(0, 33) + std::string("\x7f\xff\xff\xf0IDAT", 8) + std::string(64, '\0'),
         "cannot decode"},
        // Every scan over the whole picture again: a cost without a limit.
        {"jpeg of 128 scans", test::ProgressiveJpeg(63), "more than 64 scans"},
    };
    for (const auto& c : cases) {
        try {
            Images::Decode(c.bytes);
            ADD_FAILURE() << c.name << " was decoded";
        } catch (const ImageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace tw
