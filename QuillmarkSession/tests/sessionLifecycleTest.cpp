// Sessions over their life: ids, browser mode, release and eviction, the
// adapter thread, the built-in functions of an open session, and shutdown.
#include <windows.h>

#include <thread>

#include "QuillmarkSession/sessionIds.h"
#include "QuillmarkSession/sessionRelease.h"
#include "QuillmarkSession/sessionTable.h"
#include "QuillmarkSession/tests/sessionTestSupport.h"
#include "QuillmarkUtil/core/textTools.h"

class SessionLifecycle : public SessionLayerTest {};

TEST_F(SessionLifecycle, UnknownIdStartsASessionUnderThatId) {
    Answer first = dispatch({{"SessionId", "PAGE_SID"}, {"FunctionName", "P11Sign"}, {"data", "one"},
                             {"PathID", HARROW_PATH_ID}, {"minServerVersion", "3.0.23.0721"}});
    EXPECT_FALSE(first.has("SessionID"));
    EXPECT_EQ(first["result"], "harrowAdapter|P11Sign|one");
    EXPECT_EQ(first["LibVersion"], "2,1,0,7");  // kept from the handshake
    int slot = findSessionSlot("PAGE_SID");
    ASSERT_NE(slot, -1);

    // The next request finds the session: no second handshake, same slot.
    Answer second = dispatch({{"SessionId", "PAGE_SID"}, {"FunctionName", "P11Sign"}, {"data", "two"}});
    EXPECT_EQ(second["result"], "harrowAdapter|P11Sign|two");
    EXPECT_FALSE(second.has("LibVersion"));
    EXPECT_EQ(findSessionSlot("PAGE_SID"), slot);
    EXPECT_EQ(takenSlots(), 1);
    // Ids are compared exactly.
    EXPECT_EQ(findSessionSlot("page_sid"), -1);
}

TEST_F(SessionLifecycle, BrowserModeKeepsTheAdapterUntilForcedRelease) {
    struct Case {
        const char* mode;  // nullptr: no "QuillmarkMode"
        bool browserMode;
    };
    const Case cases[] = {{"1", true}, {"true", true}, {"TRUE", true}, {"0", false}, {"yes", false}, {nullptr, false}};
    for (const Case& c : cases) {
        RequestFields more;
        if (c.mode) more.push_back({"QuillmarkMode", c.mode});
        std::string id = openSession(more);
        int slot = findSessionSlot(id.c_str());
        ASSERT_NE(slot, -1);
        std::wstring copy = copyPathOf(slot, L"harrowAdapter");
        ASSERT_TRUE(fileThere(copy));

        Answer closed = dispatch({{"SessionId", id}, {"FunctionName", "QuillmarkClose"}});
        Answer released = dispatch({{"SessionId", id}, {"FunctionName", "QuillmarkRelease"}});
        EXPECT_FALSE(closed.has("result"));
        EXPECT_FALSE(released.has("result"));
        EXPECT_EQ(findSessionSlot(id.c_str()) != -1, c.browserMode) << (c.mode ? c.mode : "none");
        EXPECT_EQ(fileThere(copy), c.browserMode) << (c.mode ? c.mode : "none");

        dispatch({{"SessionId", id}, {"FunctionName", "QuillmarkForceRelease"}});
        EXPECT_EQ(findSessionSlot(id.c_str()), -1);
        EXPECT_FALSE(fileThere(copy)) << "the session copy is deleted with its session";
        EXPECT_TRUE(fileThere(installedPath(L"harrowAdapter")));
    }
    EXPECT_EQ(standInVariable("QM_STANDIN_RELEASES"), "6");
}

TEST_F(SessionLifecycle, ReleaseAsFirstRequestOpensNothing) {
    for (const char* function : {"QuillmarkClose", "QuillmarkRelease", "QuillmarkForceRelease"}) {
        Answer answer = dispatch({{"SessionId", ""}, {"FunctionName", function}, {"PathID", HARROW_PATH_ID}});
        EXPECT_FALSE(answer.has("result")) << function;
        EXPECT_TRUE(answer.has("SessionID")) << function;
        EXPECT_EQ(takenSlots(), 0) << function;
    }
    EXPECT_TRUE(log.contains("No specific adapter to release"));
}

TEST_F(SessionLifecycle, ThirtyThirdSessionEvictsTheOldest) {
    std::vector<std::string> ids;
    for (int i = 0; i < SESSION_SLOT_COUNT; i++) ids.push_back(openSession());
    ASSERT_EQ(takenSlots(), SESSION_SLOT_COUNT);
    // Used a moment ago, still the oldest.
    EXPECT_EQ(dispatch({{"SessionId", ids[0]}, {"FunctionName", "Ping"}})["result"], "harrowAdapter|Ping|");

    std::string newest = openSession();
    EXPECT_EQ(findSessionSlot(ids[0].c_str()), -1);
    EXPECT_NE(findSessionSlot(ids[1].c_str()), -1);
    EXPECT_NE(findSessionSlot(newest.c_str()), -1);
    EXPECT_EQ(takenSlots(), SESSION_SLOT_COUNT);

    // The evicted page's next call opens a new session under its old id,
    // evicting the next oldest.
    Answer again = dispatch({{"SessionId", ids[0]}, {"FunctionName", "Ping"}, {"PathID", HARROW_PATH_ID},
                             {"minServerVersion", "3.0.23.0721"}});
    EXPECT_EQ(again["result"], "harrowAdapter|Ping|");
    EXPECT_FALSE(again.has("SessionID"));
    EXPECT_NE(findSessionSlot(ids[0].c_str()), -1);
    EXPECT_EQ(findSessionSlot(ids[1].c_str()), -1);
}

TEST_F(SessionLifecycle, ShutdownReleasesInCreationOrder) {
    std::string a = openSession();
    std::string b = openSession();
    std::string c = openSession();
    dispatch({{"SessionId", a}, {"FunctionName", "QuillmarkClose"}});
    std::string d = openSession();  // takes a's slot, the lowest
    ASSERT_EQ(findSessionSlot(d.c_str()), 0);

    ReleaseAllAdapters();
    std::vector<std::string> order;
    for (const std::string& line : log.linesContaining("Release Session id: ")) {
        order.push_back(line.substr(line.find("Release Session id: ") + 20));
    }
    EXPECT_EQ(order, (std::vector<std::string>{a, b, c, d}));
    EXPECT_EQ(takenSlots(), 0);
    EXPECT_EQ(standInVariable("QM_STANDIN_RELEASES"), "4");
}

// Requests from two threads and the stop routine from a third: every call into
// an adapter still comes from one thread (the stand-in flags any other).
TEST_F(SessionLifecycle, AdapterCallsStayOnOneThread) {
    std::string id = openSession();
    std::string fromOtherThread;
    std::thread([&] {
        fromOtherThread = dispatch({{"SessionId", id}, {"FunctionName", "P11Sign"}, {"data", "x"}})["result"];
        openSession();
    }).join();
    EXPECT_EQ(fromOtherThread, "harrowAdapter|P11Sign|x");
    EXPECT_EQ(dispatch({{"SessionId", id}, {"FunctionName", "P11Sign"}})["result"], "harrowAdapter|P11Sign|");
    std::thread(ReleaseAllAdapters).join();
    EXPECT_EQ(standInVariable("QM_STANDIN_RELEASES"), "2");
    EXPECT_EQ(standInVariable("QM_STANDIN_THREAD_FAULT"), "");
}

TEST_F(SessionLifecycle, InstalledFileLoadedAsFallbackIsKept) {
    // A file already at the copy path: the copy cannot be made.
    std::wstring blocked = copyPathOf(0, L"harrowAdapter");
    writeTextFile(blocked, "left from before");
    std::string fallback = openSession();
    ASSERT_EQ(findSessionSlot(fallback.c_str()), 0);
    EXPECT_FALSE(sessionSlots[0].adapterPathIsCopy);
    std::string copied = openSession();
    ASSERT_EQ(findSessionSlot(copied.c_str()), 1);
    EXPECT_TRUE(fileThere(copyPathOf(1, L"harrowAdapter")));

    ReleaseAllAdapters();
    EXPECT_TRUE(fileThere(installedPath(L"harrowAdapter")));
    EXPECT_EQ(readWholeFile(blocked), "left from before");
    EXPECT_FALSE(fileThere(copyPathOf(1, L"harrowAdapter")));
}

namespace {
const char* repeatedId = "SAMEID00_SID";
char* noId() { return nullptr; }
char* sameId() { return dupString(repeatedId); }
int calls = 0;
char* repeatedOnce() { return dupString(++calls == 1 ? repeatedId : "FRESH000_SID"); }
}  // namespace

TEST_F(SessionLifecycle, NoSessionWithoutAUsableId) {
    Answer held = dispatch({{"SessionId", repeatedId}, {"FunctionName", "Echo"}, {"PathID", HARROW_PATH_ID},
                            {"minServerVersion", "3.0.23.0721"}});
    ASSERT_EQ(held["result"], "0");
    struct Case {
        const char* name;
        char* (*maker)();
        const char* result;
        const char* sessionId;
    };
    const Case cases[] = {
        {"random source fails", noId, "61001", "<absent>"},
        {"every id collides", sameId, "61001", "<absent>"},
        {"one collision", repeatedOnce, "0", "FRESH000_SID"},
    };
    for (const Case& c : cases) {
        int before = takenSlots();
        sessionIdMaker = c.maker;
        Answer answer = dispatch({{"SessionId", ""}, {"FunctionName", "Echo"}, {"PathID", HARROW_PATH_ID},
                                  {"minServerVersion", "3.0.23.0721"}});
        EXPECT_EQ(answer["result"], c.result) << c.name;
        EXPECT_EQ(answer["SessionID"], c.sessionId) << c.name;
        EXPECT_EQ(takenSlots(), before + (std::string(c.result) == "0" ? 1 : 0)) << c.name;
    }
}

TEST_F(SessionLifecycle, ChannelValuesOfAnOpenSession) {
    // On a session's first request the function belongs to the adapter.
    Answer first = dispatch({{"SessionId", ""}, {"FunctionName", "setQuillmarkValue"}, {"PathID", HARROW_PATH_ID},
                             {"minServerVersion", "3.0.23.0721"}, {"channel", "c"}, {"domain_list", "www.bank.test"},
                             {"value", "v"}});
    EXPECT_EQ(first["result"], "harrowAdapter|setQuillmarkValue|");
    std::string id = first["SessionID"];

    struct Case {
        RequestFields fields;
        const char* origin;
        const char* result;
    };
    const Case cases[] = {
        {{{"FunctionName", "setQuillmarkValue"}, {"channel", "Ticket"}, {"domain_list", ".bank.test"},
          {"value", "secret text"}, {"timeout", "5"}},
         TEST_ORIGIN, "0"},
        {{{"FunctionName", "getQuillmarkValue"}, {"channel", "TICKET"}}, "https://pay.bank.test:8443", "secret text"},
        {{{"FunctionName", "getQuillmarkValue"}, {"channel", "ticket"}}, "https://www.evil.test", ""},
        {{{"FunctionName", "getQuillmarkValue"}, {"channel", "none"}}, TEST_ORIGIN, ""},
        {{{"FunctionName", "setQuillmarkValue"}, {"channel", "Ticket"}, {"value", "v"}}, TEST_ORIGIN, "61005"},
        {{{"FunctionName", "setQuillmarkValue"}, {"channel", "T"}, {"domain_list", "a"}, {"value", "v"},
          {"timeout", "-1"}},
         TEST_ORIGIN, "61005"},
        {{{"FunctionName", "getQuillmarkValue"}}, TEST_ORIGIN, "61005"},
    };
    for (const Case& c : cases) {
        RequestFields fields = c.fields;
        fields.push_back({"SessionId", id});
        Answer answer = dispatch(fields, c.origin);
        EXPECT_EQ(answer["result"], c.result) << jsonOf(fields) << " from " << c.origin;
        EXPECT_EQ(answer.values.size(), 1u) << jsonOf(fields);
    }
}

TEST_F(SessionLifecycle, CheckUpdateStartsTheUpgraderOnAnOpenSession) {
    std::wstring record = testProgramFolder() + L"\\upgraderCalls.txt";
    DeleteFileW(record.c_str());
    Answer first = dispatch({{"SessionId", ""}, {"FunctionName", "CheckUpdate"}, {"PathID", HARROW_PATH_ID},
                             {"minServerVersion", "3.0.23.0721"}});
    EXPECT_EQ(first["result"], "harrowAdapter|CheckUpdate|");
    EXPECT_FALSE(fileThere(record));

    Answer update = dispatch({{"SessionId", first["SessionID"]}, {"FunctionName", "QuillmarkCheckUpdate"}});
    EXPECT_EQ(update["result"], "0");
    for (int wait = 0; wait < 50 && readWholeFile(record).empty(); wait++) Sleep(100);
    EXPECT_EQ(readWholeFile(record), "-checkupdate\n");
}

TEST_F(SessionLifecycle, HiddenResultIsMaskedInTheLog) {
    std::string id = openSession();
    dispatch({{"SessionId", id}, {"FunctionName", "P11Sign"}, {"data", "visible"}});
    dispatch({{"SessionId", id}, {"FunctionName", "P11Sign"}, {"data", "masked"}, {"hide_result", "true"}});
    EXPECT_TRUE(log.contains(" Component result: harrowAdapter|P11Sign|visible"));
    EXPECT_FALSE(log.contains("|masked"));
    EXPECT_TRUE(log.contains(" Component result: " + std::string(strlen("harrowAdapter|P11Sign|masked"), '*')));
}
