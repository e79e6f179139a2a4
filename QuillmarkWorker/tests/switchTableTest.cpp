// Which switch a worker command line selects, whether it takes the command
// lock, and how the line is cut from the process's command line.
#include "QuillmarkWorker/switchTable.h"
#include "QuillmarkWorker/workerRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The texts of the rows that match the line, in table order.
std::vector<std::string> matchingSwitches(const char* inputLine) {
    std::vector<std::string> found;
    for (size_t i = 0; i < workerSwitchCount; ++i)
        if (switchMatches(workerSwitches[i], inputLine)) found.push_back(workerSwitches[i].text);
    return found;
}

struct LineCase {
    const char* line;
    std::vector<std::string> switches;
    bool commandLock;
};

TEST(WorkerSwitchTable, LineSelectsItsSwitch) {
    const LineCase cases[] = {
        {"-stop", {"-stop"}, true},
        {"-STOP", {"-stop"}, true},
        {"-sToP", {"-stop"}, true},
        {"-stop ", {}, false},
        {"-stop now", {}, false},
        {" -stop", {}, false},
        {"", {}, false},
        {"-start", {"-start"}, true},
        {"-Restart", {"-restart"}, true},
        {"-ALLSTOP", {"-allstop"}, true},
        {"-reset", {"-reset"}, true},
        {"-MonitorStart", {"-monitorstart"}, true},
        {"-monitorstart x", {}, false},
        {"-uninstalldetect C:\\a b\\un.exe x", {"-uninstalldetect"}, false},
        {"-uninstalldetect", {"-uninstalldetect"}, false},
        {"-UninstallDetect C:\\un.exe x", {}, false},
        {"-delete \"C:\\a\\b.txt\"", {"-delete"}, false},
        {"-deleteX", {"-delete"}, false},
        {"-Delete C:\\a", {}, false},
        {"-resetx", {}, false},
        {"-KeyToByte key.pem", {"-KeyToByte"}, false},
        {"-keytobyte key.pem", {}, false},
        {"-KEYTOBYTE key.pem", {}, false},
        {"-watchdog", {"-watchdog"}, false},
        {"-WatchDog", {"-watchdog"}, false},
        {"-watchdog now", {}, false},
        {"-importRootCACert", {"-importRootCACert"}, false},
        {"-IMPORTROOTCACERT", {"-importRootCACert"}, false},
        {"-importRootCACert x", {}, false},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(matchingSwitches(c.line), c.switches) << "line \"" << c.line << "\"";
        EXPECT_EQ(needsCommandLock(c.line), c.commandLock) << "line \"" << c.line << "\"";
    }
}

TEST(WorkerSwitchTable, ActionsRunInTheirOrder) {
    // Start, stop and restart act before the stop area of "-allstop" and
    // "-reset"; the tasks without the lock follow.
    std::vector<std::string> order;
    for (size_t i = 0; i < workerSwitchCount; ++i) order.push_back(workerSwitches[i].text);
    const std::vector<std::string> first = {"-start", "-stop", "-restart", "-allstop", "-reset", "-monitorstart"};
    ASSERT_GE(order.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + first.size()), first);
    for (size_t i = 0; i < workerSwitchCount; ++i)
        EXPECT_EQ(workerSwitches[i].commandLock, i < first.size()) << workerSwitches[i].text;
}

TEST(WorkerCommandLine, TextAfterTheProgramName) {
    struct TailCase {
        const wchar_t* full;
        const char* tail;
    };
    const TailCase cases[] = {
        {L"VelmoraQuillmarkWorker.exe -stop", "-stop"},
        {L"\"C:\\Program Files\\Velmora\\VelmoraQuillmarkWorker.exe\" -stop", "-stop"},
        {L"\"C:\\Program Files\\Velmora\\VelmoraQuillmarkWorker.exe\"-stop", "-stop"},
        {L"VelmoraQuillmarkWorker.exe   -stop now ", "-stop now "},
        {L"VelmoraQuillmarkWorker.exe\t-start", "-start"},
        {L"VelmoraQuillmarkWorker.exe", ""},
        {L"\"VelmoraQuillmarkWorker.exe\"", ""},
        {L"VelmoraQuillmarkWorker.exe -delete \"C:\\\u00e9t\u00e9\\a.txt\"", "-delete \"C:\\\xc3\xa9t\xc3\xa9\\a.txt\""},
        {L"", ""},
    };
    for (const TailCase& c : cases) EXPECT_EQ(commandLineTail(c.full), c.tail);
    EXPECT_EQ(commandLineTail(nullptr), "");
}
}  // namespace
