// stopService.exe: sends the Stop instruction to the signing service, as the
// monitor does, for the demo run, the browser test and the benchmark (not a
// deliverable). Exit code 0 when the instruction was sent, 1 otherwise; the
// caller waits for the service itself to end.
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"

int main() {
    ipcSenderName = QM_SENDER_WORKER;
    return sendIPCMsg(QM_CHANNEL_SERVICE, QM_INSTRUCTION_STOP) ? 0 : 1;
}
