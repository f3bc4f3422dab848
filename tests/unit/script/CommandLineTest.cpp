// The executable's command line: what it accepts and the one-line reasons
// it refuses the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace tw {
namespace {

TEST(CommandLine, FramesAreBoundedNeverWrapped) {
    struct Case {
        std::string value;
        long frames;  // -1: refused
    };
    const Case cases[] = {
        {"0", 0},
        {"10000000", 10'000'000},
        {"10000001", -1},
        {"2147483648", -1},  // once read as int: 0 frames
        {"4300967296", -1},  // once read as int: 6,000,000 frames
        {"9223372036854775807", -1},
        {"9223372036854775808", -1},
        {"-1", -1},
        {"1e3", -1},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cl = ParseCommandLine({"--headless", "--frames", c.value}, error);
        if (c.frames < 0) {
            EXPECT_FALSE(cl) << c.value;
            EXPECT_EQ(error, "--frames needs a whole number of frames from 0 to 10000000, not \"" + c.value + "\"");
        } else {
            ASSERT_TRUE(cl) << c.value << ": " << error;
            EXPECT_EQ(cl->frames, c.frames);
        }
    }
}

}  // namespace
}  // namespace tw
