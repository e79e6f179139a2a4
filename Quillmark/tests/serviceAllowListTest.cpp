// Channel values behind allow-list patterns, through the real service's HTTPS
// front: a pattern list that a page stored keeps its expression meaning, and
// one built to backtrack, read from the longest origin the front takes, gives
// up in bounded time, locked, without holding the service for the next page.
#include "Quillmark/tests/serviceClient.h"
#include "Quillmark/tests/serviceFixture.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// "https://a.a.a...": valid in form at any length.
std::wstring originOfLength(size_t inputLength) {
    std::wstring origin = L"https://a";
    while (origin.size() + 2 <= inputLength) origin += L".a";
    if (origin.size() < inputLength) origin += L"a";
    return origin;
}

std::string storeRequest(const std::string& inputSession, const std::string& inputChannel,
                         const std::string& inputDomainList, const std::string& inputValue) {
    return "{\"FunctionName\":\"setQuillmarkValue\",\"SessionId\":\"" + inputSession + "\",\"channel\":\"" +
           inputChannel + "\",\"domain_list\":\"" + inputDomainList + "\",\"value\":\"" + inputValue +
           "\",\"timeout\":\"0\"}";
}

std::string readRequest(const std::string& inputSession, const std::string& inputChannel) {
    return "{\"FunctionName\":\"getQuillmarkValue\",\"SessionId\":\"" + inputSession + "\",\"channel\":\"" +
           inputChannel + "\"}";
}

class ServiceAllowListTest : public ServiceFixture {
protected:
    // Starts the service and stores the value under the channel in a new
    // session; the session's id, or "" when any step failed.
    std::string sessionWithValue(const std::string& inputChannel, const std::string& inputDomainList,
                                 const std::string& inputValue) {
        installDataFolder();
        startService();
        if (!waitUntilServing()) return std::string();
        const std::string session = openSession();
        if (session.empty()) return session;
        ServiceAnswer stored =
            postToService(storeRequest(session, inputChannel, inputDomainList, inputValue), TEST_ALLOWED_ORIGIN);
        return stored.values["result"] == "0" ? session : std::string();
    }
};

TEST_F(ServiceAllowListTest, GroupedPatternsAdmitTheirOrigins) {
    const std::string session = sessionWithValue("grouped", "(www|secure).velmora.example", "grouped value");
    ASSERT_FALSE(session.empty());

    struct Case {
        const wchar_t* origin;
        const char* value;
    };
    const Case cases[] = {
        {L"https://www.velmora.example", "grouped value"},
        {L"https://SECURE.velmora.example:443", "grouped value"},
        {L"https://evil.velmora.example", ""},
        {L"https://wwwxvelmora.example", ""},
    };
    for (const Case& c : cases) {
        ServiceAnswer answer = postToService(readRequest(session, "grouped"), c.origin);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.values["result"], c.value);
    }
}

TEST_F(ServiceAllowListTest, BacktrackingPatternGivesUpAndTheServiceAnswersAtOnce) {
    const std::string session = sessionWithValue("hostile", "(a+)+;(a|a.)*b", "never read");
    ASSERT_FALSE(session.empty());
    // The longest origin the front takes: its request headers share one
    // buffer of a few tens of KiB, so search for the length with plain reads.
    size_t taken = 1000;
    size_t refused = 64 * 1024;
    ASSERT_EQ(postToService(readRequest(session, "none"), originOfLength(taken)).status, 200);
    while (refused - taken > 64) {
        const size_t middle = (taken + refused) / 2;
        (postToService(readRequest(session, "none"), originOfLength(middle)).status == 200 ? taken : refused) = middle;
    }
    ASSERT_GT(taken, 8000u);
    std::printf("longest origin the front takes: %u characters\n", static_cast<unsigned>(taken));
    // Labels of 63 letters a up to that length: "(a+)+" has 2^62 ways to split
    // each one before it finds that none ends the host.
    std::wstring hostileOrigin = L"https://";
    while (hostileOrigin.size() + 64 + 1 <= taken) hostileOrigin += std::wstring(63, L'a') + L".";
    hostileOrigin += L"b";

    const Clock::time_point started = Clock::now();
    ServiceAnswer hostile = postToService(readRequest(session, "hostile"), hostileOrigin);
    const Clock::duration took = Clock::now() - started;
    std::printf("hostile read of %u characters answered in %lld ms\n", static_cast<unsigned>(hostileOrigin.size()),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    EXPECT_EQ(hostile.status, 200);
    EXPECT_EQ(hostile.values["result"], "");
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_TRUE(waitForLog("unlock exception: "));
    EXPECT_TRUE(waitForLog("QuillmarkValue url check fail"));

    // The request lock is free again: the next page is served at once.
    const Clock::time_point next = Clock::now();
    EXPECT_FALSE(openSession().empty());
    // Soon, not after a lock's time-out: a bound for a hang, not for speed.
    EXPECT_LT(Clock::now() - next, std::chrono::seconds(10));
}

}  // namespace
