// Reading a query's objects into rows, with stand-in result objects: which
// row and value each object gives, the errors that follow from objects
// lacking properties, and that every object read is released again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/interfaceDeleter.h"
#include "platform/wmiExecutor.h"
#include "fakeWbemObjects.h"
#include "raisedMessage.h"

namespace {

using namespace Orv::OS::Win32::Com::Wmi;
using Orv::OS::Win32::Com::Core::Helper::InterfaceDeleter;

struct ReadRowsAccess : WmiExecutor {
    using WmiExecutor::ReadRows;
};

// One text property of a stand-in object; a null value is VT_NULL.
using Property = std::pair<const wchar_t*, const wchar_t*>;

struct Expectation {
    std::size_t row;
    const char* name;
    const char* text;   // the answer of GetString, or
    const char* error;  // what it raises
};

struct Case {
    const char* name;
    std::vector<std::vector<Property>> objects;
    std::vector<std::string> names;
    const char* readError;  // what the reading raises, "" for none
    std::vector<Expectation> expectations;
};

class ReadRows : public testing::TestWithParam<Case> {};

TEST_P(ReadRows, GivesRowsAndReleasesEveryObject) {
    const Case& c = GetParam();
    std::vector<std::unique_ptr<FakeClassObject>> objects;
    std::vector<FakeClassObject*> handedOut;
    for (const auto& properties : c.objects) {
        objects.push_back(std::make_unique<FakeClassObject>());
        for (const Property& property : properties) objects.back()->withText(property.first, property.second);
        handedOut.push_back(objects.back().get());
    }
    FakeEnumerator enumerator(handedOut);

    std::shared_ptr<WmiData> data;
    {
        enumerator.AddRef();
        std::shared_ptr<IEnumWbemClassObject> owner(&enumerator, InterfaceDeleter());
        EXPECT_EQ(raised([&] { data = ReadRowsAccess::ReadRows(owner, c.names); }), c.readError);
    }
    EXPECT_EQ(enumerator.references(), 1);
    for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->references(), 1) << "object " << i;

    for (const Expectation& e : c.expectations) {
        ASSERT_TRUE(data);
        if (e.text != nullptr) {
            EXPECT_EQ(data->GetString(e.row, e.name), e.text) << e.name;
        } else {
            EXPECT_EQ(raised([&] { data->GetString(e.row, e.name); }), e.error) << e.name;
        }
    }
}

const char* const noRow = "[WmiData] Invalid index by get.";
const char* const noName = "invalid unordered_map<K, T> key";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRows,
    testing::Values(
        // WMI matches the name without regard to case; the row keeps the caller's.
        Case{"twoProcessors",
             {{{L"ProcessorId", L"BFEBFBFF000906EA"}}, {{L"ProcessorId", L"BFEBFBFF000906EB"}}},
             {"ProcessorID"},
             "",
             {{0, "ProcessorID", "BFEBFBFF000906EA", nullptr},
              {1, "ProcessorID", "BFEBFBFF000906EB", nullptr},
              {0, "ProcessorId", nullptr, noName}}},
        Case{"nullValue", {{{L"UUID", nullptr}}}, {"UUID"}, "", {{0, "UUID", "", nullptr}}},
        Case{"blanks",
             {{{L"SerialNumber", L" CN1234567  "}, {L"Product", L"0K8WN0\t"}}},
             {"SerialNumber", "Product"},
             "",
             {{0, "SerialNumber", "CN1234567", nullptr}, {0, "Product", "0K8WN0\t", nullptr}}},
        Case{"missingBesideOthers",
             {{{L"Product", L"0K8WN0"}}},
             {"Product", "SerialNumber"},
             "",
             {{0, "Product", "0K8WN0", nullptr}, {0, "SerialNumber", nullptr, noName}}},
        Case{"onlyPropertyMissing", {{{L"Name", L"x"}}}, {"SerialNumber"}, "", {{0, "SerialNumber", nullptr, noRow}}},
        Case{"firstObjectLacksAllThenAnother",
             {{{L"Name", L"x"}}, {{L"UUID", L"u"}}},
             {"UUID"},
             "[WmiData] Invalid index by set.",
             {}},
        Case{"noObjects", {}, {"UUID"}, "", {{0, "UUID", nullptr, noRow}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ReadRowsEdges, NullEnumeratorGivesNoRows) {
    std::shared_ptr<WmiData> data = ReadRowsAccess::ReadRows(nullptr, {"UUID"});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->RowCount(), 0u);
}

TEST(ReadRowsEdges, FailingEnumeratorEndsTheReading) {
    FakeClassObject object;
    object.withText(L"UUID", L"u");
    FakeEnumerator enumerator({&object}, WBEM_E_FAILED);
    enumerator.AddRef();
    std::shared_ptr<IEnumWbemClassObject> owner(&enumerator, InterfaceDeleter());
    std::shared_ptr<WmiData> data = ReadRowsAccess::ReadRows(owner, {"UUID"});
    EXPECT_EQ(data->RowCount(), 1u);
    EXPECT_EQ(object.references(), 1);
}

TEST(ReadRowsEdges, UnsupportedKindRaisesAndStillReleases) {
    FakeClassObject object;
    VARIANT real;
    VariantInit(&real);
    V_VT(&real) = VT_R8;
    V_R8(&real) = 2.5;
    object.with(L"MaxClockSpeed", real);
    FakeEnumerator enumerator({&object});
    enumerator.AddRef();
    std::shared_ptr<IEnumWbemClassObject> owner(&enumerator, InterfaceDeleter());
    EXPECT_EQ(raised([&] { ReadRowsAccess::ReadRows(owner, {"MaxClockSpeed"}); }),
              "[WmiExecutor] Unsupported variant type. 5");
    EXPECT_EQ(object.references(), 1);
}

}  // namespace
