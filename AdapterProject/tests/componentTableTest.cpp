// Every component function against the stand-in's record: the method it
// reaches, each argument's kind, value and order, the result slot, the answer,
// and the zeroing of every BSTR argument before its release.
#include <gtest/gtest.h>

#include <string>

#include "AdapterProject/tests/adapterHarness.h"
#include "AdapterProject/tests/bstrFreeWatch.h"
#include "AdapterProject/tests/componentTable.h"

namespace {

// Distinct values per function and parameter, non-ASCII for the texts so the
// UTF-8 to BSTR conversion shows.
std::wstring textValue(const ExpectedFunction& inputFunction, size_t inputPosition)
{
    return L"v" + std::to_wstring(inputFunction.index) + L"." + std::to_wstring(inputPosition) + L"-\u00e9\u4e2d";
}

long numberValue(const ExpectedFunction& inputFunction, size_t inputPosition)
{
    // Negative numbers on odd positions.
    long value = inputFunction.index * 10 + static_cast<long>(inputPosition) + 1;
    return inputPosition % 2 ? -value : value;
}

class ComponentTableTest : public AdapterTest {};

TEST_F(ComponentTableTest, EachFunctionCallsItsMethodWithItsArgumentsInOrder)
{
    ASSERT_EQ(adapter_->unlock(ALLOWED_ORIGIN), "0");
    for (const ExpectedFunction& function : expectedFunctions()) {
        SCOPED_TRACE(function.name);
        Pairs request = {{"FunctionName", function.name},
                         {"QuillmarkFunctionIndex", std::to_string(function.index)},
                         {"AdapterJsonKeyCheck", "true"}};
        for (size_t i = 0; i < function.parameters.size(); ++i) {
            const ExpectedParameter& parameter = function.parameters[i];
            std::string value = parameter.kind == 'n'   ? std::to_string(numberValue(function, i))
                                : parameter.kind == 'v' ? "PEM TITLE"
                                                        : utf8Of(textValue(function, i));
            request.push_back({parameter.key, value});
        }
        const std::wstring resultText = L"\u043e\u0442\u0432\u0435\u0442 " + std::to_wstring(function.index);
        const long resultNumber = 1000 + function.index;
        standIn_.reset();
        standIn_.setAnswer(S_OK, resultNumber, resultText.c_str());
        clearFreedBstrs();

        std::string answer = adapter_->call(function.name, request);

        std::vector<OrvStandInCall> calls = standIn_.calls();
        ASSERT_EQ(calls.size(), 1u);
        const OrvStandInCall& call = calls[0];
        EXPECT_EQ(call.method, function.method);
        ASSERT_EQ(call.argumentCount, static_cast<int>(function.parameters.size()));
        std::vector<FreedBstr> freed = freedBstrs();
        for (size_t i = 0; i < function.parameters.size(); ++i) {
            const OrvStandInArgument& argument = call.arguments[i];
            SCOPED_TRACE(function.parameters[i].key);
            switch (function.parameters[i].kind) {
            case 'n':
                EXPECT_EQ(argument.kind, orvArgumentNumber);
                EXPECT_EQ(argument.number, numberValue(function, i));
                break;
            case 't': {
                EXPECT_EQ(argument.kind, orvArgumentText);
                EXPECT_EQ(std::wstring(argument.text), textValue(function, i));
                const FreedBstr* release = findFreedBstr(freed, argument.bstr);
                ASSERT_NE(release, nullptr) << "argument BSTR not released";
                EXPECT_EQ(release->byteLength, argument.byteLength);
                EXPECT_TRUE(release->allZero) << "argument BSTR released without zeroing";
                break;
            }
            case 'v':
                EXPECT_EQ(argument.kind, orvArgumentVariant);
                EXPECT_EQ(argument.variantType, VT_BSTR);
                EXPECT_EQ(std::wstring(argument.text), L"PEM TITLE");
                break;
            }
        }
        switch (function.answer) {
        case numberAnswer:
            EXPECT_EQ(call.resultKind, orvResultNumber);
            EXPECT_TRUE(call.resultPreset);
            EXPECT_EQ(answer, std::to_string(resultNumber));
            break;
        case textAnswer:
            EXPECT_EQ(call.resultKind, orvResultText);
            EXPECT_TRUE(call.resultPreset);
            EXPECT_EQ(answer, utf8Of(resultText));
            EXPECT_NE(findFreedBstr(freed, call.resultBstr), nullptr) << "text result not released";
            break;
        case noAnswer:
            EXPECT_EQ(call.resultKind, orvResultNone);
            EXPECT_EQ(answer, "0");
            break;
        }
        EXPECT_EQ(logged(std::string("Into adapter function: ComponentAPI_") + function.name).size(), 1u);
    }
}

}  // namespace
