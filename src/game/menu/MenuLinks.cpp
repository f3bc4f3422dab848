/*
 * Turns entries of config.json into links and hands them to tw::Links::Open. Both openers go
 * through ConfigValue, which reads and parses the file anew on each call and returns a value only
 * after its type, emptiness and character checks pass. A failed check logs one warning naming the
 * key, and the opener then returns false without calling Open.
 */
#include "game/menu/MenuLinks.h"

#include "platform/Json.h"
#include "platform/Links.h"
#include "platform/Log.h"

namespace MenuLinks {

namespace {
constexpr std::string_view kConfigFile = "config.json";

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool Clean(std::string_view value) {
    // The bytes are read as unsigned, so those from 0x80 up, as in UTF-8 text, pass; as negative
    // signed values they would count as below 0x20 and be refused.
    for (unsigned char c : value) {
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    }
    return true;
}

void Refuse(std::string_view key, std::string_view why) {
    tw::Log::Warning("link not opened: config value \"" + std::string(key) + "\" " + std::string(why));
}
}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits give the first digit and the low four the second: a slash, 0x2F,
            // becomes %2F.
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::optional<std::string> ConfigValue(tw::Engine& engine, std::string_view key) {
    const tw::Assets* assets = nullptr;
    try {
        assets = &engine.assets();
    } catch (const std::exception&) {
        Refuse(key, "cannot be read: this run has no assets");
        return std::nullopt;
    }
    auto text = assets->ReadText(kConfigFile);
    if (!text) {
        Refuse(key, "cannot be read: config.json is missing");
        return std::nullopt;
    }
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    tw::Json doc = tw::Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Refuse(key, "cannot be read: config.json is not a JSON object");
        return std::nullopt;
    }
    auto it = doc.find(std::string(key));
    if (it == doc.end() || !it->is_string()) {
        Refuse(key, "is missing or not a text");
        return std::nullopt;
    }
    std::string value = it->get<std::string>();
    if (value.empty()) {
        Refuse(key, "is empty");
        return std::nullopt;
    }
    if (!Clean(value)) {
        Refuse(key, "holds spaces, quotes or control characters");
        return std::nullopt;
    }
    return value;
}

bool OpenStorePage(tw::Engine& engine, std::string_view packageKey) {
    auto prefix = ConfigValue(engine, kStorePagePrefix);
    if (!prefix) return false;
    auto package = ConfigValue(engine, packageKey);
    if (!package) return false;
    // Only the package is encoded. Encoding the prefix as well would turn any ':' or '/' in it
    // into %3A or %2F.
    return tw::Links::Open(engine, *prefix + PercentEncode(*package));
}

bool OpenConfigured(tw::Engine& engine, std::string_view urlKey) {
    auto url = ConfigValue(engine, urlKey);
    return url && tw::Links::Open(engine, *url);
}

}  // namespace MenuLinks
