// The IPC message: record, JSON text, digest and the check on receipt.
// Platform-free.
//
// A record owns its nine heap texts (any of them may be NULL = absent) and is
// released with freeQuillmarkMessage. Every text returned here is a new heap
// block the caller frees. Parsing goes through getFlatJsonValue, whose
// tokenizer state is process-wide: parse one message at a time per process.
#pragma once
#include <cstdint>

struct QuillmarkMessage {
    char* From;
    char* To;
    char* Instruction;
    char* Message;
    char* TimeValuePart1;  // characters 0-2 of the time value text
    char* TimeValuePart2;  // 3-6
    char* TimeValuePart3;  // 7-10
    char* TimeValuePart4;  // 11-15
    char* HashValue;       // 128 upper-case hex digits
};

// A signed record of the given fields; the time value text is split into its
// four parts. NULL when no memory (or an absent argument).
QuillmarkMessage* buildQuillmarkMessage(const char* inputFrom, const char* inputTo,
                                        const char* inputInstruction, const char* inputMessage,
                                        const char* inputTimeValueText);
// sha512Hex of From, To, the four parts, the salt, Instruction and Message.
char* computeHashValue(const QuillmarkMessage* inputMessage);
// NULL for an absent text or no memory; missing keys give absent fields.
QuillmarkMessage* parseQuillmarkMessage(const char* inputJsonText);
// {"From":"..", "To":"..", "Instruction":"..", "Message":"..", "TimeValue":"..", "HashValue":".."}
// without escaping; NULL when the message, From, To, Message or HashValue is absent.
char* serializeQuillmarkMessage(const QuillmarkMessage* inputMessage);
// True when the time value lies 0 to 2 seconds before inputNow and the digest
// matches exactly; logs the reason of a rejection.
bool verifyQuillmarkMessageAt(const QuillmarkMessage* inputMessage, uint64_t inputNow);
// The same against getTimeValue().
bool verifyQuillmarkMessage(const QuillmarkMessage* inputMessage);
void freeQuillmarkMessage(QuillmarkMessage* inputMessage);
