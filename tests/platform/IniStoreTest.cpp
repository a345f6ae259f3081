// The local store on a real file in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/IniStore.h"

#include <sys/resource.h>

#include <csignal>

namespace {

using platform::IniStore;

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failure here ends only this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class IniStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared after dir, which its initializer uses. The zelk2 folder does not exist yet, so the
    // first write has to create it.
    QString path = dir.filePath("zelk2/mydata01.ini");
};

TEST_F(IniStoreTest, ValuesSurviveInTheFileAndEachWriteKeepsTheOtherKeys) {
    {
        IniStore store(path);
        EXPECT_TRUE(store.writeUInt("startCounter", 7));
        EXPECT_TRUE(store.writeUInt("MsgBoxLanguage", 2));
        // 4294967295 is the largest 32-bit unsigned value; a store that went through a signed int
        // would lose it.
        EXPECT_TRUE(store.writeUInt("startCounter", 4294967295u));
    }
    QByteArray onDisk = contentsOf(path);
    EXPECT_TRUE(onDisk.contains("startCounter=4294967295\n")) << onDisk.constData();
    EXPECT_TRUE(onDisk.contains("MsgBoxLanguage=2\n")) << onDisk.constData();
    // The second write of the key replaced its line instead of adding another.
    EXPECT_EQ(onDisk.count("startCounter"), 1);

    // A second store on the same path shows that the values come from the file and not from the
    // first store's memory.
    IniStore reopened(path);
    EXPECT_EQ(reopened.readUInt("startCounter"), 4294967295u);
    EXPECT_EQ(reopened.readUInt("MsgBoxLanguage"), 2u);
    // Nothing of the temporary file that the write went through is left beside the store.
    EXPECT_EQ(QDir(dir.filePath("zelk2")).entryList(QDir::Files), QStringList{"mydata01.ini"});
}

TEST_F(IniStoreTest, MissingFileOrKeyIsAbsent) {
    IniStore store(path);
    EXPECT_EQ(store.readUInt("startCounter"), std::nullopt);
    ASSERT_TRUE(store.writeUInt("MsgBoxLanguage", 1));
    EXPECT_EQ(store.readUInt("startCounter"), std::nullopt);
}

TEST_F(IniStoreTest, UnreadableValuesAreAbsentAndTheStoreStillWrites) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("zelk2")));
    // The first entry gives its length because it contains NUL bytes, at which a plain C string
    // would end. The others are near misses: 4294967296 is one past the largest value, and signs,
    // trailing letters, inner spaces, hexadecimal and fractions are refused rather than read in
    // part.
    const QByteArray garbled[] = {
        QByteArray("\x00\xFF\xFE\x01startCounter\x00=\x89PNG\r\n\x1a\n", 20),
        "startCounter=abc\nMsgBoxLanguage=2x\n",
        "startCounter=-1\nMsgBoxLanguage=+2\n",
        "startCounter=4294967296\nMsgBoxLanguage=1 2\n",
        "startCounter=\nMsgBoxLanguage\n",
        "[General]\nstartCounter=0x10\nMsgBoxLanguage=1.5\n",
    };
    for (const QByteArray& bytes : garbled) {
        SCOPED_TRACE(bytes.toStdString());
        writeFile(path, bytes);
        IniStore store(path);
        EXPECT_EQ(store.readUInt("startCounter"), std::nullopt);
        EXPECT_EQ(store.readUInt("MsgBoxLanguage"), std::nullopt);
        // Garbled contents must not block later writes; the value is then read back through a
        // fresh store.
        ASSERT_TRUE(store.writeUInt("startCounter", 3));
        EXPECT_EQ(IniStore(path).readUInt("startCounter"), 3u);
    }
}

TEST_F(IniStoreTest, UnwritablePlaceReturnsFalse) {
    // A file where the store's folder should be: no one, not even the superuser, can make the folder.
    writeFile(dir.filePath("zelk2"), "in the way");
    IniStore store(path);
    EXPECT_FALSE(store.writeUInt("startCounter", 1));
    EXPECT_EQ(store.readUInt("startCounter"), std::nullopt);
}

// Files this process writes can grow to `bytes` at most while it lives, as on a disk that is full: a
// write past that fails with EFBIG, after the first bytes have landed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
        // the store can handle.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. Keeping the hard limit is what allows the destructor to
        // raise the soft one again without privileges.
        rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal's old action returns, so no write can meet the low
        // limit while the signal is deadly.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST_F(IniStoreTest, AWriteThatCannotBeCompletedLeavesTheStoreAsItWas) {
    IniStore store(path);
    ASSERT_TRUE(store.writeUInt("startCounter", 7));
    ASSERT_TRUE(store.writeUInt("MsgBoxLanguage", 3));
    const QByteArray before = contentsOf(path);
    // Starts as true so that only the store's own answer can make the check below pass. That check
    // waits until the limit is lifted, since the limit covers every file the process writes,
    // including redirected test output.
    bool written = true;
    {
        // Room for the first few bytes of the new file only.
        FileSizeLimit full(12);
        written = store.writeUInt("startCounter", 8);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(contentsOf(path), before);
    EXPECT_EQ(store.readUInt("startCounter"), 7u);
    EXPECT_EQ(store.readUInt("MsgBoxLanguage"), 3u);
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also
    // show.
    EXPECT_EQ(QDir(dir.filePath("zelk2")).entryList(QDir::Files | QDir::Hidden), QStringList{"mydata01.ini"});
}

TEST_F(IniStoreTest, TemporaryFilesOfUnfinishedWritesGoWhenTheStoreOpens) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("zelk2")));
    writeFile(path, "[General]\nstartCounter=5\n");
    // Looks like the temporary file of a write that was cut short. The .bak file shares its prefix
    // but must survive, so matching on the prefix alone would delete a user's file.
    writeFile(dir.filePath("zelk2/mydata01.ini.a1B2c3"), "[Gene");
    writeFile(dir.filePath("zelk2/mydata01.ini.bak"), "the user's own copy");
    writeFile(dir.filePath("zelk2/notes.txt"), "not ours");
    IniStore store(path);
    EXPECT_EQ(store.readUInt("startCounter"), 5u);
    EXPECT_EQ(QDir(dir.filePath("zelk2")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"mydata01.ini", "mydata01.ini.bak", "notes.txt"}));
}

TEST(IniStoreDefaultPathTest, FollowsTheUsersConfigFolder) {
    // Kept so that the variable can be put back afterwards; if it was unset, it is unset again
    // rather than left empty.
    QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(IniStore::defaultPath(), "/somewhere/config/zelk2/mydata01.ini");
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
