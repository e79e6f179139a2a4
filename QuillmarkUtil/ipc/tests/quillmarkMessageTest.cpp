// The IPC message: its JSON text, the parse, the time check (at chosen clock
// values, month and year ends included) and the digest over every field.
#include "QuillmarkUtil/ipc/quillmarkMessage.h"
#include "QuillmarkUtil/ipc/timeValue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/testLog.h"

namespace {
struct MessageDeleter {
    void operator()(QuillmarkMessage* message) const { freeQuillmarkMessage(message); }
};
using MessagePtr = std::unique_ptr<QuillmarkMessage, MessageDeleter>;

std::string takeText(char* text) {
    std::string copy = text ? text : "<null>";
    free(text);
    return copy;
}

std::string hexOf(uint64_t value) { return takeText(timeValueHex(value)); }

MessagePtr stampedAt(uint64_t timeValue, const char* instruction = "QuillmarkInstruction_Stop") {
    return MessagePtr(buildQuillmarkMessage("QuillmarkWorker", "VelmoraQuillmark.exe", instruction, "",
                                            hexOf(timeValue).c_str()));
}

void replaceField(char*& field, const char* value) {
    free(field);
    field = value ? strdup(value) : nullptr;
}

// Seconds since 1970 of the last second of some months; the next second is the
// first of the following month (or year).
const uint64_t monthEnds[] = {
    1706745599,  // 2024-01-31 23:59:59 UTC
    1709251199,  // 2024-02-29 23:59:59 UTC (leap day)
    1711929599,  // 2024-03-31 23:59:59 UTC
    1735689599,  // 2024-12-31 23:59:59 UTC
    1740787199,  // 2025-02-28 23:59:59 UTC
    4102444799,  // 2099-12-31 23:59:59 UTC (past 32 bits)
};
}  // namespace

TEST(QuillmarkMessage, JsonTextHasTheFixedFormAndSplitsTheTimeValue) {
    MessagePtr message(buildQuillmarkMessage("QuillmarkWorker", "VelmoraQuillmarkMonitor.exe",
                                             "QuillmarkInstruction_Stop", "", "65a1b2c3"));
    ASSERT_TRUE(message);
    EXPECT_STREQ("65a", message->TimeValuePart1);
    EXPECT_STREQ("1b2c", message->TimeValuePart2);
    EXPECT_STREQ("3", message->TimeValuePart3);
    EXPECT_STREQ("", message->TimeValuePart4);
    std::string hash = message->HashValue;
    ASSERT_EQ(128u, hash.size());
    for (char c : hash) EXPECT_TRUE(isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << c;

    EXPECT_EQ("{\"From\":\"QuillmarkWorker\", \"To\":\"VelmoraQuillmarkMonitor.exe\", "
              "\"Instruction\":\"QuillmarkInstruction_Stop\", \"Message\":\"\", \"TimeValue\":\"65a1b2c3\", "
              "\"HashValue\":\"" + hash + "\"}",
              takeText(serializeQuillmarkMessage(message.get())));

    replaceField(message->HashValue, nullptr);
    EXPECT_EQ(nullptr, serializeQuillmarkMessage(message.get()));
}

TEST(QuillmarkMessage, ParseReadsKeysInAnyOrderAndCutsLongTimeValues) {
    uint64_t now = 1709251199;
    MessagePtr sent = stampedAt(now);
    ASSERT_TRUE(sent);
    std::string hash = sent->HashValue;
    std::string reordered = "{\"HashValue\":\"" + hash + "\", \"TimeValue\":\"" + hexOf(now) +
                            "\", \"Message\":\"\", \"Instruction\":\"QuillmarkInstruction_Stop\", "
                            "\"To\":\"VelmoraQuillmark.exe\", \"From\":\"QuillmarkWorker\"}";
    MessagePtr parsed(parseQuillmarkMessage(reordered.c_str()));
    ASSERT_TRUE(parsed);
    EXPECT_STREQ("QuillmarkWorker", parsed->From);
    EXPECT_STREQ("VelmoraQuillmark.exe", parsed->To);
    EXPECT_STREQ("QuillmarkInstruction_Stop", parsed->Instruction);
    EXPECT_STREQ(sent->TimeValuePart2, parsed->TimeValuePart2);
    EXPECT_TRUE(verifyQuillmarkMessageAt(parsed.get(), now));

    // Digits past the sixteenth are not part of the value nor of the digest.
    std::string padded = std::string(16 - hexOf(now).size(), '0') + hexOf(now);
    MessagePtr padSigned(buildQuillmarkMessage("QuillmarkWorker", "VelmoraQuillmark.exe",
                                               "QuillmarkInstruction_Stop", "", padded.c_str()));
    ASSERT_TRUE(padSigned);
    std::string longTime = "{\"From\":\"QuillmarkWorker\", \"To\":\"VelmoraQuillmark.exe\", "
                           "\"Instruction\":\"QuillmarkInstruction_Stop\", \"Message\":\"\", \"TimeValue\":\"" +
                           padded + "ffff\", \"HashValue\":\"" + padSigned->HashValue + "\"}";
    MessagePtr cut(parseQuillmarkMessage(longTime.c_str()));
    ASSERT_TRUE(cut);
    EXPECT_EQ(5u, strlen(cut->TimeValuePart4));
    EXPECT_TRUE(verifyQuillmarkMessageAt(cut.get(), now));

    MessagePtr partial(parseQuillmarkMessage("{\"From\":\"QuillmarkWorker\"}"));
    ASSERT_TRUE(partial);
    EXPECT_EQ(nullptr, partial->HashValue);
    EXPECT_EQ(nullptr, partial->TimeValuePart1);
    EXPECT_FALSE(verifyQuillmarkMessageAt(partial.get(), now));
    EXPECT_EQ(nullptr, parseQuillmarkMessage(nullptr));
}

TEST(QuillmarkMessage, TimeValueIsSecondsSince1970OfTheSystemClock) {
    uint64_t before = static_cast<uint64_t>(time(nullptr));
    uint64_t value = getTimeValue();
    uint64_t after = static_cast<uint64_t>(time(nullptr));
    EXPECT_GE(value, before);
    EXPECT_LE(value, after);
    EXPECT_EQ(hexOf(value).size(), strlen(std::unique_ptr<char, decltype(&free)>(getTimeValueHex(), free).get()));
}

TEST(QuillmarkMessage, TimeCheckAcceptsZeroToTwoSecondsAcrossMonthAndYearEnds) {
    struct Age {
        int64_t seconds;  // receiver's clock minus the stamp
        bool accepted;
    };
    const Age ages[] = {{0, true}, {1, true}, {2, true}, {3, false}, {-1, false}, {600, false}};
    for (uint64_t monthEnd : monthEnds) {
        // Stamped in the last two seconds of the month, checked after it ended.
        for (uint64_t stamp : {monthEnd - 1, monthEnd}) {
            MessagePtr message = stampedAt(stamp);
            ASSERT_TRUE(message);
            for (const Age& age : ages) {
                uint64_t now = stamp + static_cast<uint64_t>(age.seconds);
                EXPECT_EQ(age.accepted, verifyQuillmarkMessageAt(message.get(), now))
                    << "stamp " << hexOf(stamp) << " now " << hexOf(now);
            }
        }
        // The value steps by one into the next month.
        MessagePtr first = stampedAt(monthEnd + 1);
        EXPECT_TRUE(verifyQuillmarkMessageAt(first.get(), monthEnd + 3));
        EXPECT_FALSE(verifyQuillmarkMessageAt(first.get(), monthEnd));
    }
}

TEST(QuillmarkMessage, RejectionsAreLogged) {
    TestLog log;
    uint64_t stamp = 1735689599;
    MessagePtr message = stampedAt(stamp);
    ASSERT_TRUE(message);
    EXPECT_FALSE(verifyQuillmarkMessageAt(message.get(), stamp + 3));
    EXPECT_TRUE(log.contains("QuillmarkMessage now time value: " + hexOf(stamp + 3)));
    EXPECT_TRUE(log.contains("QuillmarkMessage message time value: " + hexOf(stamp)));
    EXPECT_TRUE(log.contains("QuillmarkMessage verify fail: Replay attack"));

    EXPECT_TRUE(verifyQuillmarkMessageAt(message.get(), stamp));
    EXPECT_TRUE(log.contains("QuillmarkMessage verify state: Success"));
    replaceField(message->Message, "changed");
    EXPECT_FALSE(verifyQuillmarkMessageAt(message.get(), stamp));
    EXPECT_TRUE(log.contains("QuillmarkMessage verify state: Fail"));
}

TEST(QuillmarkMessage, AnyFieldChangedAfterTheDigestIsRejected) {
    const uint64_t stamp = 1711929599;
    MessagePtr earlier = stampedAt(stamp - 1);
    ASSERT_TRUE(earlier);
    struct Change {
        const char* name;
        void (*apply)(QuillmarkMessage*, const QuillmarkMessage* earlier);
    };
    const Change changes[] = {
        {"From", [](QuillmarkMessage* m, const QuillmarkMessage*) { replaceField(m->From, "VelmoraQuillmark.exe"); }},
        {"To", [](QuillmarkMessage* m, const QuillmarkMessage*) { replaceField(m->To, "VelmoraMonitor"); }},
        {"Instruction",
         [](QuillmarkMessage* m, const QuillmarkMessage*) { replaceField(m->Instruction, "QuillmarkInstruction_Suicide"); }},
        {"Message", [](QuillmarkMessage* m, const QuillmarkMessage*) { replaceField(m->Message, " "); }},
        // Another stamp that is still fresh: only the digest can tell.
        {"time value",
         [](QuillmarkMessage* m, const QuillmarkMessage* e) {
             replaceField(m->TimeValuePart1, e->TimeValuePart1);
             replaceField(m->TimeValuePart2, e->TimeValuePart2);
             replaceField(m->TimeValuePart3, e->TimeValuePart3);
             replaceField(m->TimeValuePart4, e->TimeValuePart4);
         }},
        {"HashValue in lower case",
         [](QuillmarkMessage* m, const QuillmarkMessage*) {
             for (char* c = m->HashValue; *c; ++c) *c = static_cast<char>(tolower(static_cast<unsigned char>(*c)));
         }},
        {"HashValue absent", [](QuillmarkMessage* m, const QuillmarkMessage*) { replaceField(m->HashValue, nullptr); }},
    };
    MessagePtr intact = stampedAt(stamp);
    ASSERT_TRUE(intact);
    ASSERT_TRUE(verifyQuillmarkMessageAt(intact.get(), stamp));
    for (const Change& change : changes) {
        MessagePtr message = stampedAt(stamp);
        ASSERT_TRUE(message);
        change.apply(message.get(), earlier.get());
        EXPECT_FALSE(verifyQuillmarkMessageAt(message.get(), stamp)) << change.name;
    }
}
