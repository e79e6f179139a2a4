// The adapter's function map: ordering with letters folded, registration
// rules, search over the real set of 57 names, capacity and empty-map edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "QuillmarkUtil/adapter/adapterMap.h"

#include "testsupport/testLog.h"

namespace {

const char* const registrationOrder[] = {
    "P11Init", "SetCodePage", "P11SessionOpen", "P11Login", "P11Logout", "P11SessionClose", "P11Final",
    "P11ChangePin", "GetErrorCode", "P11GenerateCertRequest", "P11GetObjectList", "P11GetObjectListLabel",
    "P11ReleaseObjectList", "P11ReadCertificate", "P11SetCurrentSlot", "P11GetSerialNumber", "P11WriteData",
    "P11ReadData", "CryptCertGetSubject", "GetVersion", "CryptCertGetIssuer", "CryptCertGetNotBefore",
    "CryptCertGetNotAfter", "CryptCertGetSerialNumber", "P11Sign", "DetectReplug", "P11XMLIFXSign",
    "P11SetSlotByReaderName", "CryptEncode", "ReaderListDlg", "P11SelectCert", "SetLanguage", "P11GetPubKeyMAC",
    "P11AcceptCertWithMAC", "P11GetKeyLength", "Init", "ShowDebugMessage", "P11FEDISign", "Card_Connect",
    "Card_VerifyANPin", "Card_GetStatus", "Card_ChangeANPin", "Card_ReadSN", "Card_ReadEF", "Card_GenRandom",
    "Card_TermAuth", "Card_UnlockANPin", "Card_ResetANPin", "Card_UnlockKey", "Card_WriteEF", "Card_Disconnect",
    "GetPublicKeyMAC", "SetCertificateMAC", "DetectToken"};
const char* const systemNames[] = {"Quillmark_GetVersion", "Quillmark_Release", "Quillmark_Unlock"};
constexpr int componentCount = sizeof(registrationOrder) / sizeof(registrationOrder[0]);
constexpr int handlerCount = 64;

template <int N>
void distinctHandler(QuillmarkJsonMap*)
{
}

template <size_t... N>
std::array<QuillmarkAdapterHandler, sizeof...(N)> makeHandlers(std::index_sequence<N...>)
{
    return {&distinctHandler<N>...};
}

const std::array<QuillmarkAdapterHandler, handlerCount> handlers = makeHandlers(std::make_index_sequence<handlerCount>());

std::string toggledCase(const std::string& input)
{
    std::string output = input;
    for (char& c : output) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return output;
}

QuillmarkAdapterHandler find(const std::string& name)
{
    return BinarySearchQuillmarkAdapterMap(QuillmarkAdapterMap, name.c_str(), 0, QuillmarkAdapterMap->count - 1);
}

class AdapterMapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(allocQuillmarkAdapterMap()); }
    void TearDown() override
    {
        freeAdapterIndexTable();
        freeQuillmarkAdapterMap();
    }
    TestLog log_;
};

TEST(AdapterMapCompare, FoldsLettersOnlyAndPutsTheShorterNameFirst)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"P11Init", "p11init", 0},
        {"abc", "abd", -1},
        {"abd", "ABC", 1},
        {"Card", "Card_Connect", -1},
        {"Card_Connect", "card", 1},
        // "_" sorts below every lower-case letter, so also below folded capitals.
        {"_", "A", -1},
        {"Card_Connect", "CardX", -1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        QuillmarkAdapterMapEntry a = {};
        QuillmarkAdapterMapEntry b = {};
        snprintf(a.name, sizeof(a.name), "%s", c.a);
        snprintf(b.name, sizeof(b.name), "%s", c.b);
        EXPECT_EQ(CompareQuillmarkAdapterMap(&a, &b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(CompareQuillmarkAdapterMap(&b, &a), -c.expected) << c.b << " vs " << c.a;
    }
    QuillmarkAdapterMapEntry entry = {};
    EXPECT_EQ(CompareQuillmarkAdapterMap(nullptr, &entry), 100);
    EXPECT_EQ(CompareQuillmarkAdapterMap(&entry, nullptr), 100);
}

TEST_F(AdapterMapTest, TheAdapterSetFindsEveryNameInAnyCaseAndKeepsTheIndexOrder)
{
    for (int i = 0; i < componentCount; ++i) {
        InsertQuillmarkAdapterMap(handlers[i], registrationOrder[i]);
    }
    ASSERT_TRUE(buildAdapterIndexTable());
    for (int i = 0; i < 3; ++i) {
        InsertQuillmarkAdapterMap(handlers[componentCount + i], systemNames[i]);
    }
    sortQuillmarkAdapterMap();

    ASSERT_EQ(QuillmarkAdapterMap->count, componentCount + 3);
    ASSERT_EQ(adapterIndexTable.count, componentCount);
    for (int i = 0; i < componentCount; ++i) {
        EXPECT_STREQ(adapterIndexTable.entries[i].name, registrationOrder[i]);
        EXPECT_EQ(adapterIndexTable.entries[i].handler, handlers[i]);
    }
    for (int i = 1; i < QuillmarkAdapterMap->count; ++i) {
        EXPECT_LT(CompareQuillmarkAdapterMap(&QuillmarkAdapterMap->entries[i - 1], &QuillmarkAdapterMap->entries[i]), 0)
            << QuillmarkAdapterMap->entries[i].name;
    }
    for (int i = 0; i < componentCount + 3; ++i) {
        std::string name = i < componentCount ? registrationOrder[i] : systemNames[i - componentCount];
        EXPECT_EQ(find(name), handlers[i]) << name;
        EXPECT_EQ(find(toggledCase(name)), handlers[i]) << name;
    }
    EXPECT_TRUE(log_.contains("Enable adapter func: DetectToken"));

    const std::string missing[] = {"", "P11", "P11InitX", "Quillmark_", "ZZZ", "___", std::string(200, 'P')};
    for (const std::string& name : missing) {
        EXPECT_EQ(find(name), nullptr) << name;
    }
}

TEST_F(AdapterMapTest, ASecondNameInOtherCaseKeepsTheFirst)
{
    InsertQuillmarkAdapterMap(handlers[0], "P11Login");
    InsertQuillmarkAdapterMap(handlers[1], "p11LOGIN");
    EXPECT_EQ(QuillmarkAdapterMap->count, 1);
    EXPECT_STREQ(QuillmarkAdapterMap->entries[0].name, "P11Login");
    EXPECT_EQ(find("P11LOGIN"), handlers[0]);
    EXPECT_TRUE(log_.contains("Function name already exist: p11LOGIN"));
}

TEST_F(AdapterMapTest, TheMapHoldsAtMost1024NamesOf127Characters)
{
    std::vector<std::string> names;
    for (int i = 0; i < ADAPTER_MAP_CAPACITY; ++i) {
        names.push_back("F" + std::to_string(100000 + i));
        InsertQuillmarkAdapterMap(handlers[i % handlerCount], names.back().c_str());
    }
    ASSERT_EQ(QuillmarkAdapterMap->count, ADAPTER_MAP_CAPACITY);
    InsertQuillmarkAdapterMap(handlers[0], "OneTooMany");
    EXPECT_EQ(QuillmarkAdapterMap->count, ADAPTER_MAP_CAPACITY);
    EXPECT_TRUE(log_.contains("Function map full: OneTooMany"));
    sortQuillmarkAdapterMap();
    std::reverse(names.begin(), names.end());
    for (int i = 0; i < ADAPTER_MAP_CAPACITY; ++i) {
        EXPECT_EQ(find(names[i]), handlers[(ADAPTER_MAP_CAPACITY - 1 - i) % handlerCount]) << names[i];
    }
    EXPECT_EQ(find("OneTooMany"), nullptr);

    freeQuillmarkAdapterMap();
    ASSERT_TRUE(allocQuillmarkAdapterMap());
    InsertQuillmarkAdapterMap(handlers[1], std::string(128, 'L').c_str());
    EXPECT_EQ(QuillmarkAdapterMap->count, 0);
    InsertQuillmarkAdapterMap(handlers[2], std::string(127, 'L').c_str());
    EXPECT_EQ(find(std::string(127, 'l')), handlers[2]);
}

TEST_F(AdapterMapTest, EmptyOrMissingMapsFindNothing)
{
    EXPECT_EQ(BinarySearchQuillmarkAdapterMap(QuillmarkAdapterMap, "P11Init", 0, -1), nullptr);
    EXPECT_EQ(BinarySearchQuillmarkAdapterMap(nullptr, "P11Init", 0, 0), nullptr);
    EXPECT_TRUE(log_.contains("BinarySearchQuillmarkAdapterMap Compare_Same!"));
    ASSERT_TRUE(buildAdapterIndexTable());
    EXPECT_EQ(adapterIndexTable.count, 0);

    freeQuillmarkAdapterMap();
    InsertQuillmarkAdapterMap(handlers[0], "P11Init");
    EXPECT_TRUE(log_.contains("Parameter inputAdapterMap is null at"));
}

}  // namespace
