/*
 * Tests the file storage and the credentials file on a real folder, which the fixture makes empty
 * and deletes afterwards. Results are mostly read through a fresh object or by listing the folder,
 * so they show what is on disk and not what an object remembers. Write errors come from a replaced
 * write function, and the kind of failure tells the cases apart.
 */
#include <cerrno>
#include <filesystem>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hosts/desktop/DesktopCredentials.h"
#include "hosts/desktop/FileStorage.h"

namespace hosts {
namespace {

using engine::Failure;

struct AFileStorage : testing::Test {
    AFileStorage() {
        // The process id keeps test programs that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("vovuzazuz-storage-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~AFileStorage() override { std::filesystem::remove_all(folder); }

    std::string contentOf(const std::string& name) const {
        // A failure comes back in angle brackets, so a failed comparison prints the reason in
        // place of the content.
        const auto read = FileStorage(folder).read(name);
        return read ? engine::textOf(read.value()) : "<" + read.failure().message + ">";
    }
    // The order of a directory listing is not specified, so comparing with a fixed order works
    // only for a single name.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            found.push_back(entry.path().filename());
        }
        return found;
    }

    std::string folder;
};

TEST_F(AFileStorage, ReplacesWholeFilesAndRemovesThem) {
    FileStorage storage(folder);
    ASSERT_TRUE(storage.write("store.amf", engine::bytesOf("first, longer content")));
    // The second content is shorter on purpose: written over the first without cutting it, the
    // file would read "second longer content".
    ASSERT_TRUE(storage.write("store.amf", engine::bytesOf("second")));
    EXPECT_EQ(contentOf("store.amf"), "second");
    EXPECT_THAT(names(), testing::ElementsAre("store.amf"));

    ASSERT_TRUE(storage.remove("store.amf"));
    EXPECT_EQ(storage.read("store.amf").failure().kind, Failure::Kind::Missing);
    EXPECT_TRUE(storage.remove("store.amf")) << "removing what is gone fails";
    // A name that leads out of the folder is refused, not resolved.
    EXPECT_EQ(storage.write("../escape", {}).failure().kind, Failure::Kind::Refused);
}

TEST_F(AFileStorage, RenamesAFileItCannotReadOverAnother) {
    FileStorage storage(folder);
    ASSERT_TRUE(storage.write("store.amf", engine::bytesOf("kept")));
    // The target exists already, so the rename has to replace it.
    ASSERT_TRUE(storage.write("store.amf.unreadable", engine::bytesOf("older")));
    ::chmod((folder + "/store.amf").c_str(), 0);
    // With mode 0 an ordinary user cannot open the file, but a rename needs rights on the folder
    // only. A way round by reading and copying would fail here.
    ASSERT_TRUE(storage.rename("store.amf", "store.amf.unreadable"));
    ::chmod((folder + "/store.amf.unreadable").c_str(), 0644);
    EXPECT_THAT(names(), testing::ElementsAre("store.amf.unreadable"));
    EXPECT_EQ(contentOf("store.amf.unreadable"), "kept");
    EXPECT_EQ(storage.rename("store.amf", "other").failure().kind, Failure::Kind::Missing);
    EXPECT_EQ(storage.rename("store.amf.unreadable", "../out").failure().kind,
              Failure::Kind::Refused);
}

TEST_F(AFileStorage, KeepsTheOldContentWhenAWriteIsCutOffOrTheDiskIsFull) {
    struct Case {
        const char* name;
        int error;
        Failure::Kind kind;
    };
    for (const Case& test : {Case{"cut off", EIO, Failure::Kind::Refused},
                             Case{"disk full", ENOSPC, Failure::Kind::Full}}) {
        FileStorage storage(folder);
        ASSERT_TRUE(storage.write("store.amf", engine::bytesOf("old content")));
        // Half the bytes reach the disk, then the writing stops.
        bool isFirst = true;
        // A short count is a legal result of a write, so the storage has to come back for the
        // rest, and that second call fails. If the 19 bytes are handed over at once, 9 reach the
        // disk.
        storage.setWriteFunction([&](int file, const void* bytes, size_t count) -> ssize_t {
            if (isFirst) {
                isFirst = false;
                return ::write(file, bytes, count / 2);
            }
            errno = test.error;
            return -1;
        });
        const auto status = storage.write("store.amf", engine::bytesOf("new content, longer"));
        ASSERT_FALSE(status) << test.name;
        EXPECT_EQ(status.failure().kind, test.kind) << test.name;
        // The old content survives only if the new one is not written over it in place.
        EXPECT_EQ(contentOf("store.amf"), "old content") << test.name;
        EXPECT_THAT(names(), testing::ElementsAre("store.amf")) << test.name << ": a part is left";
    }
}

TEST_F(AFileStorage, TellsWhetherItsFolderTakesFiles) {
    // Two levels are missing here, and both have to be made. /proc takes no new folders, not even
    // from root.
    EXPECT_TRUE(FileStorage(folder + "/deeper/still").prepare());
    EXPECT_FALSE(FileStorage("/proc/vovuzazuz").prepare());
}

TEST_F(AFileStorage, KeepsSecretsWithoutAKeyringInAFileOnlyItsOwnerReads) {
    DesktopCredentials credentials(folder, false);
    ASSERT_TRUE(credentials.store("password", "s3cret"));
    ASSERT_TRUE(credentials.store("token", "abc"));
    ASSERT_TRUE(credentials.erase("token"));
    // A second object has nothing in memory, so the value must come from the file.
    EXPECT_EQ(DesktopCredentials(folder, false).read("password"), "s3cret");
    EXPECT_EQ(credentials.read("token"), std::nullopt);

    struct stat status {};
    ASSERT_EQ(::stat((folder + "/" + DesktopCredentials::FILE_NAME).c_str(), &status), 0);
    // The mask drops the file type, which `st_mode` holds too. 0600 lets the owner read and write,
    // and nobody else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

} // namespace
} // namespace hosts
