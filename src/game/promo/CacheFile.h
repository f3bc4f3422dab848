#pragma once
// The picture cache as both displays read it, and the path form the log
// lines show.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Sprite.h"

namespace Promo {

// The data folder joined with a cache file name.
std::string CachePath(const std::string& fileName);
// `path` with every "/" replaced by a single backslash.
std::string Backslashed(std::string_view path);
// The folder part of `path` ("" when it has none).
std::string FolderOf(std::string_view path);

// The file's bytes, or nothing when the folder or the file is missing or it
// cannot be read (each logged). `logLoaded` adds the "Loaded Data from: "
// line on success.
std::optional<std::string> LoadCachedFile(const std::string& path, bool logLoaded);

// A cache file's bytes as a picture, decoded off the main thread.
struct CachedPicture {
    std::optional<tw::Sprite> sprite;  // nothing when the bytes were refused
    // Refused bytes that this run downloaded: fetching them again would
    // bring the same, so their link is refused for the run.
    bool refusedDownload = false;
};

// Decodes `bytes` of the cache file `fileName` in the background into the
// picture named after the file; on a later frame calls `then` (a refusal
// logs one warning).
void DecodeCachedPicture(const std::string& fileName, std::string bytes, std::function<void(const CachedPicture&)> then);

// The picture a cache file decodes to, once it has been (the name a sprite
// shows).
std::string CachedPictureName(const std::string& fileName);

}  // namespace Promo
