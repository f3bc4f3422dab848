/*
 * Confines an engine's file operations to one folder, which SetPersistentDataPath stores in the
 * engine's DataFolder slot and which has to be set before the rest can succeed. Paths from the
 * caller go through Inside, a check on the text of the path alone; the two operations that change
 * the disk then call RequireRealInside to follow links as well. The yes-or-no queries turn a
 * refusal into false, while reading, writing and creating folders throw FileError.
 */
#include "engine/io/DataFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Files.h"

namespace tw::Files {

namespace fs = std::filesystem;

namespace {

struct DataFolder {
    fs::path root;  // lexically normal and absolute, or empty
};

std::string Message(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// The path inside the data folder, or FileError when it names anything
// outside it (a climb with "..", another absolute path).
fs::path Inside(Engine& engine, std::string_view text) {
    const fs::path& root = engine.Slot<DataFolder>().root;
    if (root.empty()) throw FileError("no persistent data folder in this run");
    if (text.find('\0') != std::string_view::npos) throw FileError("a file name holds a NUL byte");
    // A relative name is resolved against the process's current directory, not the data folder,
    // and ".." is folded away before comparing. With root /data, "/data/a/../b" becomes /data/b
    // and passes, while "/data/../etc" becomes /etc, whose relative form starts with ".." and is
    // refused.
    const fs::path p = fs::absolute(fs::path(text)).lexically_normal();
    const fs::path rel = p.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") {
        throw FileError("refused a path outside the data folder: " + std::string(text));
    }
    return p;
}

// Folders met on the way may be links; where the path really ends up must
// still be inside the folder.
void RequireRealInside(Engine& engine, const fs::path& p) {
    std::error_code ec;
    // weakly_canonical accepts a tail that does not exist yet, so folders about to be created can
    // be checked. The root is resolved too, since it may itself be reached through a link.
    const fs::path root = fs::weakly_canonical(engine.Slot<DataFolder>().root, ec);
    const fs::path real = fs::weakly_canonical(p, ec);
    if (ec) throw FileError("cannot resolve " + p.string() + ": " + ec.message());
    const fs::path rel = real.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") throw FileError("refused a path outside the data folder: " + p.string());
}

// Flushes the folder's entries so a finished rename survives a crash; failures are ignored, as the
// new file is already in place by then.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void SetPersistentDataPath(Engine& engine, const fs::path& folder) {
    engine.Slot<DataFolder>().root = folder.empty() ? fs::path() : fs::absolute(folder).lexically_normal();
}

std::string PersistentDataPath(Engine& engine) {
    std::string root = engine.Slot<DataFolder>().root.string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

bool DirectoryExists(Engine& engine, std::string_view path) {
    try {
        std::error_code ec;
        return fs::is_directory(Inside(engine, path), ec);
    } catch (const FileError&) {
        return false;
    }
}

void CreateDirectory(Engine& engine, std::string_view path) {
    const fs::path p = Inside(engine, path);
    RequireRealInside(engine, p);
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) throw FileError("cannot create the folder " + std::string(path) + ": " + ec.message());
}

bool Exists(Engine& engine, std::string_view path) {
    try {
        std::error_code ec;
        return fs::is_regular_file(Inside(engine, path), ec);
    } catch (const FileError&) {
        return false;
    }
}

std::string ReadAllBytes(Engine& engine, std::string_view path) {
    const fs::path p = Inside(engine, path);
    std::ifstream in(p, std::ios::binary);
    if (!in) throw FileError(Message("cannot read", std::string(path), errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw FileError("cannot read " + std::string(path));
    return std::move(bytes).str();
}

void WriteAllBytes(Engine& engine, std::string_view path, std::string_view bytes) {
    const fs::path p = Inside(engine, path);
    if (p.filename().empty() || p.filename() == ".") throw FileError("not a file name: " + std::string(path));
    // The parent is resolved rather than the target, because the rename replaces a link at that
    // name instead of following it. Naming the data folder itself is also refused, as its parent
    // lies outside.
    RequireRealInside(engine, p.parent_path());
    // The temporary sits beside the target, so the rename never crosses
    // file systems and readers see the old file or the new one, whole.
    static std::atomic<unsigned> counter{0};
    // For save.dat, process 412 and a counter at 0 this gives .save.dat.tmp412-0; with O_EXCL
    // below, a leftover of that name is an error and is not overwritten.
    const fs::path temp = p.parent_path() / ("." + p.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter++));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError(Message("cannot write", std::string(path), errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal can interrupt a write before any byte is taken; the same bytes are then tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved first, since close and unlink may change errno.
            int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw FileError(Message("cannot write", std::string(path), err));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw FileError(Message("cannot write", std::string(path), err));
    }
    if (::rename(temp.c_str(), p.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw FileError(Message("cannot replace", std::string(path), err));
    }
    SyncFolder(p.parent_path());
}

}  // namespace tw::Files
