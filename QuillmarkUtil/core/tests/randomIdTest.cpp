// Random bytes and session ids.
#include "QuillmarkUtil/core/randomId.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>

TEST(RandomId, BytesDifferBetweenCalls) {
    unsigned char first[32] = {};
    unsigned char second[32] = {};
    ASSERT_TRUE(genRandom(first, sizeof first));
    ASSERT_TRUE(genRandom(second, sizeof second));
    EXPECT_NE(std::string(first, first + 32), std::string(second, second + 32));
}

TEST(RandomId, SessionIdsHaveTheirFormAndDoNotRepeat) {
    std::set<std::string> seen;
    std::set<char> characters;
    for (int i = 0; i < 200; ++i) {
        char* id = newSessionId();
        ASSERT_NE(id, nullptr);
        std::string text(id);
        free(id);
        EXPECT_TRUE(std::regex_match(text, std::regex("^[0-9A-Z]{8}_SID$"))) << text;
        seen.insert(text);
        characters.insert(text.begin(), text.begin() + 8);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_GT(characters.size(), 30u) << "all of 0-9A-Z are used";
}
