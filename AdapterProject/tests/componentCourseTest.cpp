// The common course of the component functions: the lock, the key check, COM
// failures, result shapes, number parameters, flagged values, the variant
// argument and the wiping of BSTR arguments on every way out.
#include <gtest/gtest.h>

#include <string>

#include "AdapterProject/tests/adapterHarness.h"
#include "AdapterProject/tests/bstrFreeWatch.h"
#include "AdapterProject/tests/componentTable.h"

namespace {

class ComponentCourseTest : public AdapterTest {
protected:
    void unlockAdapter() { ASSERT_EQ(adapter_->unlock(ALLOWED_ORIGIN), "0"); }

    // Every text argument the stand-in saw was released with its bytes zeroed.
    void expectTextArgumentsWiped(const OrvStandInCall& inputCall)
    {
        std::vector<FreedBstr> freed = freedBstrs();
        for (int i = 0; i < inputCall.argumentCount; ++i) {
            const OrvStandInArgument& argument = inputCall.arguments[i];
            if (argument.kind != orvArgumentText || argument.isNull) {
                continue;
            }
            SCOPED_TRACE("argument " + std::to_string(i));
            EXPECT_GT(argument.byteLength, 0u);
            const FreedBstr* release = findFreedBstr(freed, argument.bstr);
            ASSERT_NE(release, nullptr);
            EXPECT_EQ(release->byteLength, argument.byteLength);
            EXPECT_TRUE(release->allZero);
        }
    }
};

TEST_F(ComponentCourseTest, ALockedAdapterRefusesEveryFunctionButGetVersionWithoutCallingIt)
{
    for (const ExpectedFunction& function : expectedFunctions()) {
        SCOPED_TRACE(function.name);
        standIn_.reset();
        standIn_.setAnswer(S_OK, 3, L"3.1.4");
        Pairs request = {{"FunctionName", function.name}, {"QuillmarkFunctionIndex", std::to_string(function.index)}};
        for (const ExpectedParameter& parameter : function.parameters) {
            request.push_back({parameter.key, "1"});
        }
        std::string answer = adapter_->call(function.name, request);
        if (std::string(function.name) == "GetVersion") {
            EXPECT_EQ(answer, "3.1.4");
            EXPECT_EQ(lastCall().method, 26);
        } else {
            EXPECT_EQ(answer, "61908");
            EXPECT_TRUE(standIn_.calls().empty());
        }
    }
}

TEST_F(ComponentCourseTest, ALockedAdapterLogsAMissingKeyButAnswersLocked)
{
    std::string answer = adapter_->call("P11ReadCertificate", {{"QuillmarkFunctionIndex", "13"},
                                                               {"iFlags", "1"},
                                                               {"AdapterJsonKeyCheck", "true"}});
    EXPECT_EQ(answer, "61908");
    EXPECT_EQ(logged("Json map key not found: strLabel").size(), 1u);
    EXPECT_TRUE(standIn_.calls().empty());
}

TEST_F(ComponentCourseTest, AMissingKeyIsRefusedOnlyWhenTheKeyCheckIsAskedFor)
{
    unlockAdapter();
    struct Case {
        const char* keyCheck;  // NULL: no "AdapterJsonKeyCheck" key
        bool refused;
    };
    const Case cases[] = {{"true", true}, {"TRUE", true}, {"false", false}, {nullptr, false}, {"true ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyCheck ? c.keyCheck : "(absent)");
        standIn_.reset();
        standIn_.setAnswer(S_OK, 9, nullptr);
        clearFreedBstrs();
        Pairs request = {{"QuillmarkFunctionIndex", "7"}, {"strOldPIN", "1111"}};
        if (c.keyCheck) {
            request.push_back({"AdapterJsonKeyCheck", c.keyCheck});
        }
        std::string answer = adapter_->call("P11ChangePin", request);
        if (c.refused) {
            EXPECT_EQ(answer, "61016");
            EXPECT_TRUE(standIn_.calls().empty());
        } else {
            EXPECT_EQ(answer, "9");
            OrvStandInCall call = lastCall();
            EXPECT_EQ(call.method, 14);
            EXPECT_EQ(std::wstring(call.arguments[0].text), L"1111");
            EXPECT_TRUE(call.arguments[1].isNull);
            expectTextArgumentsWiped(call);
        }
    }
    EXPECT_EQ(logged("Json map key not found: strNewPIN").size(), 5u);
}

TEST_F(ComponentCourseTest, TwoMissingKeysGiveTwoWarningsAndOneRefusal)
{
    unlockAdapter();
    std::string answer =
        adapter_->call("P11ChangePin", {{"QuillmarkFunctionIndex", "7"}, {"AdapterJsonKeyCheck", "true"}});
    EXPECT_EQ(answer, "61016");
    EXPECT_EQ(logged("Json map key not found: ").size(), 2u);
    EXPECT_EQ(logged("Json map key not found: strOldPIN").size(), 1u);
    EXPECT_TRUE(standIn_.calls().empty());
}

TEST_F(ComponentCourseTest, FunctionsWithoutParametersOrGetVersionNeverAnswerAMissingKey)
{
    unlockAdapter();
    // Leaves a missing-key outcome behind that a later function must not reuse.
    ASSERT_EQ(adapter_->call("P11ChangePin", {{"QuillmarkFunctionIndex", "7"}, {"AdapterJsonKeyCheck", "true"}}),
              "61016");
    standIn_.setAnswer(S_OK, 4, L"v");
    EXPECT_EQ(adapter_->call("P11Logout", {{"QuillmarkFunctionIndex", "4"}, {"AdapterJsonKeyCheck", "true"}}), "4");
    EXPECT_EQ(lastCall().method, 11);
    EXPECT_EQ(adapter_->call("GetVersion", {{"QuillmarkFunctionIndex", "19"}, {"AdapterJsonKeyCheck", "true"}}), "v");
    EXPECT_EQ(lastCall().method, 26);
    EXPECT_EQ(lastCall().arguments[0].number, 0);
    EXPECT_TRUE(logged("Json map key not found: flag").empty());
}

TEST_F(ComponentCourseTest, AFailingMethodAnswers61011AndStillWipesItsArguments)
{
    unlockAdapter();
    struct Case {
        const char* name;
        int index;
        Pairs parameters;
        long hresult;
    };
    const Case cases[] = {
        {"P11Login", 3, {{"UserPIN", "246810"}}, E_FAIL},
        {"P11ReadCertificate", 13, {{"strLabel", "sign-key"}, {"iFlags", "2"}}, E_ACCESSDENIED},
        {"SetCodePage", 1, {{"codepage", "950"}}, static_cast<long>(0x80070057)},
        {"CryptEncode", 28, {{"bData", "payload"}, {"strPemTitle", "CERTIFICATE"}}, E_OUTOFMEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standIn_.reset();
        // A failing method that also fills its result.
        standIn_.setAnswer(c.hresult, 77, L"should not be answered");
        clearFreedBstrs();
        Pairs request = c.parameters;
        request.push_back({"QuillmarkFunctionIndex", std::to_string(c.index)});
        EXPECT_EQ(adapter_->call(c.name, request), "61011");
        OrvStandInCall call = lastCall();
        expectTextArgumentsWiped(call);
        if (call.resultKind == orvResultText) {
            EXPECT_NE(findFreedBstr(freedBstrs(), call.resultBstr), nullptr) << "failed call's text leaked";
        }
        EXPECT_EQ(logged(std::string("Safe in ComponentAPI_") + c.name + " at ").size(), 1u);
    }
    EXPECT_EQ(logged("Catch component exception").size(), 4u);
    // A positive HRESULT other than S_OK is a success.
    standIn_.setAnswer(S_FALSE, 5, nullptr);
    EXPECT_EQ(adapter_->call("P11Login", {{"UserPIN", "1"}, {"QuillmarkFunctionIndex", "3"}}), "5");
}

TEST_F(ComponentCourseTest, ResultShapesBecomeAnswerTexts)
{
    unlockAdapter();
    struct Case {
        const char* name;
        int index;
        long number;
        const wchar_t* text;
        const char* expected;
    };
    const Case cases[] = {
        {"P11GetSerialNumber", 15, 0, L"", ""},            // empty BSTR
        {"Card_ReadSN", 42, 0, nullptr, ""},               // null BSTR
        {"Card_GenRandom", 44, 0, L"A1B2", "A1B2"},
        {"P11SessionOpen", 2, -1, nullptr, "-1"},
        {"GetErrorCode", 8, 2147483647, nullptr, "2147483647"},
        {"SetCodePage", 1, 12345, L"x", "0"},              // no result: "0" whatever
        {"ShowDebugMessage", 36, -5, nullptr, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standIn_.setAnswer(S_OK, c.number, c.text);
        EXPECT_EQ(adapter_->call(c.name, {{"QuillmarkFunctionIndex", std::to_string(c.index)}}), c.expected);
    }
    EXPECT_EQ(logged("Finish component func: P11GetSerialNumber").size(), 1u);
}

TEST_F(ComponentCourseTest, NumberParametersAreReadAsTheGettersReadThem)
{
    unlockAdapter();
    struct Case {
        const char* value;
        long expected;
    };
    const Case cases[] = {{"true", 1}, {"TRUE", 1}, {"false", 0}, {"12abc", 12}, {" -7", -7}, {"abc", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        standIn_.reset();
        adapter_->call("P11SetCurrentSlot", {{"QuillmarkFunctionIndex", "14"}, {"SlotNumber", c.value}});
        EXPECT_EQ(lastCall().arguments[0].number, c.expected);
    }
}

TEST_F(ComponentCourseTest, FlaggedTextValuesReachTheComponentDecoded)
{
    unlockAdapter();
    // "MTIzNA==" is Base64 of "1234"; "=" sent escaped as %3D.
    adapter_->call("P11Login", {{"QuillmarkFunctionIndex", "3"},
                                {"UserPIN", "MTIzNA%3D%3D"},
                                {"UserPIN_QuillmarkBase64Flag", "true"},
                                {"AdapterJsonKeyCheck", "true"}});
    EXPECT_EQ(std::wstring(lastCall().arguments[0].text), L"1234");
    adapter_->call("SetLanguage", {{"QuillmarkFunctionIndex", "31"},
                                   {"strLanguage", "a*b"},
                                   {"strLanguage_QuillmarkFlag", "TRUE"}});
    EXPECT_EQ(std::wstring(lastCall().arguments[0].text), L"a\\b");
    EXPECT_TRUE(logged("Json map key not found: ").empty());
}

TEST_F(ComponentCourseTest, CryptEncodePassesItsTitleAsAVariantAndWipesItsData)
{
    unlockAdapter();
    struct Case {
        Pairs parameters;
        bool titleNull;
        const wchar_t* title;
    };
    const Case cases[] = {
        {{{"bData", "data-1"}, {"strPemTitle", "CERTIFICATE REQUEST"}}, false, L"CERTIFICATE REQUEST"},
        {{{"bData", "data-2"}}, true, L""},
        {{{"bData", "data-3"}, {"strPemTitle", ""}}, false, L""},
    };
    for (const Case& c : cases) {
        standIn_.reset();
        standIn_.setAnswer(S_OK, 0, L"PEM");
        clearFreedBstrs();
        Pairs request = c.parameters;
        request.push_back({"QuillmarkFunctionIndex", "28"});
        EXPECT_EQ(adapter_->call("CryptEncode", request), "PEM");
        OrvStandInCall call = lastCall();
        EXPECT_EQ(call.method, 35);
        ASSERT_EQ(call.argumentCount, 2);
        EXPECT_EQ(call.arguments[1].kind, orvArgumentVariant);
        EXPECT_EQ(call.arguments[1].variantType, VT_BSTR);
        EXPECT_EQ(call.arguments[1].isNull != 0, c.titleNull);
        EXPECT_EQ(std::wstring(call.arguments[1].text), c.title);
        expectTextArgumentsWiped(call);
    }
    // A missing title counts as a missing key.
    EXPECT_EQ(adapter_->call("CryptEncode",
                             {{"bData", "d"}, {"QuillmarkFunctionIndex", "28"}, {"AdapterJsonKeyCheck", "true"}}),
              "61016");
}

TEST_F(ComponentCourseTest, NoParameterOrResultValueIsLogged)
{
    unlockAdapter();
    standIn_.setAnswer(S_OK, 0, L"RESULTVALUE77");
    adapter_->call("P11ReadCertificate",
                   {{"QuillmarkFunctionIndex", "13"}, {"strLabel", "LABELVALUE55"}, {"iFlags", "0"}});
    ASSERT_EQ(logged("Finish component func: P11ReadCertificate").size(), 1u);
    EXPECT_TRUE(logged("LABELVALUE55").empty());
    EXPECT_TRUE(logged("RESULTVALUE77").empty());
}

}  // namespace
