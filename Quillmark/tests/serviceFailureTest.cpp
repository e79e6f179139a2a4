// Failed starts of the service: the exit code the monitor's keeper reads, the
// Stop that a missing certificate sends to the monitor, and the crash marker
// that only a start counter other than empty or "0" logs.
// Winsock's headers go before anything that includes windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "Quillmark/tests/serviceFixture.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/quillmarkMessage.h"

#include <windows.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// A stand-in of the monitor's window "VelmoraQuillmarkMonitor.exe": records
// every signed instruction it is sent.
class MonitorChannel {
public:
    MonitorChannel() {
        thread = std::thread([this] { run(); });
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [this] { return ready; });
    }
    ~MonitorChannel() {
        if (window) PostMessageW(window, WM_CLOSE, 0, 0);
        thread.join();
    }
    std::vector<std::string> instructions() {
        std::lock_guard<std::mutex> guard(lock);
        return received;
    }

private:
    static LRESULT CALLBACK windowProc(HWND inputWindow, UINT inputMessage, WPARAM inputW, LPARAM inputL) {
        auto* self = reinterpret_cast<MonitorChannel*>(GetWindowLongPtrW(inputWindow, GWLP_USERDATA));
        if (inputMessage == WM_COPYDATA && self) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(inputL);
            std::string text(static_cast<const char*>(data->lpData), strnlen(static_cast<const char*>(data->lpData), data->cbData));
            QuillmarkMessage* message = parseQuillmarkMessage(text.c_str());
            if (message && verifyQuillmarkMessage(message) && message->Instruction) {
                std::lock_guard<std::mutex> guard(self->lock);
                self->received.push_back(message->Instruction);
            }
            freeQuillmarkMessage(message);
            return TRUE;
        }
        if (inputMessage == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcW(inputWindow, inputMessage, inputW, inputL);
    }

    void run() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = windowProc;
        windowClass.lpszClassName = L"" QM_CHANNEL_MONITOR_WINDOW;
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        {
            std::lock_guard<std::mutex> guard(lock);
            ready = true;
        }
        changed.notify_all();
        MSG message;
        while (window && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
        UnregisterClassW(windowClass.lpszClassName, nullptr);
    }

    std::thread thread;
    std::mutex lock;
    std::condition_variable changed;
    bool ready = false;
    HWND window = nullptr;
    std::vector<std::string> received;
};

// Every service port taken on both loopback addresses by this process.
class PortsTaken {
public:
    PortsTaken() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        for (unsigned short port : {56446, 56546, 56646}) {
            sockaddr_in ipv4 = {};
            ipv4.sin_family = AF_INET;
            ipv4.sin_port = htons(port);
            ipv4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            take(AF_INET, reinterpret_cast<sockaddr*>(&ipv4), sizeof ipv4);
            sockaddr_in6 ipv6 = {};
            ipv6.sin6_family = AF_INET6;
            ipv6.sin6_port = htons(port);
            ipv6.sin6_addr = in6addr_loopback;
            take(AF_INET6, reinterpret_cast<sockaddr*>(&ipv6), sizeof ipv6);
        }
    }
    ~PortsTaken() {
        for (SOCKET s : sockets) closesocket(s);
        WSACleanup();
    }
    size_t count() const { return sockets.size(); }

private:
    void take(int inputFamily, const sockaddr* inputAddress, int inputLength) {
        SOCKET s = socket(inputFamily, SOCK_STREAM, IPPROTO_TCP);
        if (s == INVALID_SOCKET) return;
        BOOL exclusive = TRUE;
        setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
        if (bind(s, inputAddress, inputLength) == 0 && listen(s, 1) == 0) {
            sockets.push_back(s);
        } else {
            closesocket(s);
        }
    }
    std::vector<SOCKET> sockets;
};

struct FailureCase {
    const char* name;
    bool withCertificate;
    bool takePorts;
    long exitCode;
    const char* failure;
    bool monitorToldToStop;
};

const FailureCase failureCases[] = {
    {"CertificateMissing", false, false, 2, "getCert: Failed", true},
    {"EveryPortTaken", true, true, 1, "VelmoraQuillmark initialization: Failed", false},
};

class ServiceFailureTest : public ServiceFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ServiceFailureTest, EndsWithItsCodeThroughTheShutdown) {
    const FailureCase& failureCase = GetParam();
    installDataFolder(failureCase.withCertificate);
    MonitorChannel monitor;
    std::unique_ptr<PortsTaken> ports;
    if (failureCase.takePorts) {
        ports = std::make_unique<PortsTaken>();
        ASSERT_EQ(ports->count(), 6u);
    }

    startService();
    EXPECT_EQ(waitForExit(), failureCase.exitCode);

    EXPECT_TRUE(log.contains(std::string("Exception: ") + failureCase.failure));
    EXPECT_LT(lineIndex("Exception: "), lineIndex("[QuillmarkFinal] Ready to suicide"));
    EXPECT_LT(lineIndex("[QuillmarkFinal] Ready to suicide"), lineIndex("VelmoraQuillmark terminated."));
    EXPECT_EQ(countLines("initialization: Success"), 0u);
    const std::vector<std::string> received = monitor.instructions();
    if (failureCase.monitorToldToStop) {
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0], QM_INSTRUCTION_STOP);
    } else {
        EXPECT_TRUE(received.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Service, ServiceFailureTest, ::testing::ValuesIn(failureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

struct CounterCase {
    const wchar_t* counter;
    bool crashMarker;
};

class CrashMarkerTest : public ServiceFixture, public ::testing::WithParamInterface<CounterCase> {};

// The keeper passes "0" for a fresh start and the next number after a crash.
TEST_P(CrashMarkerTest, OnlyACounterOtherThanEmptyOrZeroMarksACrash) {
    installDataFolder(false);  // the start ends at the certificate, after the marker
    startService(GetParam().counter);
    EXPECT_EQ(waitForExit(), 2);
    ASSERT_TRUE(log.contains("Git time: "));
    EXPECT_EQ(countLines("Detected Quillmark crash"), GetParam().crashMarker ? 1u : 0u);
    if (GetParam().crashMarker) {
        const std::vector<std::string> lines = log.lines();
        const long marker = lineIndex("Detected Quillmark crash");
        ASSERT_GT(marker, 0);
        ASSERT_LT(static_cast<size_t>(marker + 1), lines.size());
        EXPECT_EQ(LogFixture::messageOf(lines[marker - 1]), std::string(79, '='));
        EXPECT_EQ(LogFixture::messageOf(lines[marker + 1]), std::string(79, '='));
    }
}

INSTANTIATE_TEST_SUITE_P(Service, CrashMarkerTest,
                         ::testing::Values(CounterCase{L"", false}, CounterCase{L"0", false},
                                           CounterCase{L"1", true}, CounterCase{L"00", true},
                                           CounterCase{L"12", true}));
}  // namespace
