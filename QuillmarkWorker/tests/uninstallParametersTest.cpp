// How "-uninstalldetect" cuts its text into parameters: paths with blanks are
// joined again up to the piece that holds ".exe".
#include "QuillmarkWorker/uninstallDetect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct SplitCase {
    const char* text;
    std::vector<std::string> parameters;
};

TEST(UninstallParameters, PathsWithBlanksAreJoinedAgain) {
    const SplitCase cases[] = {
        {"C:\\un.exe x", {"C:\\un.exe", "x"}},
        {"C:\\Program Files\\Velmora Quillmark\\uninst.exe _?=C:\\x",
         {"C:\\Program Files\\Velmora Quillmark\\uninst.exe", "_?=C:\\x"}},
        {"C:\\Program  Files\\un.exe x", {"C:\\Program  Files\\un.exe", "x"}},
        {"\"C:\\Program Files\\un.exe\" x", {"\"C:\\Program Files\\un.exe\"", "x"}},
        // Words without ".exe" and no later ".exe" stay parameters of their own.
        {"C:\\un.exe a b", {"C:\\un.exe", "a", "b"}},
        {"a b", {"a", "b"}},
        {"C:\\un.exe", {"C:\\un.exe"}},
        {"C:\\Program Files\\un.exe", {"C:\\Program Files\\un.exe"}},
        // Letter case of ".exe" counts.
        {"C:\\Program Files\\UN.EXE x", {"C:\\Program", "Files\\UN.EXE", "x"}},
        // Blanks around the parameters are not parameters.
        {"  C:\\un.exe x  ", {"C:\\un.exe", "x"}},
        {"", {}},
        {"   ", {}},
        // Two programs: each path is its own parameter.
        {"C:\\a b\\one.exe C:\\c d\\two.exe", {"C:\\a b\\one.exe", "C:\\c d\\two.exe"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(splitUninstallParameters(c.text), c.parameters) << "text \"" << c.text << "\"";
}

TEST(UninstallParameters, NoPieceIsDropped) {
    // More than sixteen pieces: the path and the second word still come out whole.
    std::string path = "C:\\p";
    for (int i = 0; i < 18; ++i) path += " d" + std::to_string(i);
    path += "\\uninst.exe";
    EXPECT_EQ(splitUninstallParameters(path + " x"), (std::vector<std::string>{path, "x"}));
}
}  // namespace
