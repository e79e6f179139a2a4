// The channel value store with a clock the test moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "QuillmarkSession/channelValueStore.h"
#include "QuillmarkUtil/core/randomId.h"
#include "QuillmarkUtil/crypto/aesCbc.h"
#include "QuillmarkUtil/url/urlAllowList.h"
#include "testsupport/logFixture.h"

namespace {
int64_t fakeNow = 1700000000;
int64_t fakeClock() { return fakeNow; }
unsigned char* failingCipher(const char*, int32_t*) { return nullptr; }

class ChannelValueStore : public ::testing::Test {
protected:
    void SetUp() override {
        log.enable("QuillmarkSession");
        ASSERT_TRUE(genRandom(aesCbcKey, sizeof aesCbcKey));
        ASSERT_TRUE(genRandom(aesCbcIv, sizeof aesCbcIv));
        for (int i = 0; i < CHANNEL_VALUE_COUNT; i++) ResetChannelValue(i);
        fakeNow = 1700000000;
        channelValueClock = fakeClock;
        channelValueCipher = aesCbcEncrypt;
    }
    void TearDown() override {
        for (int i = 0; i < CHANNEL_VALUE_COUNT; i++) ResetChannelValue(i);
        channelValueCipher = aesCbcEncrypt;
    }

    // The value a page of the origin reads; "<none>" when nothing came back.
    static std::string read(const char* inputChannel, const char* inputOrigin = "https://www.bank.test") {
        char* value = GetChannelValue(inputChannel, inputOrigin);
        std::string text = value ? value : "<none>";
        free(value);
        EXPECT_TRUE(urlCheckList.empty()) << "a read left its list behind";
        return text;
    }
    static int entryOf(const char* inputChannel) {
        for (int i = 0; i < CHANNEL_VALUE_COUNT; i++) {
            if (channelValues[i].channel && _stricmp(channelValues[i].channel, inputChannel) == 0) return i;
        }
        return -1;
    }

    LogFixture log;
};
}  // namespace

TEST_F(ChannelValueStore, ChannelsMatchWithoutCaseAndKeepTheirFirstSpelling) {
    ASSERT_EQ(SetChannelValue("Chan", "www.bank.test", 0, "first"), 0);
    EXPECT_EQ(read("chan"), "first");
    ASSERT_EQ(SetChannelValue("CHAN", "www.bank.test", 0, "second"), 0);
    EXPECT_EQ(read("Chan"), "second");
    EXPECT_STREQ(channelValues[entryOf("chan")].channel, "Chan");
    // Kept enciphered, never as the text itself.
    const ChannelValue& entry = channelValues[entryOf("chan")];
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.value), entry.valueLength).find("second"),
              std::string::npos);
}

TEST_F(ChannelValueStore, TimeoutSlidesOnEveryReadAndExpiresUnread) {
    ASSERT_EQ(SetChannelValue("c", "www.bank.test", 1, "v"), 0);
    for (int i = 0; i < 5; i++) {
        fakeNow += 50;
        EXPECT_EQ(read("c"), "v") << "read " << i;
    }
    fakeNow += 60;  // exactly at the expiry: still readable
    EXPECT_EQ(read("c"), "v");
    int64_t expiry = channelValues[entryOf("c")].expiry;
    fakeNow += 61;
    EXPECT_EQ(read("c"), "");
    EXPECT_EQ(channelValues[entryOf("c")].expiry, expiry) << "an expired entry stays as it is";
    EXPECT_TRUE(log.contains("QuillmarkValue: Timeout"));

    // A store under the same channel brings it back.
    ASSERT_EQ(SetChannelValue("C", "www.bank.test", 1, "again"), 0);
    EXPECT_EQ(read("c"), "again");
}

TEST_F(ChannelValueStore, NoTimeoutIsReadableForEver) {
    ASSERT_EQ(SetChannelValue("c", "www.bank.test", 0, "v"), 0);
    fakeNow += 10LL * 365 * 24 * 3600;
    EXPECT_EQ(read("c"), "v");
}

TEST_F(ChannelValueStore, OnlyPagesOfTheDomainListRead) {
    struct Case {
        const char* domainList;
        const char* origin;
        bool allowed;
    };
    const Case cases[] = {
        {"www.bank.test", "https://www.bank.test", true},
        {"www.bank.test", "https://www.bank.test:8443", true},
        {"WWW.Bank.Test", "https://www.bank.test", true},
        {".bank.test", "https://pay.bank.test", true},
        {"a.test;www.bank.test", "https://www.bank.test", true},
        {"www.bank.test", "https://www.evil.test", false},
        {"www.bank.test", "https://www.bank.test.evil.test", false},
        {"", "https://www.bank.test", false},
        {" ; ;", "https://www.bank.test", false},
    };
    ASSERT_EQ(SetChannelValue("open", "www.bank.test", 0, "open value"), 0);
    for (const Case& c : cases) {
        ASSERT_EQ(SetChannelValue("c", c.domainList, 1, "v"), 0);
        int64_t expiry = channelValues[entryOf("c")].expiry;
        fakeNow += 10;
        // A read that another list allowed must not carry over.
        ASSERT_EQ(read("open"), "open value");
        EXPECT_EQ(read("c", c.origin), c.allowed ? "v" : "") << c.domainList << " " << c.origin;
        if (!c.allowed) {
            EXPECT_EQ(channelValues[entryOf("c")].expiry, expiry) << "a refused read moved the expiry";
        }
    }
}

TEST_F(ChannelValueStore, FullTableClearsOnlyExpiredOrTimelessEntries) {
    for (int i = 0; i < CHANNEL_VALUE_COUNT; i++) {
        int timeout = i < 14 ? 1 : 5;
        ASSERT_EQ(SetChannelValue(("c" + std::to_string(i)).c_str(), "www.bank.test", timeout, "v"), 0);
    }
    EXPECT_EQ(SetChannelValue("extra", "www.bank.test", 1, "v"), 61019);
    EXPECT_TRUE(log.contains("QuillmarkValue: Full"));
    EXPECT_EQ(entryOf("extra"), -1);

    // Past the one-minute entries: all fourteen are cleared, the last one taken.
    fakeNow += 61;
    ASSERT_EQ(SetChannelValue("extra", "www.bank.test", 1, "x"), 0);
    EXPECT_EQ(entryOf("extra"), 13);
    EXPECT_EQ(entryOf("c0"), -1);
    EXPECT_EQ(read("c15"), "v");

    // An entry without a time-out goes too when the table is full.
    for (int i = 0; i < 13; i++) {
        ASSERT_EQ(SetChannelValue(("n" + std::to_string(i)).c_str(), "www.bank.test", i == 4 ? 0 : 5, "v"), 0);
    }
    ASSERT_EQ(SetChannelValue("last", "www.bank.test", 5, "v"), 0);
    EXPECT_EQ(entryOf("last"), 4);
    EXPECT_EQ(entryOf("n4"), -1);
}

TEST_F(ChannelValueStore, RefusedStoresChangeNothing) {
    ASSERT_EQ(SetChannelValue("kept", "www.bank.test", 1, "old"), 0);
    int64_t expiry = channelValues[entryOf("kept")].expiry;
    EXPECT_EQ(SetChannelValue(nullptr, "www.bank.test", 0, "v"), 61005);
    EXPECT_EQ(SetChannelValue("kept", nullptr, 0, "v"), 61005);
    EXPECT_EQ(SetChannelValue("kept", "www.bank.test", 0, nullptr), 61005);
    EXPECT_EQ(SetChannelValue("kept", "www.bank.test", -1, "v"), 61005);

    // A value that cannot be enciphered is refused, not stored as lost.
    channelValueCipher = failingCipher;
    EXPECT_EQ(SetChannelValue("kept", "other.test", 9, "new"), 61001);
    EXPECT_EQ(SetChannelValue("fresh", "www.bank.test", 0, "new"), 61001);
    channelValueCipher = aesCbcEncrypt;
    EXPECT_EQ(entryOf("fresh"), -1);
    EXPECT_STREQ(channelValues[entryOf("kept")].domainList, "www.bank.test");
    EXPECT_EQ(channelValues[entryOf("kept")].expiry, expiry);
    EXPECT_EQ(read("kept"), "old");
}

TEST_F(ChannelValueStore, ValueThatCannotBeDecipheredReadsAsNone) {
    ASSERT_EQ(SetChannelValue("c", "www.bank.test", 0, "v"), 0);
    channelValues[entryOf("c")].valueLength -= 1;  // no longer whole cipher blocks
    EXPECT_EQ(read("c"), "<none>");
}
