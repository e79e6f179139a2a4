// "-delete" on real files and folders: the target goes, then its parents while
// they are empty, up to the first that is not (eleven tries, about 5.5 s);
// quotes around or inside the path are dropped; the worker deletes its own
// file after every run.
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkWorker/tests/workerTestSupport.h"
#include "standins/companion/companionControl.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string utf8(const std::wstring& inputText) { return wideToUtf8(inputText.c_str()); }

class DeleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / L"one" / L"two" / L"three");
        writeTextFile((root / L"one" / L"other.txt").wstring(), "stays");
        writeTextFile(target.wstring(), "goes");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        fs::remove_all(workerFolder, ignored);
    }

    // One run of a fresh copy of the worker, which must delete itself after it.
    WorkerRunResult runDelete(const std::wstring& inputArguments) {
        std::wstring worker = placeWorker(workerFolder, log);
        WorkerRunResult run = runWorkerProgram(L"deleting worker\\VelmoraQuillmarkWorker.exe", inputArguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(waitUntilGone(worker, 15000));
        return run;
    }
    bool logged(const WorkerRunResult& inputRun, const std::string& inputText) {
        return hasMessage(log, inputRun.processId, inputText);
    }

    LogFixture log;
    const fs::path root = fs::path(testProgramFolder()) / L"delete root";
    const fs::path target = root / L"one" / L"two" / L"three" / L"target.txt";
    const std::wstring workerFolder = testProgramFolder() + L"\\deleting worker";
};

TEST_F(DeleteTest, FileAndItsEmptyFoldersGoUpToTheFirstFolderInUse) {
    const std::wstring path = target.wstring();
    const std::wstring half = (root / L"one" / L"two").wstring();
    const std::wstring forms[] = {
        L"\"" + path + L"\"",
        path,
        L"\"" + half + L"\"\\three\\\"target.txt\"",
    };
    for (const std::wstring& form : forms) {
        SCOPED_TRACE(utf8(form));
        SetUp();
        WorkerRunResult run = runDelete(L"-delete " + form);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(fs::exists(root / L"one" / L"two"));
        EXPECT_TRUE(fs::exists(root / L"one" / L"other.txt"));
        EXPECT_TRUE(logged(run, "] Input: " + utf8(form)));
        EXPECT_TRUE(logged(run, "File mode"));
        EXPECT_TRUE(logged(run, "Folder mode"));
        for (const fs::path& gone : {target, target.parent_path(), target.parent_path().parent_path()})
            EXPECT_TRUE(logged(run, "Delete " + gone.string() + " success")) << gone.string();
        EXPECT_TRUE(logged(run, "Delete " + (root / L"one").string() + " retry too many times"));
        EXPECT_GE(run.elapsedMs, 5400u);
    }
}

TEST_F(DeleteTest, FolderModeRemovesEmptyFolders) {
    fs::remove(target);
    for (const std::wstring& form : {(root / L"one" / L"two").wstring(), (root / L"one" / L"two").wstring() + L"\\"}) {
        SCOPED_TRACE(utf8(form));
        fs::create_directories(root / L"one" / L"two" / L"three");
        // "three" is not empty, so "two" stays too.
        WorkerRunResult run = runDelete(L"-delete " + form);
        EXPECT_FALSE(logged(run, "File mode"));
        EXPECT_TRUE(fs::exists(root / L"one" / L"two" / L"three"));
        EXPECT_TRUE(logged(run, "Delete " + (root / L"one" / L"two").string() + " retry too many times"));

        fs::remove(root / L"one" / L"two" / L"three");
        run = runDelete(L"-delete " + form);
        EXPECT_FALSE(fs::exists(root / L"one" / L"two"));
        EXPECT_TRUE(fs::exists(root / L"one" / L"other.txt"));
        EXPECT_TRUE(logged(run, "Delete " + (root / L"one").string() + " retry too many times"));
    }
}

TEST_F(DeleteTest, NameWithoutMarksIsAFile) {
    // Relative to the worker's current folder, the test folder.
    const fs::path plain = fs::path(testProgramFolder()) / L"plainName";
    writeTextFile(plain.wstring(), "goes");
    WorkerRunResult run = runDelete(L"-delete plainName");
    EXPECT_FALSE(fs::exists(plain));
    EXPECT_FALSE(logged(run, "File mode"));
    EXPECT_TRUE(logged(run, "Delete plainName success"));
}

TEST_F(DeleteTest, FileInUseStaysWithItsFolders) {
    HANDLE open = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    WorkerRunResult run = runDelete(L"-delete \"" + target.wstring() + L"\"");
    CloseHandle(open);
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(logged(run, "Try too many times"));
    EXPECT_FALSE(logged(run, "Folder mode"));
    EXPECT_GE(run.elapsedMs, 5400u);
}

TEST_F(DeleteTest, WithoutAPathNothingIsDeleted) {
    for (const wchar_t* line : {L"-delete", L"-delete \"\""}) {
        WorkerRunResult run = runDelete(line);
        EXPECT_TRUE(logged(run, "Input is empty")) << line;
        EXPECT_TRUE(fs::exists(target));
    }
}

TEST_F(DeleteTest, PathTooLongToTakeWholeIsNotCut) {
    // A cut path would name something else than what was asked for.
    const std::wstring path = target.wstring() + std::wstring(600 - target.wstring().size(), L'x');
    WorkerRunResult run = runDelete(L"-delete " + path);
    EXPECT_TRUE(logged(run, "Input is too long"));
    EXPECT_FALSE(logged(run, "File mode"));
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(DeleteTest, WaitsWhileTheNsisUninstallerRuns) {
    Companion nsis = startCompanion(L"nsis\\Au_.exe", L"--channel - --life 2000");
    ASSERT_TRUE(nsis.ready);
    WorkerRunResult run = runDelete(L"-delete \"" + target.wstring() + L"\"");
    EXPECT_TRUE(logged(run, "NSIS uninstaller is running, wait"));
    EXPECT_EQ(nsis.process.wait(0), 4);
    EXPECT_FALSE(fs::exists(target));
}
}  // namespace
