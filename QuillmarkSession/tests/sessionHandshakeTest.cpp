// The first request of a session against real adapter copies: choosing the
// adapter, loading it, the handshake and the version checks.
#include <windows.h>

#include <functional>
#include <regex>

#include "QuillmarkSession/sessionRelease.h"
#include "QuillmarkSession/sessionTable.h"
#include "QuillmarkSession/tests/sessionTestSupport.h"

class SessionHandshake : public SessionLayerTest {};

TEST_F(SessionHandshake, NewSessionAnswersItsIdAndVersions) {
    writeTextFile(dataFolder + L"\\QuillmarkSetupVersion.txt", "3.1.4");
    Answer answer = dispatch({{"SessionId", ""},
                              {"FunctionName", "Echo"},
                              {"QuillmarkMode", "1"},
                              {"PathID", HARROW_PATH_ID},
                              {"InstallerName", "QuillmarkSetup"},
                              {"minServerVersion", "3.0.23.0721"},
                              {"minLibVersion", "2.1.0.7"}});
    EXPECT_TRUE(std::regex_match(answer["SessionID"], std::regex("[0-9A-Z]{8}_SID"))) << answer["SessionID"];
    EXPECT_EQ(answer["ServerVersion"], "3.0.23.0721");
    EXPECT_EQ(answer["LibVersion"], "2,1,0,7");
    EXPECT_EQ(answer["InstallerVersion"], "3.1.4");
    EXPECT_EQ(answer["result"], "0");
    EXPECT_EQ(standInVariable("QM_STANDIN_LAST_URL"), TEST_ORIGIN);

    int slot = findSessionSlot(answer["SessionID"].c_str());
    ASSERT_NE(slot, -1);
    EXPECT_EQ(sessionSlots[slot].browserMode, 1);
    // The session runs on its own copy, not on the installed file.
    EXPECT_TRUE(sessionSlots[slot].adapterPathIsCopy);
    EXPECT_TRUE(fileThere(copyPathOf(slot, L"harrowAdapter")));
}

// Which adapter a new session may load.
TEST_F(SessionHandshake, AdapterComesOnlyFromThePathTable) {
    struct Case {
        const char* pathId;
        const char* libDir;
        const char* comName;
        const char* result;
    };
    const Case cases[] = {
        {"e3349c2f8216490b8bee8d891eb51ece", "", "", "0"},
        {HARROW_PATH_ID, "Other", "Elsewhere", "0"},
        {"00000000000000000000000000000000", "Vel", "VelOrvTokenSignAdapter", "0"},
        {"00000000000000000000000000000000", "Vel", "OtherAdapter", "61009"},
        {"", "vel", "HARROWADAPTER", "0"},
        {"", "../Vel", "harrowAdapter", "61009"},
        {"", "Vel", "harrow<Adapter>", "0"},
        {"", "", "", "61009"},
        {"", "Vel", "", "61009"},
    };
    for (const Case& c : cases) {
        Answer answer = dispatch({{"SessionId", ""},
                                  {"FunctionName", "Echo"},
                                  {"PathID", c.pathId},
                                  {"LibDir", c.libDir},
                                  {"ComName", c.comName},
                                  {"minServerVersion", "3.0.23.0721"}});
        EXPECT_EQ(answer["result"], c.result) << c.pathId << " " << c.libDir << " " << c.comName;
        // A refusal drops everything else, the new id included.
        if (std::string(c.result) != "0") {
            EXPECT_EQ(answer.values.size(), 1u) << c.comName;
        }
    }
    EXPECT_EQ(takenSlots(), 5);
}

TEST_F(SessionHandshake, LibraryThatDoesNotLoadOrExportsNothingLeavesNoSession) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* result;
    };
    const Case cases[] = {
        {"not installed", [this] { DeleteFileW(installedPath(L"TrellisAdapter").c_str()); }, "61902"},
        {"not a library", [this] { writeTextFile(installedPath(L"TrellisAdapter"), "MZ but nothing more"); }, "61902"},
        {"no exports", [this] { install(L"noExportAdapter.dll", L"TrellisAdapter"); }, "61906"},
    };
    for (const Case& c : cases) {
        c.prepare();
        Answer answer = dispatch({{"SessionId", "PAGE_SID"}, {"FunctionName", "Echo"}, {"PathID", TRELLIS_PATH_ID},
                                  {"minServerVersion", "3.0.23.0721"}});
        EXPECT_EQ(answer["result"], c.result) << c.name;
        EXPECT_EQ(takenSlots(), 0) << c.name;
        // The copy of a library that was loaded and refused is gone again.
        EXPECT_FALSE(fileThere(copyPathOf(0, L"TrellisAdapter"))) << c.name;
    }
}

TEST_F(SessionHandshake, UnlockRefusalIsPassedOn) {
    struct Case {
        const char* unlockAnswer;
        const char* result;
    };
    const Case cases[] = {{"61908", "61908"}, {"-", ""}, {"refused", "refused"}};
    int releases = 0;
    for (const Case& c : cases) {
        setStandInVariable("QM_STANDIN_UNLOCK", c.unlockAnswer);
        Answer answer = dispatch({{"SessionId", ""}, {"FunctionName", "Sign"}, {"PathID", HARROW_PATH_ID},
                                  {"minServerVersion", "3.0.23.0721"}});
        EXPECT_EQ(answer["result"], c.result) << c.unlockAnswer;
        EXPECT_FALSE(answer.has("SessionID")) << c.unlockAnswer;
        EXPECT_EQ(takenSlots(), 0) << c.unlockAnswer;
        EXPECT_EQ(standInVariable("QM_STANDIN_RELEASES"), std::to_string(++releases)) << c.unlockAnswer;
    }
}

// The adapter's version answer and the versions a page requires.
TEST_F(SessionHandshake, VersionAnswersAndChecks) {
    struct Case {
        const char* adapterVersion;
        const char* minServerVersion;  // nullptr: key absent
        const char* minLibVersion;
        const char* result;            // "<absent>": no result at all
    };
    const Case cases[] = {
        {"2,1,0,7", "3.0.23.0721", "", "0"},
        {"2,1,0,7", "2.9.99.9999", "2.1.0.7", "0"},
        {"2,1,0,7", "3.0.23.0722", "", "61203"},
        {"2,1,0,7", "3.0.23", "", "61203"},
        {"2,1,0,7", nullptr, "", "61203"},
        {"2,1,0,7", "3.0.23.0721", "2.1.0.8", "61204"},
        {"2,1,0,7", "3.0.23.0721", "2,1,0,6", "0"},
        {"2,1,0,7", "3.0.23.0721", "2.1", "61204"},
        {"61000", "3.0.23.0721", "", "61000"},
        {"61999", "3.0.23.0721", "", "61999"},
        {"61437", "3.0.23.0721", "", "61437"},
        {"62000", "3.0.23.0721", "62000", "0"},
        {"-", "3.0.23.0721", "", "<absent>"},  // an empty version answer
    };
    for (const Case& c : cases) {
        setStandInVariable("QM_STANDIN_VERSION", c.adapterVersion);
        RequestFields fields = {{"SessionId", ""}, {"FunctionName", "Echo"}, {"PathID", HARROW_PATH_ID},
                                {"minLibVersion", c.minLibVersion}};
        if (c.minServerVersion) fields.push_back({"minServerVersion", c.minServerVersion});
        Answer answer = dispatch(fields);
        EXPECT_EQ(answer["result"], c.result) << c.adapterVersion << " " << (c.minServerVersion ? c.minServerVersion : "-")
                                             << " " << c.minLibVersion;
        bool kept = std::string(c.result) == "0";
        EXPECT_EQ(takenSlots(), kept ? 1 : 0) << c.adapterVersion;
        ReleaseAllAdapters();
    }
}

TEST_F(SessionHandshake, InstallerVersionFileIsNamedWithOrWithoutExe) {
    writeTextFile(dataFolder + L"\\QuillmarkSetupVersion.txt", "7.7.7");
    struct Case {
        const char* installerName;
        const char* installerVersion;
    };
    const Case cases[] = {
        {"QuillmarkSetup", "7.7.7"},
        {"QuillmarkSetup.exe", "7.7.7"},
        {"OtherSetup.exe", "<absent>"},
        {"../QuillmarkSetup", "<absent>"},
        {"", "<absent>"},
    };
    for (const Case& c : cases) {
        Answer answer = dispatch({{"SessionId", ""}, {"FunctionName", "Echo"}, {"PathID", HARROW_PATH_ID},
                                  {"InstallerName", c.installerName}, {"minServerVersion", "3.0.23.0721"}});
        EXPECT_EQ(answer["result"], "0") << c.installerName;
        EXPECT_EQ(answer["InstallerVersion"], c.installerVersion) << c.installerName;
        // An echo on the open session answers the same.
        Answer again = dispatch({{"SessionId", answer["SessionID"]}, {"FunctionName", "QuillmarkEcho"}});
        EXPECT_EQ(again["InstallerVersion"], c.installerVersion) << c.installerName;
        EXPECT_EQ(again["LibVersion"], "2,1,0,7");
        EXPECT_EQ(again["ServerVersion"], "3.0.23.0721");
    }
}

TEST_F(SessionHandshake, AdapterWithOnlyTheJsonTextEntryPoint) {
    Answer opened = dispatch({{"SessionId", ""}, {"FunctionName", "Echo"}, {"PathID", TRELLIS_PATH_ID},
                              {"minServerVersion", "3.0.23.0721"}});
    ASSERT_EQ(opened["result"], "0");
    EXPECT_EQ(opened["LibVersion"], "2,1,0,7");
    EXPECT_EQ(standInVariable("QM_STANDIN_LAST_URL"), TEST_ORIGIN);

    Answer called = dispatch({{"SessionId", opened["SessionID"]}, {"FunctionName", "P11Sign"}, {"data", "abc"}});
    EXPECT_EQ(called["result"], "TrellisAdapter|P11Sign|abc");

    dispatch({{"SessionId", opened["SessionID"]}, {"FunctionName", "QuillmarkClose"}});
    EXPECT_EQ(takenSlots(), 0);
    EXPECT_EQ(standInVariable("QM_STANDIN_RELEASES"), "1");
}
