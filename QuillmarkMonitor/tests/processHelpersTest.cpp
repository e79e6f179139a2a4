// Finding and ending the system's programs on real processes: companion
// stand-ins run under the service's name and either take the Suicide
// instruction (exit 0), ignore it and are terminated (exit 9), or also refuse
// termination for a while or differ in letter case, so that only taskkill
// ends them. The tests that a program runs ignore letter case; the match of
// what to terminate does not.
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "standins/companion/companionControl.h"
#include "testsupport/testLog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {
const std::string serviceExe = "VelmoraQuillmark.exe";

// Lines of the kill road, with the log word and the executable name filled in.
std::string roadLine(const std::string& inputPattern, const std::string& inputWord) {
    std::string line = inputPattern;
    for (size_t at = line.find("<word>"); at != std::string::npos; at = line.find("<word>"))
        line.replace(at, 6, inputWord);
    for (size_t at = line.find("<exe>"); at != std::string::npos; at = line.find("<exe>"))
        line.replace(at, 5, serviceExe);
    return line;
}

class ProcessHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { ipcSenderName = QM_SENDER_WORKER; }
    void TearDown() override { ipcSenderName = nullptr; }
};

TEST_F(ProcessHelpersTest, KillRoadOnRealProcesses) {
    struct RoadCase {
        const char* name;
        bool monitorForm;            // killProcess() of the monitor, else killProcess("VelmoraQuillmark.exe")
        const wchar_t* program;      // where the stand-in runs, below the test folder
        const wchar_t* options;
        const char* suicideEvent;    // what the stand-in recorded of the instruction, "" for nothing
        long exitCode;               // -1: any code but 9 (ended by taskkill)
        bool commandKill;            // the taskkill step ran
    };
    const RoadCase cases[] = {
        {"instruction", false, L"VelmoraQuillmark.exe", L"--suicide handle", "suicide-handled", 0, false},
        {"termination", false, L"VelmoraQuillmark.exe", L"--suicide ignore", "suicide-ignored", 9, false},
        {"monitor form", true, L"VelmoraQuillmark.exe", L"--suicide ignore", "suicide-ignored", 9, false},
        {"termination refused", false, L"VelmoraQuillmark.exe", L"--suicide ignore --refuse 1500",
         "suicide-ignored", -1, true},
        // No window of that class: the instruction reaches nobody.
        {"case differs", false, L"caseDiffers\\velmoraquillmark.exe", L"--channel -", "", -1, true},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestLog log;
        Companion companion = startCompanion(c.program, c.options);
        ASSERT_TRUE(companion.ready);

        int result = c.monitorForm ? killProcess() : killProcess(serviceExe.c_str());
        EXPECT_EQ(result, 1);
        long exitCode = companion.process.wait(5000);
        if (c.exitCode >= 0) {
            EXPECT_EQ(exitCode, c.exitCode);
        } else {
            EXPECT_NE(exitCode, -1);
            EXPECT_NE(exitCode, 9);
        }
        if (*c.suicideEvent) {
            EXPECT_EQ(companionEvents(companion.record, c.suicideEvent).size(), 1u);
        } else {
            EXPECT_TRUE(companionEvents(companion.record, "received").empty());
        }

        const std::string word = c.monitorForm ? QM_SENDER_MONITOR : QM_SENDER_WORKER;
        EXPECT_TRUE(log.contains("Send message final result: Success"));
        EXPECT_TRUE(log.contains(roadLine("[<word>] kill <exe> shutdown state: Success", word)));
        std::vector<std::string> commandKillLines = {
            roadLine("[<word>] <word> kill <exe> fail", word),
            roadLine("[<word>] Start command kill mode", word),
            "Command: taskkill /F /im VelmoraQuillmark.exe /F",
        };
        for (const std::string& line : commandKillLines) EXPECT_EQ(log.contains(line), c.commandKill) << line;
        EXPECT_EQ(log.contains(roadLine("[<word>] <word> kill <exe> success", word)), !c.commandKill);
    }
}

TEST_F(ProcessHelpersTest, EveryInstanceIsTerminated) {
    TestLog log;
    Companion first = startCompanion(L"VelmoraQuillmark.exe", L"--suicide ignore");
    Companion second = startCompanion(L"twice\\VelmoraQuillmark.exe", L"--suicide ignore");
    ASSERT_TRUE(first.ready && second.ready);
    EXPECT_EQ(killProcess(serviceExe.c_str()), 1);
    EXPECT_EQ(first.process.wait(5000), 9);
    EXPECT_EQ(second.process.wait(5000), 9);
    EXPECT_FALSE(log.contains("Start command kill mode"));
}

TEST_F(ProcessHelpersTest, ProgramThatCannotBeEndedGivesZero) {
    TestLog log;
    // Refuses termination for longer than the whole road takes.
    Companion companion = startCompanion(L"VelmoraQuillmark.exe", L"--suicide ignore --refuse 15000");
    ASSERT_TRUE(companion.ready);
    EXPECT_EQ(killProcess(serviceExe.c_str()), 0);
    EXPECT_TRUE(log.contains("[QuillmarkWorker] kill VelmoraQuillmark.exe shutdown state: Fail"));
    for (int poll : {0, 29})
        EXPECT_TRUE(log.contains("[QuillmarkWorker] Wait for VelmoraQuillmark.exe shutdown: " + std::to_string(poll)));
    EXPECT_FALSE(log.contains("[QuillmarkWorker] Wait for VelmoraQuillmark.exe shutdown: 30"));
    EXPECT_EQ(companion.process.wait(0), -1);
    ASSERT_TRUE(waitForCompanionEvents(companion.record, "open", 1, 15000));
    companion.process.kill();
    EXPECT_EQ(companion.process.wait(5000), 9);
}

TEST_F(ProcessHelpersTest, NothingToEnd) {
    TestLog log;
    EXPECT_EQ(killProcess(serviceExe.c_str()), 1);
    EXPECT_TRUE(log.contains("[QuillmarkWorker] QuillmarkWorker kill VelmoraQuillmark.exe success"));
    EXPECT_TRUE(log.contains("[QuillmarkWorker] kill VelmoraQuillmark.exe shutdown state: Success"));
    EXPECT_EQ(killProcess(nullptr), 1);
    EXPECT_TRUE(log.contains("Parameter inputTo is null at processHelpers.cpp "));
}

TEST_F(ProcessHelpersTest, RunningTestIgnoresCase) {
    TestLog log;
    // The second stand-in lets nobody open it, so only the snapshot finds it.
    Companion open = startCompanion(L"VelmoraQuillmark.exe", L"--suicide ignore");
    Companion concealed = startCompanion(L"concealed\\QuillConcealed.exe", L"--channel - --conceal 60000");
    ASSERT_TRUE(open.ready && concealed.ready);
    struct NameCase {
        const wchar_t* name;
        bool running;
    };
    const NameCase cases[] = {
        {L"VelmoraQuillmark.exe", true},  {L"VELMORAQUILLMARK.EXE", true}, {L"velmoraquillmark.exe", true},
        {L"VelmoraQuillmark", false},     {L"VelmoraQuillmark.ex", false}, {L"elmoraQuillmark.exe", false},
        {L"", false},                     {L"quillconcealed.exe", true},   {L"QuillConcealed.ex", false},
    };
    for (const NameCase& c : cases) EXPECT_EQ(isProcessRunning(c.name), c.running) << c.name;
    EXPECT_FALSE(isProcessRunning(nullptr));
    EXPECT_TRUE(log.contains("Parameter processName is null at processHelpers.cpp "));
    open.process.kill();
    concealed.process.kill();
    EXPECT_EQ(open.process.wait(5000), 9);
    // The handle of its start keeps the access that others are refused.
    EXPECT_EQ(concealed.process.wait(5000), 9);
}
}  // namespace
