// Picture decoding: PNG and JPEG only, the size checked before decoding,
// anything else refused with an error rather than a crash.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "TestJpeg.h"
#include "TestPng.h"
#include "platform/Images.h"
#include "platform/Pictures.h"

namespace tw {
namespace {

TEST(ImagesTest, DecodesAPngAndRegistersIt) {
    const auto d = Images::Decode(test::MakePng(3, 2, 0x11223344u));
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(d.height, 2);
    ASSERT_EQ(d.rgba.size(), 24u);
    EXPECT_EQ(d.rgba[0], 0x11);
    EXPECT_EQ(d.rgba[3], 0x44);

    test::TestEngine t;
    Sprite s = Images::LoadPicture(t.engine, "promo/icon_1.jpg", test::MakePng(4, 5));
    EXPECT_EQ(s.name, "promo/icon_1.jpg");
    auto pic = Pictures::Of(t.engine).Find(s.name);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 4);
    EXPECT_EQ(pic->height, 5);
}

TEST(ImagesTest, DecodesAJpeg) {
    const auto d = Images::Decode(test::MakeJpeg(16, 9));
    EXPECT_EQ(d.width, 16);
    EXPECT_EQ(d.height, 9);
    ASSERT_EQ(d.rgba.size(), 16u * 9u * 4u);
    EXPECT_NEAR(d.rgba[0], 200, 8);
    EXPECT_EQ(d.rgba[3], 255);
}

TEST(ImagesTest, RefusedWithAReason) {
    // A BMP and a GIF: formats stb could read, left out of this build.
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
        {"at the limit, then cut short", test::PngHeaderOnly(4096, 4096), "cannot decode"},
        {"cut in half", test::MakePng(8, 8).substr(0, 40), "cannot decode"},
        {"jpeg cut short", test::MakeJpeg(32, 32).substr(0, 200), "cannot decode"},
        // Symbol counts adding up past a table's 256 entries: stb would
        // write beyond the table.
        {"jpeg table overflow", std::string("\xFF\xD8\xFF\xC4\x00\x13\x00", 7) + std::string(16, '\xFF'),
         "damaged JPEG table"},
        // A data chunk claiming far more than the file holds: stb would
        // allocate that much before reading it.
        {"png chunk longer than the file",
         test::MakePng(4, 4).substr(0, 33) + std::string("\x7f\xff\xff\xf0IDAT", 8) + std::string(64, '\0'),
         "PNG chunk longer than the file"},
        {"jpeg table overflow after the frame", test::MakeJpeg(8, 8).substr(0, 20) + "\xFF\xC4\x01\x00\x10" +
             std::string(16, '\x20') + std::string(600, '\x01'),
         "damaged JPEG table"},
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
