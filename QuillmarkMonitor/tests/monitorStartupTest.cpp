// The monitor's outermost handler: every exception that escapes the start-up
// or the message loop is logged and the run goes on to its shutdown.
#include "QuillmarkMonitor/monitorStartup.h"
#include "testsupport/testLog.h"

#include <gtest/gtest.h>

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
    std::vector<std::string> logged;
};

TEST(MonitorOutermostHandler, EveryEscapedExceptionIsLogged) {
    const EscapeCase cases[] = {
        {"standard exception", [] { throw std::runtime_error("no window class"); },
         {"[QuillmarkTest][Error] exception occurred: no window class"}},
        {"allocation failure", [] { throw std::bad_alloc(); },
         {"[QuillmarkTest][Error] exception occurred: std::bad_alloc"}},
        {"thrown number", [] { throw 7; }, {"[QuillmarkTest][Error] exception occurred: unknown"}},
        {"other type", [] { throw NotAStandardException(); },
         {"[QuillmarkTest][Error] exception occurred: unknown"}},
        {"nothing thrown", [] {}, {}},
    };
    for (const EscapeCase& c : cases) {
        TestLog log;
        runLoggingEscapes(c.steps);
        EXPECT_EQ(log.taggedMessages(), c.logged) << c.name;
    }
}
}  // namespace
