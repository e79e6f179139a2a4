// The worker's outermost handler: the exit code and the log lines of a run
// that an exception escapes, whatever its type.
#include "QuillmarkWorker/workerRun.h"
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
    std::function<int()> run;
    int endCode;
    std::vector<std::string> logged;  // the start of each line, in order
};

TEST(WorkerEndCode, AnEscapedExceptionIsLoggedAndTheRunEndsWithZero) {
    const EscapeCase cases[] = {
        {"allocation failure", []() -> int { throw std::bad_alloc(); }, 0,
         {"[QuillmarkTest][Error] Memory allocate fail at file: workerRun.cpp",
          "[QuillmarkTest][Error] Memory allocate fail at line: "}},
        {"standard exception", []() -> int { throw std::runtime_error("store closed"); }, 0,
         {"[QuillmarkTest][Error] exception occurred: store closed"}},
        // Looks like the parameter error's code, yet is no exit code.
        {"thrown number", []() -> int { throw 61005; }, 0, {"[QuillmarkTest][Error] exception occurred: unknown"}},
        {"other type", []() -> int { throw NotAStandardException(); }, 0,
         {"[QuillmarkTest][Error] exception occurred: unknown"}},
        {"parameter error", [] { return 61005; }, 61005, {}},
        {"normal run", [] { return 0; }, 0, {}},
    };
    for (const EscapeCase& c : cases) {
        TestLog log;
        EXPECT_EQ(endCodeOfRun(c.run), c.endCode) << c.name;
        const std::vector<std::string> lines = log.taggedMessages();
        ASSERT_EQ(lines.size(), c.logged.size()) << c.name;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].compare(0, c.logged[i].size(), c.logged[i]), 0) << c.name << ": " << lines[i];
    }
}
}  // namespace
