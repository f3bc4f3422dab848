// The menu's links: built from the configuration with the package id
// percent-encoded, refused (one warning, nothing started) when a value or
// the link is unsafe, and handed to the desktop's opener when one is set.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "game/menu/MenuLinks.h"
#include "platform/Assets.h"
#include "platform/Links.h"
#include "platform/Log.h"

namespace {

// Supplies a configuration from memory and records what the menu tries to open, so no browser or
// real file is needed. A test builds the engine around that configuration, calls a menu function,
// then compares its return value with the recorded links, the last opened link and the log. The
// last test leaves the opener out to reach the logging path.
class OneFile final : public tw::Assets {
public:
    std::string config;
    std::optional<std::string> ReadText(std::string_view name) const override {
        if (name == "config.json") return config;
        // Other asset names are reported as absent, so the configuration is the only asset the
        // engine can find here.
        return std::nullopt;
    }
};

// Member order matters: the engine receives the address of assets, so assets must be built first
// and destroyed last. The opener keeps this pointer, so the object must stay where it was built.
struct LinkEngine {
    explicit LinkEngine(std::string config) {
        // The engine already exists by now, so the text must be in place before the first menu
        // call reads it.
        assets.config = std::move(config);
        tw::Links::SetOpener(t.engine, [this](std::string_view url) {
            started.emplace_back(url);
            return true;
        });
    }
    OneFile assets;
    tw::test::TestEngine t{1, &assets};
    std::vector<std::string> started;
};

TEST(MenuLinks, PercentEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(MenuLinks::PercentEncode("com.tarnwick.sniper_2-x~"), "com.tarnwick.sniper_2-x~");
    EXPECT_EQ(MenuLinks::PercentEncode("a&b=c#d/e?f%"), "a%26b%3Dc%23d%2Fe%3Ff%25");
    // Encoding works byte by byte: one accented letter is two UTF-8 bytes and becomes two escapes.
    EXPECT_EQ(MenuLinks::PercentEncode("\xC3\xA9"), "%C3%A9");
}

TEST(MenuLinks, StorePageCarriesTheEncodedPackageAndGoesToTheOpener) {
    LinkEngine le(R"({"storePagePrefix": "https://store.example/details?id=", "sisterGame1": "com.x&evil=1"})");
    EXPECT_TRUE(MenuLinks::OpenStorePage(le.t.engine, MenuLinks::kSisterGame1));
    ASSERT_EQ(le.started.size(), 1u);
    // The & and = inside the package id arrive as %26 and %3D, so they cannot add a second query
    // parameter.
    EXPECT_EQ(le.started.front(), "https://store.example/details?id=com.x%26evil%3D1");
    EXPECT_EQ(tw::Links::LastOpened(le.t.engine), le.started.front());
}

TEST(MenuLinks, UnsafeValuesAndLinksAreRefusedWithOneWarning) {
    struct Case {
        const char* what;
        const char* config;
        bool store;
    };
    // The space and the control character are refused although encoding could have escaped them.
    const Case cases[] = {
        {"space in the package", R"({"storePagePrefix": "https://s.example/?id=", "sisterGame2": "com.a b"})", true},
        {"quote in the prefix", R"({"storePagePrefix": "https://s.example/?id=\"", "sisterGame2": "com.a"})", true},
        {"control character", R"({"storePagePrefix": "https://s.example/?id=", "sisterGame2": "com.a\u0007"})", true},
        {"missing value", R"({"storePagePrefix": "https://s.example/?id="})", true},
        {"not https", R"({"privacyPolicyUrl": "http://s.example/privacy"})", false},
        {"a command, not a link", R"({"privacyPolicyUrl": "file:///etc/passwd"})", false},
        {"not JSON", "{oops", false},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case keeps the last opened link and the recorded list from
        // carrying over.
        LinkEngine le(c.config);
        tw::LogCapture log;
        const bool opened = c.store ? MenuLinks::OpenStorePage(le.t.engine, MenuLinks::kSisterGame2)
                                    : MenuLinks::OpenConfigured(le.t.engine, MenuLinks::kPrivacyPolicyUrl);
        EXPECT_FALSE(opened) << c.what;
        EXPECT_TRUE(le.started.empty()) << c.what;
        EXPECT_EQ(log.Count(tw::LogLevel::Warning), 1) << c.what;
        EXPECT_EQ(tw::Links::LastOpened(le.t.engine), "") << c.what;
    }
}

TEST(MenuLinks, WithoutAnOpenerTheLinkIsLogged) {
    OneFile assets;
    assets.config = R"({"privacyPolicyUrl": "https://s.example/privacy"})";
    tw::test::TestEngine t(1, &assets);
    tw::LogCapture log;
    // Logging the link counts as success, so the result is true even with no opener set.
    EXPECT_TRUE(MenuLinks::OpenConfigured(t.engine, MenuLinks::kPrivacyPolicyUrl));
    EXPECT_TRUE(log.Contains("open link https://s.example/privacy"));
}

}  // namespace
