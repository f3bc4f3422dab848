/*
 * Reads cached picture files from the data folder and turns their bytes into sprites.
 * LoadCachedFile reports each failure as an empty result, and DecodeCachedPicture hands over its
 * result later through a callback. Bytes that do not decode can also get their download source
 * refused.
 */
#include "game/promo/CacheFile.h"

#include <exception>

#include "game/promo/PictureRefusals.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Images.h"
#include "platform/Log.h"

namespace Promo {

std::string CachePath(const std::string& fileName) {
    return tw::Files::PersistentDataPath(tw::Engine::Get()) + "/" + fileName;
}

std::string Backslashed(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '/') c = '\\';
    }
    return out;
}

std::string FolderOf(std::string_view path) {
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    // Keeps the root for a path such as "/a.png"; "x/y/a.png" gives "x/y".
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::optional<std::string> LoadCachedFile(const std::string& path, bool logLoaded) {
    auto& engine = tw::Engine::Get();
    if (!tw::Files::DirectoryExists(engine, FolderOf(path))) {
        tw::Log::Warning("Directory does not exist");
        return std::nullopt;
    }
    if (!tw::Files::Exists(engine, path)) {
        tw::Log::Info("File does not exist");
        return std::nullopt;
    }
    try {
        std::string bytes = tw::Files::ReadAllBytes(engine, path);
        if (logLoaded) tw::Log::Info("Loaded Data from: " + Backslashed(path));
        return bytes;
    } catch (const std::exception& e) {
        // Read errors end here as an empty result, so callers need no handler of their own.
        tw::Log::Warning("Failed To Load Data from: " + Backslashed(path));
        tw::Log::Warning(std::string("Error: ") + e.what());
        return std::nullopt;
    }
}

std::string CachedPictureName(const std::string& fileName) { return "promo/" + fileName; }

void DecodeCachedPicture(const std::string& fileName, std::string bytes, std::function<void(const CachedPicture&)> then) {
    auto& engine = tw::Engine::Get();
    // Where these bytes came from is read now: a download may replace the
    // file before the decode is done.
    const std::string source = PictureRefusals::Of(engine).SourceOf(CachePath(fileName));
    const std::string name = CachedPictureName(fileName);
    tw::Images::LoadPictureInBackground(
        engine, name, std::move(bytes), [&engine, fileName, source, name, then = std::move(then)](const std::string& refusal) {
            CachedPicture picture;
            if (refusal.empty()) {
                picture.sprite = tw::Sprite{name};
            } else {
                tw::Log::Warning(fileName + ": " + refusal);
                // With no recorded source there is no link to refuse, so the picture is merely
                // left empty.
                if (!source.empty()) {
                    PictureRefusals::Of(engine).Refuse(source);
                    picture.refusedDownload = true;
                }
            }
            // Called for both outcomes, so the receiver has to test `sprite` before using it.
            then(picture);
        });
}

}  // namespace Promo
