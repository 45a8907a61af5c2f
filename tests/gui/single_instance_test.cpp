/*
 * Checks the lock that lets only one copy of a program run: a second holder of the same name is
 * refused while the first lives, and other names get their own locks. Without XDG_RUNTIME_DIR the
 * lock name carries the user's id, and a folder where no lock can be made counts as another
 * running copy.
 */
#include "gui/single_instance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "temp_dir.h"

namespace quelvane {
namespace {

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds) {
    TempDir dir;
    {
        const SingleInstance first(instance_name, dir.path());
        ASSERT_TRUE(first.acquired());
        EXPECT_EQ(first.lock_file().filename(), "Quelvanes.exe__32.lock");
        // Refused while `first` is still in scope; the lock lasts as long as its holder.
        const SingleInstance second(instance_name, dir.path());
        EXPECT_FALSE(second.acquired());
        // A different name makes its own lock in the same folder.
        const SingleInstance other_program("Autre", dir.path());
        EXPECT_TRUE(other_program.acquired());
    }
    // The lock file stays behind, but a lock dies with its holder: the next copy starts.
    const SingleInstance next(instance_name, dir.path());
    EXPECT_TRUE(next.acquired());
}

TEST(SingleInstance, SharedTemporaryFolderGivesEachUserHisOwnLock) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime ? runtime : "";
    // Unset so that the lock falls back to a shared folder; the saved value is restored
    // afterwards.
    unsetenv("XDG_RUNTIME_DIR");
    {
        const SingleInstance copy;
        EXPECT_EQ(copy.lock_file().filename(), "Quelvanes.exe__32." + std::to_string(::getuid()) + ".lock");
    }
    if (runtime) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST(SingleInstance, UnwritableFolderCountsAsAnotherCopy) {
    const SingleInstance copy(instance_name, "/proc/no such folder");
    EXPECT_FALSE(copy.acquired());
}

}  // namespace
}  // namespace quelvane
