// The adapter's life through its exports: set-up against the registered
// component, the unlock and its stickiness, release and set-up again, a
// component that cannot be created, unloading, and the thread's apartment.
#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <thread>

#include "AdapterProject/tests/adapterHarness.h"
#include "QuillmarkUtil/json/jsonMap.h"

namespace {

class AdapterLifecycleTest : public AdapterTest {};

TEST_F(AdapterLifecycleTest, TheFirstVersionCallSetsTheInstanceUpOnce)
{
    EXPECT_EQ(standIn_.counters().liveObjects, 0);
    EXPECT_EQ(adapter_->call("Quillmark_GetVersion", {{"QuillmarkFunctionIndex", "-1"}}), "1,0,24,205");
    OrvStandInCounters counters = standIn_.counters();
    EXPECT_EQ(counters.objectsCreated, 1);
    EXPECT_EQ(counters.liveObjects, 1);
    EXPECT_EQ(logged("Init adapter: VelOrvTokenSignAdapter").size(), 1u);
    EXPECT_EQ(logged("Enable adapter func: ").size(), 57u);
    EXPECT_EQ(logged("Component api: 54").size(), 1u);
    EXPECT_EQ(logged("System api: 3").size(), 1u);
    EXPECT_EQ(logged("Enable url check list").size(), 1u);

    EXPECT_EQ(adapter_->call("Quillmark_GetVersion", {{"QuillmarkFunctionIndex", "-1"}}), "1,0,24,205");
    EXPECT_EQ(standIn_.counters().objectsCreated, 1);
    EXPECT_EQ(logged("Init adapter: ").size(), 1u);
    EXPECT_EQ(logged("Into json map adapter: VelOrvTokenSignAdapter").size(), 1u);  // the first came before logging
    EXPECT_EQ(logged("Adatper compile date: ").size(), 2u);
}

TEST_F(AdapterLifecycleTest, CallMethodTakesAJsonText)
{
    struct Case {
        const char* json;
        const char* answer;
        bool setUp;
    };
    const Case cases[] = {
        {nullptr, "", false},
        {"{}", "", false},
        {"{\"QuillmarkFunctionIndex\":\"-1\"}", "61005", false},
        {"{\"FunctionName\":\"Quillmark_GetVersion\",\"QuillmarkFunctionIndex\":\"-1\"}", "1,0,24,205", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json ? c.json : "(null)");
        EXPECT_EQ(adapter_->callJson(c.json), c.answer);
        EXPECT_EQ(standIn_.counters().objectsCreated, c.setUp ? 1 : 0);
    }
    // The parsed map is logged, PINs masked.
    adapter_->callJson("{\"FunctionName\":\"P11Login\",\"UserPIN\":\"Zq8642Zq\",\"QuillmarkFunctionIndex\":\"3\"}");
    EXPECT_EQ(logged("UserPIN: ********").size(), 1u);
    EXPECT_TRUE(logged("Zq8642Zq").empty());
    EXPECT_TRUE(standIn_.calls().empty());  // still locked
}

TEST_F(AdapterLifecycleTest, NullArgumentsAnswerEmptyWithoutSetUp)
{
    EXPECT_EQ(answerText(adapter_->callJsonMapMethod(nullptr, "Quillmark_GetVersion")), "");
    QuillmarkJsonMap* map = makeJsonMap({{"QuillmarkFunctionIndex", "-1"}});
    EXPECT_EQ(answerText(adapter_->callJsonMapMethod(map, nullptr)), "");
    freeJsonMap(&map);
    EXPECT_EQ(standIn_.counters().createAttempts, 0);
}

TEST_F(AdapterLifecycleTest, TheUnlockFollowsTheBuiltInListAndStaysUnlocked)
{
    struct Case {
        const char* origin;  // NULL: no "url"
        const char* answer;
    };
    const Case locked[] = {
        {"https://velmora.example.evil.test", "61908"},
        {"https://velmora.example", "61908"},
        {"https://10.1.1.2", "61908"},
        {nullptr, "61908"},
        {"not a url", "61908"},
    };
    for (const Case& c : locked) {
        SCOPED_TRACE(c.origin ? c.origin : "(none)");
        Pairs request = {{"QuillmarkFunctionIndex", "-2"}};
        if (c.origin) {
            request.push_back({"url", c.origin});
        }
        EXPECT_EQ(adapter_->call("Quillmark_Unlock", request), c.answer);
    }
    EXPECT_EQ(logged("Check Quillmark url state: Fail").size(), 5u);
    EXPECT_EQ(adapter_->unlock("http://10.1.1.1:8080"), "0");
    EXPECT_EQ(adapter_->unlock("https://elsewhere.example"), "0");
    EXPECT_EQ(adapter_->call("Quillmark_Unlock", {{"QuillmarkFunctionIndex", "-2"}}), "0");

    // Every host under the domain is admitted, in any letter case.
    reloadAdapter();
    EXPECT_EQ(adapter_->unlock("https://A.B.Velmora.Example/"), "0");
}

TEST_F(AdapterLifecycleTest, ReleaseGivesEverythingBackAndTheNextCallLocksAgain)
{
    ASSERT_EQ(adapter_->unlock(ALLOWED_ORIGIN), "0");
    standIn_.setAnswer(S_OK, 1, nullptr);
    ASSERT_EQ(adapter_->call("P11Login", {{"QuillmarkFunctionIndex", "3"}, {"UserPIN", "1"}}), "1");

    EXPECT_EQ(adapter_->call("Quillmark_Release",
                             {{"QuillmarkFunctionIndex", "-3"}, {"AdapterJsonKeyCheck", "true"}}),
              "");
    EXPECT_EQ(standIn_.counters().liveObjects, 0);
    EXPECT_EQ(logged("QuillmarkRelease").size(), 1u);

    standIn_.reset();
    EXPECT_EQ(adapter_->call("P11Login", {{"QuillmarkFunctionIndex", "3"}, {"UserPIN", "1"}}), "61908");
    EXPECT_EQ(standIn_.counters().objectsCreated, 1);
    EXPECT_TRUE(standIn_.calls().empty());
    EXPECT_EQ(adapter_->unlock(ALLOWED_ORIGIN), "0");
    EXPECT_EQ(adapter_->call("P11Login", {{"QuillmarkFunctionIndex", "3"}, {"UserPIN", "1"}}), "0");
}

TEST_F(AdapterLifecycleTest, AComponentThatCannotBeCreatedAnswers61905UntilItCan)
{
    const int failures[] = {orvFailCreateInstance, orvFailInterface};
    for (int failure : failures) {
        SCOPED_TRACE(failure);
        reloadAdapter();
        standIn_.reset();
        standIn_.setFailure(failure);
        EXPECT_EQ(adapter_->call("Quillmark_GetVersion", {{"QuillmarkFunctionIndex", "-1"}}), "61905");
        EXPECT_EQ(adapter_->unlock(ALLOWED_ORIGIN), "61905");
        EXPECT_EQ(standIn_.counters().liveObjects, 0);

        standIn_.setFailure(orvFailNothing);
        EXPECT_EQ(adapter_->unlock(ALLOWED_ORIGIN), "0");
        EXPECT_EQ(standIn_.counters().liveObjects, 1);
    }
    EXPECT_EQ(logged("Component init error!").size(), 4u);
}

TEST_F(AdapterLifecycleTest, UnloadingReleasesTheComponent)
{
    ASSERT_EQ(adapter_->unlock(ALLOWED_ORIGIN), "0");
    ASSERT_EQ(standIn_.counters().liveObjects, 1);
    adapter_.reset();
    EXPECT_EQ(standIn_.counters().liveObjects, 0);
}

TEST_F(AdapterLifecycleTest, ReleaseLeavesTheThreadWithoutAnApartmentAfterFailedSetUps)
{
    // On a thread of its own, so no earlier test's apartment is in the way.
    HRESULT afterRelease = E_UNEXPECTED;
    std::string answers;
    std::thread worker([&] {
        standIn_.setFailure(orvFailCreateInstance);
        answers += adapter_->call("Quillmark_GetVersion", {{"QuillmarkFunctionIndex", "-1"}}) + ";";
        answers += adapter_->call("Quillmark_GetVersion", {{"QuillmarkFunctionIndex", "-1"}}) + ";";
        standIn_.setFailure(orvFailNothing);
        answers += adapter_->call("Quillmark_GetVersion", {{"QuillmarkFunctionIndex", "-1"}}) + ";";
        answers += adapter_->call("Quillmark_Release", {{"QuillmarkFunctionIndex", "-3"}});
        // Only a thread that holds no apartment may enter the multithreaded one.
        afterRelease = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(afterRelease)) {
            CoUninitialize();
        }
    });
    worker.join();
    EXPECT_EQ(answers, "61905;61905;1,0,24,205;");
    EXPECT_EQ(afterRelease, S_OK);
}

}  // namespace
