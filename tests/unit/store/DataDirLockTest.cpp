/*
 * Checks the lock that keeps a data folder to one holder at a time, through real files in
 * temporary folders. Conflicts are tried both from a forked child and from a second lock object in
 * the same process. A child can't report through the test framework, so it passes its result back
 * as an exit code that the parent turns into expectations. The failure cases check the status
 * together with a part of the error text.
 */
#include "engine/app/DataDirLock.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace tw {
namespace {

namespace fs = std::filesystem;

// Tries the lock from another process; true when it got it.
bool LockableByAnotherProcess(const fs::path& dir) {
    // The child inherits the parent's open lock file, but its exit closes only its own copy, so a
    // lock the parent holds survives this probe. Exit code 0 means locked, 1 in use and 2 any
    // other failure; 2 fails the test instead of passing for "in use".
    const pid_t child = ::fork();
    if (child == 0) {
        DataDirLock lock(dir);
        ::_exit(lock.held() ? 0 : lock.status() == DataDirLock::Status::InUse ? 1 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(DataDirLock, CreatesTheFolderAndHoldsTheLockWhileAlive) {
    test::TempDir tmp;
    const fs::path data = tmp.path() / "a" / "b";
    // The optional lets the test release the lock halfway with reset(), which runs the destructor.
    std::optional<DataDirLock> lock(std::in_place, data);
    ASSERT_TRUE(lock->held()) << lock->error();
    EXPECT_TRUE(lock->error().empty());
    EXPECT_TRUE(fs::is_regular_file(data / ".lock"));
    EXPECT_EQ(lock->lockPath(), data / ".lock");

    EXPECT_FALSE(LockableByAnotherProcess(data));
    {
        // flock belongs to the open file, so a second open here conflicts too.
        DataDirLock second(data);
        EXPECT_EQ(second.status(), DataDirLock::Status::InUse);
        EXPECT_EQ(second.error(), "data folder " + data.string() +
                                      " is in use by another Tarnwick (lock " +
                                      (data / ".lock").string() + ")");
    }
    EXPECT_FALSE(LockableByAnotherProcess(data));  // the failed attempt released nothing

    lock.reset();
    EXPECT_TRUE(LockableByAnotherProcess(data));
    DataDirLock again(data);
    EXPECT_TRUE(again.held());
}

TEST(DataDirLock, FailsWithAReasonWhenTheFolderIsUnusable) {
    test::TempDir tmp;
    test::WriteBytes(tmp.path() / "file", "x");
    // A regular file stands where a parent folder is needed, so the folder can't be created.
    DataDirLock underFile(tmp.path() / "file" / "data");
    EXPECT_EQ(underFile.status(), DataDirLock::Status::Failed);
    EXPECT_NE(underFile.error().find("cannot create data folder"), std::string::npos);

    // The lock is our own file; a link planted in its place is not followed.
    fs::create_directories(tmp.path() / "data");
    // The link's target does not exist. An open that followed the link and created the file would
    // make it, which the last check rules out.
    fs::create_symlink(tmp.path() / "target", tmp.path() / "data" / ".lock");
    DataDirLock viaLink(tmp.path() / "data");
    EXPECT_EQ(viaLink.status(), DataDirLock::Status::Failed);
    EXPECT_NE(viaLink.error().find("cannot open lock"), std::string::npos);
    EXPECT_FALSE(fs::exists(tmp.path() / "target"));
}

// Root ignores permissions, so the child drops to an unprivileged user.
TEST(DataDirLock, LocksAReadOnlyFolderThatHasItsLockFile) {
    test::TempDir tmp;
    { DataDirLock first(tmp.path()); }
    fs::permissions(tmp.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped before the user, because after setuid the process may no longer
        // change its group. Code 99 marks a failed drop, which the parent turns into a skip.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        DataDirLock lock(tmp.path());
        if (!lock.held()) ::_exit(1);
        // A second attempt must find the lock in use, which shows that the first really took it on
        // the read-only folder.
        DataDirLock second(tmp.path());
        ::_exit(second.status() == DataDirLock::Status::InUse ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "cannot drop to an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tw
