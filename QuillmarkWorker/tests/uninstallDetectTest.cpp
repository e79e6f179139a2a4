// "-uninstalldetect" on a real installation: the worker in a folder with
// blanks, the data folder (common application data + "VelmoraQuillmark")
// moved to a path with blanks, an uninstaller stand-in that records how it
// was started, a monitor stand-in that records the instructions it gets, and
// stand-ins running as the NSIS uninstaller's "Au_.exe" and "Un_A.exe".
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkWorker/tests/workerTestSupport.h"
#include "standins/companion/companionControl.h"
#include "testsupport/commonAppData.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {
namespace fs = std::filesystem;

const wchar_t commonFolder[] = L"C:\\ProgramData\\Quill Test Data";
const wchar_t installFolder[] = L"Program Files\\Velmora Quillmark";
const wchar_t workerInInstall[] = L"Program Files\\Velmora Quillmark\\VelmoraQuillmarkWorker.exe";
const unsigned long long millisecond = 10000;

std::string utf8(const std::wstring& inputText) { return wideToUtf8(inputText.c_str()); }

class UninstallDetectTest : public ::testing::Test {
protected:
    void SetUp() override {
        moved = std::make_unique<CommonAppDataOverride>(commonFolder);
        ASSERT_TRUE(moved->active());
        fs::create_directories(dataFolder);
        writeTextFile(dataFolder + L"\\a.dll", "a");
        writeTextFile(dataFolder + L"\\hidden.dll", "h");
        ASSERT_TRUE(SetFileAttributesW((dataFolder + L"\\hidden.dll").c_str(), FILE_ATTRIBUTE_HIDDEN));
        writeTextFile(dataFolder + L"\\keep.txt", "k");
        // Where a data folder path split at its blanks would point from the
        // worker's current folder (the test folder).
        fs::create_directories(decoy.parent_path());
        writeTextFile(decoy.wstring(), "d");

        install = testProgramFolder() + L"\\" + installFolder;
        fs::remove_all(install);
        worker = placeWorker(install, log);
        uninstaller = install + L"\\Uninstall Quillmark.exe";
        uninstallerRecord = installCompanion(uninstaller, L"--channel - --life 0");
        monitorRecord = installCompanion(testProgramFolder() + L"\\VelmoraQuillmarkMonitor.exe", L"--suicide ignore");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(install, ignored);
        fs::remove_all(decoy.parent_path().parent_path(), ignored);
        SetFileAttributesW((dataFolder + L"\\hidden.dll").c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(commonFolder, ignored);
        moved.reset();
    }

    std::wstring detectArguments() { return L"-uninstalldetect " + uninstaller + L" /un"; }
    bool inData(const wchar_t* inputName) { return fs::exists(dataFolder + L"\\" + inputName); }

    LogFixture log;
    std::unique_ptr<CommonAppDataOverride> moved;
    const std::wstring dataFolder = std::wstring(commonFolder) + L"\\VelmoraQuillmark";
    const fs::path decoy = fs::path(testProgramFolder()) / L"Data" / L"VelmoraQuillmark" / L"decoy.dll";
    std::wstring install;
    std::wstring worker;
    std::wstring uninstaller;
    std::wstring uninstallerRecord;
    std::wstring monitorRecord;
};

TEST_F(UninstallDetectTest, WithoutTwoParametersTheWorkerStays) {
    // A text too long to be taken whole is refused rather than cut.
    const std::wstring lines[] = {L"-uninstalldetect", L"-uninstalldetect " + uninstaller,
                                  L"-uninstalldetect a b c", L"-uninstalldetect ",
                                  L"-uninstalldetect " + uninstaller + L" " + std::wstring(600, L'x')};
    for (const std::wstring& line : lines) {
        WorkerRunResult run = runWorkerProgram(workerInInstall, line);
        EXPECT_EQ(run.exitCode, 61005) << line;
        EXPECT_TRUE(hasMessage(log, run.processId, "Quillmark uninstall detect: Parameter error")) << line;
        EXPECT_FALSE(hasMessage(log, run.processId, "Uninstall detect result: ")) << line;
    }
    // Longer than the self-deletion takes.
    Sleep(5000);
    EXPECT_TRUE(fs::exists(worker));
    EXPECT_TRUE(readCompanionRecord(uninstallerRecord).empty());
    EXPECT_TRUE(inData(L"a.dll") && inData(L"hidden.dll"));
}

TEST_F(UninstallDetectTest, LibrariesLeftBelowTheWorkerStartTheMonitor) {
    fs::create_directories(install + L"\\Vel");
    writeTextFile(install + L"\\Vel\\VelOrvTokenSignAdapter.dll", "adapter");
    Companion monitor(startHelper(L"VelmoraQuillmarkMonitor.exe", L""), monitorRecord);
    ASSERT_TRUE(monitor.ready);

    WorkerRunResult run = runWorkerProgram(workerInInstall, detectArguments());
    EXPECT_EQ(run.exitCode, 0);
    // The path with its blanks is one parameter.
    EXPECT_TRUE(hasMessage(log, run.processId, "argv[0] = " + utf8(uninstaller)));
    EXPECT_TRUE(hasMessage(log, run.processId, "argv[1] = /un"));
    EXPECT_TRUE(hasMessage(log, run.processId, "Uninstall detect result: TotolSize = 1 MainSize = 0"));
    EXPECT_TRUE(hasMessage(log, run.processId, "->MonitorStart"));
    // Sent under the run's instance text.
    std::vector<CompanionEvent> got =
        companionEvents(monitorRecord, "received", "QuillmarkInstruction_MonitorStart QuillmarkWorker-");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].detail.size(), std::string("QuillmarkInstruction_MonitorStart QuillmarkWorker-XXXXXXXX_SID").size());

    EXPECT_TRUE(waitUntilGone(worker, 15000));
    EXPECT_TRUE(readCompanionRecord(uninstallerRecord).empty());
    EXPECT_TRUE(inData(L"a.dll") && inData(L"hidden.dll") && inData(L"keep.txt"));
    EXPECT_TRUE(fs::exists(install + L"\\Vel\\VelOrvTokenSignAdapter.dll"));
}

TEST_F(UninstallDetectTest, NothingLeftRunsTheUninstallerAndDeletesTheLibraries) {
    WorkerRunResult run = runWorkerProgram(workerInInstall, detectArguments());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(hasMessage(log, run.processId, "Uninstall detect result: TotolSize = 0 MainSize = 0"));
    EXPECT_TRUE(hasMessage(log, run.processId, "->Unstall"));

    ASSERT_TRUE(waitForCompanionEvents(uninstallerRecord, "start", 1, 10000));
    EXPECT_EQ(companionEvents(uninstallerRecord, "start")[0].detail, "\"" + utf8(uninstaller) + "\" /S");
    EXPECT_FALSE(inData(L"a.dll"));
    EXPECT_FALSE(inData(L"hidden.dll"));
    EXPECT_TRUE(inData(L"keep.txt"));
    EXPECT_TRUE(fs::exists(decoy));
    EXPECT_TRUE(companionEvents(monitorRecord, "received").empty());
    // The wait before the deletion stays on this machine.
    EXPECT_TRUE(hasMessage(log, run.processId,
                           "hideNOWaitCommand: cmd.exe /C ping 127.0.0.1 -n 3 -w 2000 > Nul & Del \"" + utf8(worker) + "\""));
    EXPECT_TRUE(waitUntilGone(worker, 15000));
}

TEST_F(UninstallDetectTest, WaitsWhileTheNsisUninstallerRuns) {
    for (const wchar_t* nsisProcess : {L"nsis\\Au_.exe", L"nsis\\Un_A.exe"}) {
        SCOPED_TRACE(utf8(nsisProcess));
        worker = placeWorker(install, log);
        DeleteFileW(uninstallerRecord.c_str());
        Companion nsis = startCompanion(nsisProcess, L"--channel - --life 3000");
        ASSERT_TRUE(nsis.ready);

        WorkerRunResult run = runWorkerProgram(workerInInstall, detectArguments());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(nsis.process.wait(0), 4);
        ASSERT_TRUE(waitForCompanionEvents(uninstallerRecord, "start", 1, 10000));
        std::vector<CompanionEvent> ended = companionEvents(nsis.record, "end");
        ASSERT_EQ(ended.size(), 1u);
        // One more second after the last of the uninstaller's processes ended.
        EXPECT_GE(companionEvents(uninstallerRecord, "start")[0].time, ended[0].time + 900 * millisecond);
        EXPECT_TRUE(waitUntilGone(worker, 15000));
    }
}
}  // namespace
