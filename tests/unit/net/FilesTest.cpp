// Files of the data folder: atomic replacement, and nothing outside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "TestEngine.h"
#include "engine/io/DataFiles.h"
#include "platform/Files.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Gives the tests a temporary data folder and an engine pointed at it, then drives the file
// functions with paths inside and outside that folder. In() builds paths from the folder the
// engine reports, not from the one it was given. The last test uses a separate engine with no
// folder set.
struct FilesTest : ::testing::Test {
    FilesTest() { Files::SetPersistentDataPath(t.engine, dir.path()); }
    std::string In(const std::string& name) const { return Files::PersistentDataPath(t.engine) + "/" + name; }
    test::TempFolder dir;
    mutable test::TestEngine t;
};

TEST_F(FilesTest, WriteReplacesWholeAndLeavesNoTemporary) {
    const std::string path = In("icon_1.jpg");
    EXPECT_FALSE(Files::Exists(t.engine, path));
    // The length is passed because the text holds a zero byte: 5 + 1 + 5 is 11. It is also longer
    // than "second", so leftover bytes would show up when reading back.
    Files::WriteAllBytes(t.engine, path, std::string("first\0bytes", 11));
    Files::WriteAllBytes(t.engine, path, "second");
    EXPECT_TRUE(Files::Exists(t.engine, path));
    EXPECT_EQ(Files::ReadAllBytes(t.engine, path), "second");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    // A temporary file left by either write would raise the count above one.
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, FoldersAreMadeAndSeen) {
    const std::string folder = In("cache/sub");
    EXPECT_FALSE(Files::DirectoryExists(t.engine, folder));
    Files::CreateDirectory(t.engine, folder);
    EXPECT_TRUE(Files::DirectoryExists(t.engine, folder));
    EXPECT_TRUE(Files::DirectoryExists(t.engine, Files::PersistentDataPath(t.engine)));
    EXPECT_FALSE(Files::Exists(t.engine, folder)) << "a folder is not a file";
}

TEST_F(FilesTest, NothingOutsideTheFolder) {
    test::TempFolder outside;
    // The link's own path lies within the data folder but its target does not, so comparing path
    // text alone would accept it.
    fs::create_directory_symlink(outside.path(), dir.path() / "link");
    const std::string escapes[] = {
        In("../escaped.jpg"),
        In("a/../../escaped.jpg"),
        (outside.path() / "escaped.jpg").string(),
        In("link/escaped.jpg"),
        "relative.jpg",
    };
    for (const auto& path : escapes) {
        EXPECT_THROW(Files::WriteAllBytes(t.engine, path, "x"), FileError) << path;
        // Asking about a refused path answers false and does not throw, unlike writing or reading
        // one.
        EXPECT_FALSE(Files::Exists(t.engine, path)) << path;
    }
    EXPECT_THROW(Files::CreateDirectory(t.engine, In("link/deeper")), FileError);
    EXPECT_THROW(Files::ReadAllBytes(t.engine, "/etc/passwd"), FileError);
    // Checked from the other side: neither the write nor the folder creation reached the link's
    // target.
    EXPECT_TRUE(fs::is_empty(outside.path()));
}

TEST_F(FilesTest, MissingFileFailsCleanly) {
    EXPECT_THROW(Files::ReadAllBytes(t.engine, In("none.jpg")), FileError);
}

TEST(FilesNoFolderTest, EveryOperationFails) {
    test::TestEngine other;
    EXPECT_EQ(Files::PersistentDataPath(other.engine), "");
    EXPECT_THROW(Files::WriteAllBytes(other.engine, "/tmp/x", "x"), FileError);
    // The file normally exists on a Unix system, so false comes from the lack of a data folder.
    EXPECT_FALSE(Files::Exists(other.engine, "/etc/passwd"));
}

}  // namespace
}  // namespace tw
