// Session table pieces: name cleaning, the path table, the oldest session, the
// session layer's start on disk and the release of stray libraries.
#include <windows.h>

#include <cstring>

#include "QuillmarkSession/sanitizeName.h"
#include "QuillmarkSession/sessionFolders.h"
#include "QuillmarkSession/sessionLayer.h"
#include "QuillmarkSession/sessionRelease.h"
#include "QuillmarkSession/sessionTable.h"
#include "QuillmarkSession/tests/sessionTestSupport.h"

TEST(SanitizeName, DropsPathAndShellCharacters) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"..\\..\\a", "....a"},
        {"..", ""},
        {"a<b>:c", "abc"},
        {"x\"/|?*;&$`'y", "xy"},
        {"...", "..."},
        {"../..", "...."},
        {"./.", ""},
        {"Vel", "Vel"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        memset(buffer, 'Z', sizeof buffer);
        strcpy(buffer, c.input);
        SanitizeName(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.expected) << c.input;
        for (size_t i = strlen(c.expected); i < sizeof buffer; i++) ASSERT_EQ(buffer[i], '\0') << c.input;
    }
}

TEST(SanitizeName, ReadsNoFurtherThanTheSize) {
    char buffer[8] = {'a', 'b', ':', 'c', 'd', 'e', '\0', 'x'};
    SanitizeName(buffer, 3);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(buffer[3], 'c');  // beyond the size: untouched
}

TEST(CheckPathTable, AcceptsOnlyTheRowsIgnoringCase) {
    struct Case {
        const char* libDir;
        const char* comName;
        bool accepted;
    };
    const Case cases[] = {
        {"Vel", "VelOrvTokenSignAdapter", true},
        {"vel", "HARROWADAPTER", true},
        {"VEL", "trellisadapter", true},
        {"Vel", "OtherAdapter", false},
        {"Other", "harrowAdapter", false},
        {"", "", false},
        {nullptr, "harrowAdapter", false},
        {"Vel", nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckPathTable(c.libDir, c.comName), c.accepted)
            << (c.libDir ? c.libDir : "(none)") << " " << (c.comName ? c.comName : "(none)");
    }
}

TEST(FindOldestSession, TakesTheSmallestCreationNumber) {
    for (int64_t& order : sessionOrder) order = -1;
    EXPECT_EQ(FindOldestSession(), -1);
    sessionOrder[7] = 12;
    sessionOrder[3] = 40;
    sessionOrder[20] = 9;
    EXPECT_EQ(FindOldestSession(), 20);
    sessionOrder[1] = 9;  // equal numbers: the lower index
    EXPECT_EQ(FindOldestSession(), 1);
    for (int64_t& order : sessionOrder) order = -1;
}

class SessionLayerStart : public SessionLayerTest {};

TEST_F(SessionLayerStart, WritesTheVersionFileAndFreshSessionFolders) {
    std::wstring versionFile = dataFolder + L"\\VelmoraQuillmarkMainVersion";
    EXPECT_EQ(readWholeFile(versionFile), "Quillmark version=3.0.23.0721");
    for (int i = 0; i < SESSION_SLOT_COUNT; i++) {
        EXPECT_TRUE(fileThere(dataFolder + L"\\Tempfile\\Session_" + std::to_wstring(i))) << i;
    }

    // A later start rewrites the version file and empties "Tempfile".
    writeTextFile(versionFile, "Quillmark version=1.0.0.0 and more");
    writeTextFile(dataFolder + L"\\Tempfile\\Session_3\\left.dll", "stale");
    InitSessionLayer(programFolder.c_str());
    EXPECT_EQ(readWholeFile(versionFile), "Quillmark version=3.0.23.0721");
    EXPECT_FALSE(fileThere(dataFolder + L"\\Tempfile\\Session_3\\left.dll"));
    EXPECT_TRUE(fileThere(dataFolder + L"\\Tempfile\\Session_3"));
}

TEST_F(SessionLayerStart, ReleasingAFreeSlotDoesNothing) {
    size_t before = log.lines().size();
    ReleaseAdapter(5);
    ReleaseAdapter(-1);
    EXPECT_EQ(log.lines().size(), before);
}

TEST_F(SessionLayerStart, StopRemovesStrayLibrariesOfTheDataFolder) {
    // The data folder's name holds a blank: the deletion must quote it.
    std::wstring hidden = dataFolder + L"\\hidden.dll";
    writeTextFile(dataFolder + L"\\stray.dll", "x");
    writeTextFile(hidden, "x");
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    writeTextFile(dataFolder + L"\\notes.txt", "kept");
    ReleaseAllAdapters();
    EXPECT_FALSE(fileThere(dataFolder + L"\\stray.dll"));
    EXPECT_FALSE(fileThere(hidden));
    EXPECT_TRUE(fileThere(dataFolder + L"\\notes.txt"));
    EXPECT_TRUE(fileThere(installedPath(L"harrowAdapter")));
}
