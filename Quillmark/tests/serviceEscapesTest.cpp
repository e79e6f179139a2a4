// The service's outermost handler: whatever escapes start-up or the wait, of
// any type, is logged as "Exception: ", the stop routine runs and the service
// ends through its shutdown with the code set before the failing step.
#include "Quillmark/serviceStartup.h"
#include "Quillmark/serviceState.h"
#include "testsupport/testLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
struct NotAStandardException {};

struct EscapeCase {
    const char* name;
    std::function<void()> steps;
    std::vector<std::string> logged;  // the handler's line, when one
    int32_t exitCode;
};

// The landmarks of the stop routine and of the shutdown, in the order they
// must come; the lines between them (each port released) are not looked at.
const std::vector<std::string> stopLines = {"[QuillmarkFinal] Release adapters success",
                                            "[QuillmarkFinal] Ready to suicide", "VelmoraQuillmark terminated."};

// The messages that are among the landmarks, in their order.
std::vector<std::string> landmarks(const std::vector<std::string>& inputMessages) {
    std::vector<std::string> found;
    for (const std::string& message : inputMessages) {
        if (message.rfind("Exception: ", 0) == 0 ||
            std::find(stopLines.begin(), stopLines.end(), message) != stopLines.end())
            found.push_back(message);
    }
    return found;
}

TEST(ServiceOutermostHandler, EveryEscapeIsLoggedAndEndsInOrder) {
    const EscapeCase cases[] = {
        {"announced failure", [] { serviceExitCode = serviceExitNoFiles; throw std::runtime_error("getCert: Failed"); },
         {"Exception: getCert: Failed"}, serviceExitNoFiles},
        {"allocation failure", [] { throw std::bad_alloc(); }, {"Exception: std::bad_alloc"}, serviceExitNormal},
        {"thrown number", [] { throw 7; }, {"Exception: unknown"}, serviceExitNormal},
        {"other type after a code was set",
         [] { serviceExitCode = serviceExitNoPort; throw NotAStandardException(); }, {"Exception: unknown"},
         serviceExitNoPort},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        serviceExitCode = serviceExitNormal;
        exitFlag.store(0);
        TestLog log;
        EXPECT_EQ(runServiceSteps(c.steps), c.exitCode);
        std::vector<std::string> expected = c.logged;
        expected.insert(expected.end(), stopLines.begin(), stopLines.end());
        EXPECT_EQ(landmarks(log.messages()), expected);
        EXPECT_EQ(exitFlag.load(), 1) << "the stop routine ran";
    }
}

// Steps that end normally run no stop routine here: the service's own wait
// ends only after it ran.
TEST(ServiceOutermostHandler, NothingEscapedOnlyShutsDown) {
    serviceExitCode = serviceExitNormal;
    exitFlag.store(0);
    TestLog log;
    EXPECT_EQ(runServiceSteps([] {}), serviceExitNormal);
    EXPECT_EQ(landmarks(log.messages()), std::vector<std::string>{"VelmoraQuillmark terminated."});
    EXPECT_EQ(exitFlag.load(), 0);
}
}  // namespace
