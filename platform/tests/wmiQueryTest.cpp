// WMI access against the system's own WMI: COM modes, the select list, a real
// query, and the errors of connecting and of a thread in the other COM mode.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/wmiExecutor.h"
#include "platform/wmiLoader.h"
#include "raisedMessage.h"

namespace {

using namespace Orv::OS::Win32::Com::Wmi;

// Runs a call on a fresh thread, so each test starts with COM uninitialised.
template <class Call>
void onOwnThread(Call inputCall) {
    std::string error;
    std::thread([&] { error = raised(inputCall); }).join();
    EXPECT_EQ(error, "");
}

TEST(ToCoInit, MapsTheTwoModesAndRefusesOthers) {
    EXPECT_EQ(ToCoInit(0), static_cast<DWORD>(COINIT_MULTITHREADED));
    EXPECT_EQ(ToCoInit(2), static_cast<DWORD>(COINIT_APARTMENTTHREADED));
    EXPECT_EQ(raised([] { ToCoInit(1); }), "[ToCoInit] Invalid threading mode. Error code = 0x000001");
    EXPECT_EQ(raised([] { ToCoInit(-1); }), "[ToCoInit] Invalid threading mode. Error code = 0xffffffff");
}

TEST(JoinFields, JoinsWithCommasOnly) {
    struct Case {
        std::vector<std::string> names;
        const char* select;
    };
    const Case cases[] = {
        {{}, ""},
        {{"UUID"}, "UUID"},
        {{"UUID", "SerialNumber"}, "UUID,SerialNumber"},
        {{"Product", "SerialNumber", "Manufacturer"}, "Product,SerialNumber,Manufacturer"},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinFields(c.names), c.select);
}

TEST(WmiQuery, ReadsTheProcessorOfThisMachine) {
    onOwnThread([] {
        auto loader = std::make_shared<WmiLoader>("ROOT\\CIMV2", 2);
        WmiExecutor executor(loader);
        std::shared_ptr<WmiData> data = executor.Query("Win32_Processor", {"ProcessorID", "Name", "NumberOfCores"});
        ASSERT_GE(data->RowCount(), 1u);
        EXPECT_FALSE(data->GetString(0, "ProcessorID").empty());
        EXPECT_FALSE(data->GetString(0, "Name").empty());
        // WMI hands 32-bit unsigned properties over as VT_I4.
        EXPECT_GT(data->Get<std::int64_t>(0, "NumberOfCores"), 0);
    });
}

TEST(WmiQuery, ExecutorKeepsTheConnection) {
    onOwnThread([] {
        std::shared_ptr<WmiExecutor> executor;
        executor = std::make_shared<WmiExecutor>(std::make_shared<WmiLoader>("ROOT\\CIMV2", 0));
        EXPECT_GE(executor->Query("Win32_BIOS", {"SerialNumber"})->RowCount(), 1u);
    });
}

TEST(WmiQuery, SameModeAgainIsAcceptedAndBalanced) {
    onOwnThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        { WmiLoader loader("ROOT\\CIMV2", 2); }
        // Still initialised once, by this thread's own call.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
        CoUninitialize();
        CoUninitialize();
    });
}

TEST(WmiQuery, ReportsFailuresWithTheirCodes) {
    onOwnThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        EXPECT_EQ(raised([] { WmiLoader loader("ROOT\\CIMV2", 2); }),
                  "[ComInitializer] Failed to initialize COM library. Error code = 0x80010106");
        CoUninitialize();
    });
    onOwnThread([] {
        EXPECT_EQ(raised([] { WmiLoader loader("ROOT\\NOSUCHNAMESPACE", 2); }),
                  "[WmiLoader] Failed to connect to server. Error code = 0x8004100e");
        // The failed constructor uninitialised COM again: this is a first call.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        CoUninitialize();
    });
}

}  // namespace
