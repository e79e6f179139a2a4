// Selection of the function: by "QuillmarkFunctionIndex" when it names the
// same function, by the name search otherwise, and the system indices.
#include <gtest/gtest.h>

#include <string>

#include "AdapterProject/tests/adapterHarness.h"

namespace {

class AdapterDispatchTest : public AdapterTest {
protected:
    void SetUp() override
    {
        AdapterTest::SetUp();
        ASSERT_EQ(adapter_->unlock(ALLOWED_ORIGIN), "0");
        standIn_.reset();
    }
};

TEST_F(AdapterDispatchTest, IndexAndNameSelectTheFunction)
{
    struct Case {
        const char* index;  // NULL: no index key
        const char* name;
        int method;          // method reached
        bool mismatch;       // index names another function
        bool outOfRange;
    };
    const Case cases[] = {
        {nullptr, "P11Sign", 31, true, false},
        {"5", "p11sessionclose", 12, false, false},
        {"5", "P11Login", 10, true, false},
        {"54", "DetectToken", 60, false, true},
        {"-4", "Card_Disconnect", 57, false, true},
        {"0", "P11INIT", 7, false, false},
        {"true", "SetCodePage", 8, false, false},
        {"53abc", "DetectToken", 60, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index ? c.index : "(none)") + " " + c.name);
        LogFixture log;  // a fresh log per case
        standIn_.reset();
        Pairs request;
        if (c.index) {
            request.push_back({"QuillmarkFunctionIndex", c.index});
        }
        adapter_->call(c.name, request);
        ASSERT_EQ(standIn_.calls().size(), 1u);
        EXPECT_EQ(standIn_.calls()[0].method, c.method);
        EXPECT_EQ(log.contains("QuillmarkFunctionIndex is not match with adapter"), c.mismatch);
        EXPECT_EQ(log.contains(std::string("FunctionName from web: ") + c.name), c.mismatch);
        EXPECT_EQ(log.contains("FunctionIndex: Out of range"), c.outOfRange);
        EXPECT_EQ(log.contains(std::string("Function search name mode: ") + c.name), c.mismatch || c.outOfRange);
    }
}

TEST_F(AdapterDispatchTest, AMissingIndexIsComparedWithTheFirstFunction)
{
    adapter_->call("P11Sign", {});
    EXPECT_EQ(logged("FunctionName in adapter: P11Init").size(), 1u);
    EXPECT_EQ(logged("FunctionIndex mode: Fail").size(), 1u);
}

TEST_F(AdapterDispatchTest, UnknownNamesAnswer61005)
{
    const std::string names[] = {"NoSuchFunction", "P11", std::string(200, 'P'), ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(adapter_->call(name.c_str(), {{"QuillmarkFunctionIndex", "99"}}), "61005");
        EXPECT_EQ(logged("Function name does not match: " + name).size() >= 1, true);
    }
    EXPECT_TRUE(standIn_.calls().empty());
}

TEST_F(AdapterDispatchTest, SystemIndicesIgnoreTheName)
{
    EXPECT_EQ(adapter_->call("P11Sign", {{"QuillmarkFunctionIndex", "-1"}}), "1,0,24,205");
    EXPECT_EQ(adapter_->call("P11Sign", {{"QuillmarkFunctionIndex", "-2"}, {"url", "https://elsewhere.example"}}),
              "0");
    EXPECT_TRUE(standIn_.calls().empty());
    EXPECT_EQ(adapter_->call("P11Sign", {{"QuillmarkFunctionIndex", "-3"}}), "");
    EXPECT_EQ(standIn_.counters().liveObjects, 0);
}

TEST_F(AdapterDispatchTest, SystemFunctionsAreFoundByName)
{
    EXPECT_EQ(adapter_->call("quillmark_getversion", {}), "1,0,24,205");
    EXPECT_EQ(adapter_->call("Quillmark_Unlock", {{"url", "https://elsewhere.example"}}), "0");
    EXPECT_EQ(adapter_->call("Quillmark_Release", {}), "");
    EXPECT_EQ(standIn_.counters().liveObjects, 0);
}

}  // namespace
