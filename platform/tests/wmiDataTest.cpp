// WmiData: how rows come into being, which value a repeated name keeps, the
// errors of Get, and the trimming of texts (blanks only).
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/wmiData.h"
#include "raisedMessage.h"

namespace {

using Orv::OS::Win32::Com::Wmi::WmiData;

TEST(WmiData, SetAppendsRowsInOrderAndKeepsTheFirstValue) {
    WmiData data;
    data.Set(0, "UUID", std::string("first"));
    data.Set(0, "UUID", std::string("second"));
    data.Set(0, "Name", std::string("n0"));
    data.Set(1, "Name", std::string("n1"));
    EXPECT_EQ(data.RowCount(), 2u);
    EXPECT_EQ(data.GetString(0, "UUID"), "first");
    EXPECT_EQ(data.GetString(0, "Name"), "n0");
    EXPECT_EQ(data.GetString(1, "Name"), "n1");
    EXPECT_EQ(raised([&] { data.Set(3, "Name", std::string("gap")); }), "[WmiData] Invalid index by set.");
    EXPECT_EQ(data.RowCount(), 2u);
}

TEST(WmiData, GetRaisesForMissingRowsNamesAndOtherKinds) {
    WmiData data;
    data.Set(0, "UUID", std::string("u"));
    data.Set(0, "Count", std::int64_t{4});
    data.Set(0, "Flags", std::uint64_t{1});
    data.Set(0, "Names", std::vector<std::string>{"a"});
    struct Case {
        std::size_t row;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {1, "UUID", "[WmiData] Invalid index by get."},
        {0, "uuid", "invalid unordered_map<K, T> key"},  // names keep their letter case
        {0, "Serial", "invalid unordered_map<K, T> key"},
        {0, "Count", "[WmiData] Data type index should be 1"},
        {0, "Flags", "[WmiData] Data type index should be 2"},
        {0, "Names", "[WmiData] Data type index should be 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raised([&] { data.GetString(c.row, c.name); }), c.message) << c.name;
    }
    EXPECT_THROW(data.GetString(0, "Serial"), std::out_of_range);
    EXPECT_EQ(data.Get<std::int64_t>(0, "Count"), 4);
}

TEST(WmiData, GetStringTrimsBlanksOnly) {
    struct Case {
        const char* stored;
        const char* answered;
    };
    const Case cases[] = {
        {" CN1234567  ", "CN1234567"},
        {"CN1234567\t", "CN1234567\t"},
        {"\t CN 123 \t", "\t CN 123 \t"},
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        WmiData data;
        data.Set(0, "SerialNumber", std::string(c.stored));
        EXPECT_EQ(data.GetString(0, "SerialNumber"), c.answered) << "'" << c.stored << "'";
    }
}

}  // namespace
