#pragma once
// The picture cache as both displays read it, and the path form the log
// lines show.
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

// The bytes as a picture named after the cache file, or nothing (with a
// warning) when they are refused: a refused picture counts as missing.
std::optional<tw::Sprite> DecodeCachedPicture(const std::string& fileName, const std::string& bytes);

}  // namespace Promo
