// Control exports of the OrvTokenSign stand-in: what a test reads and steers.
//
// The stand-in is the in-process COM server of the signing component. It talks
// to no token; every interface method records the call (method number, each
// argument as received, the BSTR pointers included) and answers what the test
// set. A test loads the registered DLL itself (the path under
// HKCR\CLSID\{clsid}\InprocServer32), so COM and the test share one module and
// one record. All exports are cdecl, undecorated, and meant for the thread of
// the apartment that uses the object.
//
// A program that cannot reach the exports (the service under the benchmark)
// steers it with a plan file beside the DLL, orvTokenSignPlan.txt, read at
// every creation attempt; its first word sets the failure and the answer:
//   create   every creation fails (orvFailCreateInstance)
//   calls    objects are created; every call answers E_FAIL
// No file (or another word) leaves the steering as the exports set it.
#pragma once
#include <windows.h>

#define ORV_STANDIN_MAX_ARGUMENTS 8
#define ORV_STANDIN_TEXT_ROOM 512

enum OrvStandInArgumentKind {
    orvArgumentText = 1,     // BSTR
    orvArgumentNumber = 2,   // long
    orvArgumentVariant = 3,  // VARIANT by value
};

enum OrvStandInResultKind {
    orvResultNone = 0,
    orvResultNumber = 1,
    orvResultText = 2,
};

// Steps of the creation that the stand-in can be told to fail. (A class object
// that is refused is not among them: with CLSCTX_ALL, COM then tries the class
// as a local server in a surrogate process that outlives the test.)
enum OrvStandInFailure {
    orvFailNothing = 0,
    orvFailCreateInstance = 2,  // IClassFactory::CreateInstance answers E_OUTOFMEMORY
    orvFailInterface = 3,       // the object refuses the component interface
};

struct OrvStandInArgument {
    int kind;                        // OrvStandInArgumentKind
    int isNull;                      // text or variant: the BSTR was null
    const void* bstr;                // text or variant: the BSTR pointer received
    unsigned int byteLength;         // SysStringByteLen of that BSTR
    long number;                     // number argument
    unsigned short variantType;      // variant argument: its VARTYPE
    wchar_t text[ORV_STANDIN_TEXT_ROOM];  // text contents as received (cut)
};

struct OrvStandInCall {
    int method;              // vtable slot (table index + 7)
    int argumentCount;
    OrvStandInArgument arguments[ORV_STANDIN_MAX_ARGUMENTS];
    int resultKind;          // OrvStandInResultKind
    int resultPreset;        // the result slot held 0 / a null BSTR on entry
    const void* resultBstr;  // text result: the BSTR handed back (may be null)
};

struct OrvStandInCounters {
    long createAttempts;  // CreateInstance calls, failed ones included
    long objectsCreated;
    long liveObjects;     // objects not yet destroyed
};

// Clears the record and the counters and restores the default answer
// (S_OK, number 0, null BSTR) and no failure.
typedef void(__cdecl* OrvStandInResetFunction)();
// The answer of every later call: its HRESULT, the long of number methods and
// the text of text methods (NULL gives a null BSTR, L"" an empty one). The
// results are filled even when the HRESULT is a failure.
typedef void(__cdecl* OrvStandInSetAnswerFunction)(long hresult, long number, const wchar_t* text);
typedef void(__cdecl* OrvStandInSetFailureFunction)(int failure);
typedef int(__cdecl* OrvStandInCallCountFunction)();
// The record keeps the most recent 256 calls; CallCount counts those kept.
// Copies call number index (from 0, the oldest kept); false when there is none.
typedef int(__cdecl* OrvStandInGetCallFunction)(int index, OrvStandInCall* output);
typedef void(__cdecl* OrvStandInGetCountersFunction)(OrvStandInCounters* output);
