#include "game/promo/CacheFile.h"

#include <exception>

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
        tw::Log::Warning("Failed To Load Data from: " + Backslashed(path));
        tw::Log::Warning(std::string("Error: ") + e.what());
        return std::nullopt;
    }
}

std::optional<tw::Sprite> DecodeCachedPicture(const std::string& fileName, const std::string& bytes) {
    try {
        return tw::Images::LoadPicture(tw::Engine::Get(), "promo/" + fileName, bytes);
    } catch (const tw::ImageError& e) {
        tw::Log::Warning(fileName + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace Promo
