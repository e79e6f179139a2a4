// Per-user named mutexes across two real processes. Every process here runs as
// one user that is not LocalSystem, so a lock another process keeps in
// existence is refused at creation (accessDenied) whatever the time-out.
#include "QuillmarkUtil/core/namedMutex.h"
#include "testsupport/processRunner.h"
#include "daclEntries.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {
// A helper in one of its lock modes, with the events that pace it.
class LockHelper {
public:
    LockHelper(const std::wstring& mode, const std::wstring& mutexName)
        : readyName_(eventName(L"ready")),
          goName_(eventName(L"go")),
          ready_(CreateEventW(nullptr, TRUE, FALSE, readyName_.c_str())),
          go_(CreateEventW(nullptr, TRUE, FALSE, goName_.c_str())),
          child_(startHelper(L"coreTestHelper.exe", mode + L" " + mutexName + L" " + readyName_ + L" " + goName_)) {}
    ~LockHelper() {
        finish();
        CloseHandle(ready_);
        CloseHandle(go_);
    }
    bool waitReady() { return child_.process && WaitForSingleObject(ready_, 30000) == WAIT_OBJECT_0; }
    long finish() {
        SetEvent(go_);
        return child_.process ? child_.wait() : -1;
    }

private:
    static std::wstring eventName(const wchar_t* what) {
        return L"Local\\coreMutexTest_" + std::to_wstring(GetCurrentProcessId()) + L"_" + what;
    }
    std::wstring readyName_;
    std::wstring goName_;
    HANDLE ready_ = nullptr;
    HANDLE go_ = nullptr;
    ChildProcess child_;
};

std::wstring uniqueName(const wchar_t* what) {
    return std::wstring(L"coreMutexTest_") + what + L"_" + std::to_wstring(GetCurrentProcessId());
}
}  // namespace

TEST(NamedMutex, PerUserNameCarriesTheUser) {
    wchar_t user[512];
    DWORD size = 512;
    ASSERT_TRUE(GetUserNameW(user, &size));
    EXPECT_EQ(perUserMutexName(L"VelmoraQuillmarkMonitor.exe"), std::wstring(user) + L"_VelmoraQuillmarkMonitor.exe");
    EXPECT_EQ(perUserMutexName(std::wstring(600, L'n').c_str()).size(), 511u);
}

TEST(NamedMutex, FreeNameIsAcquiredAtOnceAndReleasedForTheNextCaller) {
    std::wstring name = uniqueName(L"free");
    MutexLockOutcome outcome = MutexLockOutcome::failed;
    HANDLE lock = getMutexLock(name.c_str(), 0, &outcome);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(outcome, MutexLockOutcome::acquired);
    releaseMutexLock(lock);
    releaseMutexLock(nullptr);
    // Released and closed: another process finds the name free.
    LockHelper helper(L"hold", name);
    EXPECT_TRUE(helper.waitReady());
    EXPECT_EQ(helper.finish(), 0);
}

TEST(NamedMutex, HeldOrKeptByAnotherProcessIsRefusedAtOnce) {
    for (const wchar_t* mode : {L"hold", L"keep"}) {
        SCOPED_TRACE(std::string(mode, mode + wcslen(mode)));
        std::wstring name = uniqueName(mode);
        LockHelper helper(mode, name);
        ASSERT_TRUE(helper.waitReady());
        for (DWORD timeout : {DWORD(0), DWORD(2000)}) {
            MutexLockOutcome outcome = MutexLockOutcome::acquired;
            DWORD start = GetTickCount();
            EXPECT_EQ(getMutexLock(name.c_str(), timeout, &outcome), nullptr);
            EXPECT_LT(GetTickCount() - start, 1000u) << "refused without waiting";
            EXPECT_EQ(outcome, MutexLockOutcome::accessDenied);
        }
        EXPECT_EQ(helper.finish(), 0);
        HANDLE lock = getMutexLock(name.c_str(), 0);
        EXPECT_NE(lock, nullptr) << "free again once the other process let it go";
        releaseMutexLock(lock);
    }
}

TEST(NamedMutex, AbandonedByAnEndedHolder) {
    // Nobody else keeps it: the mutex ends with its holder and the name is free.
    std::wstring alone = uniqueName(L"abandonedAlone");
    {
        LockHelper helper(L"abandon", alone);
        ASSERT_TRUE(helper.waitReady());
        EXPECT_EQ(helper.finish(), 0);
    }
    MutexLockOutcome outcome = MutexLockOutcome::failed;
    HANDLE lock = getMutexLock(alone.c_str(), 0, &outcome);
    EXPECT_NE(lock, nullptr);
    EXPECT_EQ(outcome, MutexLockOutcome::acquired);
    releaseMutexLock(lock);

    // Kept alive by a waiting handle here: it is abandoned, and for a caller
    // that is not LocalSystem it stays refused until that handle goes.
    std::wstring kept = uniqueName(L"abandonedKept");
    LockHelper helper(L"abandon", kept);
    ASSERT_TRUE(helper.waitReady());
    HANDLE watcher = OpenMutexW(SYNCHRONIZE, FALSE, perUserMutexName(kept.c_str()).c_str());
    ASSERT_NE(watcher, nullptr) << GetLastError();
    EXPECT_EQ(mutexDaclEntries(perUserMutexName(kept.c_str()).c_str()), (std::vector<std::string>{"S-1-1-0=0x100000", "S-1-5-18=0x1f0001"}));
    EXPECT_EQ(helper.finish(), 0);
    EXPECT_EQ(getMutexLock(kept.c_str(), 0, &outcome), nullptr);
    EXPECT_EQ(outcome, MutexLockOutcome::accessDenied);
    EXPECT_EQ(WaitForSingleObject(watcher, 0), static_cast<DWORD>(WAIT_ABANDONED));
    CloseHandle(watcher);
    lock = getMutexLock(kept.c_str(), 0, &outcome);
    EXPECT_NE(lock, nullptr);
    EXPECT_EQ(outcome, MutexLockOutcome::acquired);
    releaseMutexLock(lock);
}

TEST(NamedMutex, NullNameFails) {
    MutexLockOutcome outcome = MutexLockOutcome::acquired;
    EXPECT_EQ(getMutexLock(nullptr, 0, &outcome), nullptr);
    EXPECT_EQ(outcome, MutexLockOutcome::failed);
}
