// The adapter's own emulated thread-local storage and the release of the C++
// runtime's exception pool (see moduleRuntime.h).
//
// GCC on this target compiles every thread_local access, the C++ runtime's
// exception globals included, into calls of __emutls_get_address. Defining it
// (and __emutls_register_common) here keeps libgcc's version, which takes a
// TLS index and a semaphore per load and frees neither, out of the link.
// Invariants: one TLS index while the library is loaded; every block handed
// out belongs to exactly one thread record, and every record is on the list.
#include "AdapterProject/moduleRuntime.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace __gnu_cxx {
// Frees the C++ runtime's exception emergency pool.
void __freeres() noexcept;
}  // namespace __gnu_cxx

namespace {

// Layout the compiler gives every thread-local variable's control object.
struct EmutlsObject {
    uintptr_t size;
    uintptr_t align;
    uintptr_t offset;  // 1-based index into a thread's blocks; 0 before first use
    void* initial;     // initial contents, or null for zeros
};

// One thread's blocks, indexed by offset - 1.
struct ThreadRecord {
    ThreadRecord* next;
    ThreadRecord* previous;
    uintptr_t capacity;
    void** blocks;
};

SRWLOCK runtimeLock = SRWLOCK_INIT;
DWORD tlsIndex = TLS_OUT_OF_INDEXES;
uintptr_t offsetsGiven = 0;
ThreadRecord* threads = nullptr;

// The block's own allocation sits just before it.
void* newBlock(const EmutlsObject* inputObject)
{
    uintptr_t align = inputObject->align > sizeof(void*) ? inputObject->align : sizeof(void*);
    char* raw = static_cast<char*>(malloc(inputObject->size + align + sizeof(void*)));
    if (raw == nullptr) {
        abort();
    }
    uintptr_t start = (reinterpret_cast<uintptr_t>(raw) + sizeof(void*) + align - 1) & ~(align - 1);
    void* block = reinterpret_cast<void*>(start);
    static_cast<void**>(block)[-1] = raw;
    if (inputObject->initial != nullptr) {
        memcpy(block, inputObject->initial, inputObject->size);
    } else {
        memset(block, 0, inputObject->size);
    }
    return block;
}

void freeBlock(void* inputBlock)
{
    if (inputBlock != nullptr) {
        free(static_cast<void**>(inputBlock)[-1]);
    }
}

uintptr_t offsetOf(EmutlsObject* inputObject)
{
    uintptr_t offset = __atomic_load_n(&inputObject->offset, __ATOMIC_ACQUIRE);
    if (offset != 0) {
        return offset;
    }
    AcquireSRWLockExclusive(&runtimeLock);
    offset = inputObject->offset;
    if (offset == 0) {
        if (tlsIndex == TLS_OUT_OF_INDEXES) {
            tlsIndex = TlsAlloc();
        }
        if (tlsIndex == TLS_OUT_OF_INDEXES) {
            abort();
        }
        offset = ++offsetsGiven;
        __atomic_store_n(&inputObject->offset, offset, __ATOMIC_RELEASE);
    }
    ReleaseSRWLockExclusive(&runtimeLock);
    return offset;
}

ThreadRecord* recordWithRoom(uintptr_t inputOffset)
{
    ThreadRecord* record = static_cast<ThreadRecord*>(TlsGetValue(tlsIndex));
    if (record != nullptr && record->capacity >= inputOffset) {
        return record;
    }
    AcquireSRWLockExclusive(&runtimeLock);
    if (record == nullptr) {
        record = static_cast<ThreadRecord*>(calloc(1, sizeof(ThreadRecord)));
        if (record == nullptr) {
            abort();
        }
        record->next = threads;
        if (threads != nullptr) {
            threads->previous = record;
        }
        threads = record;
    }
    // Room for every variable known so far, so a thread grows its table rarely.
    uintptr_t capacity = offsetsGiven > inputOffset ? offsetsGiven : inputOffset;
    void** blocks = static_cast<void**>(realloc(record->blocks, capacity * sizeof(void*)));
    if (blocks == nullptr) {
        abort();
    }
    memset(blocks + record->capacity, 0, (capacity - record->capacity) * sizeof(void*));
    record->blocks = blocks;
    record->capacity = capacity;
    ReleaseSRWLockExclusive(&runtimeLock);
    TlsSetValue(tlsIndex, record);
    return record;
}

// Unlinks and frees one record; the lock is held.
void freeRecord(ThreadRecord* inputRecord)
{
    if (inputRecord->previous != nullptr) {
        inputRecord->previous->next = inputRecord->next;
    } else {
        threads = inputRecord->next;
    }
    if (inputRecord->next != nullptr) {
        inputRecord->next->previous = inputRecord->previous;
    }
    for (uintptr_t i = 0; i < inputRecord->capacity; i++) {
        freeBlock(inputRecord->blocks[i]);
    }
    free(inputRecord->blocks);
    free(inputRecord);
}

}  // namespace

extern "C" void* __emutls_get_address(EmutlsObject* inputObject)
{
    // Callers may be between a failing call and their GetLastError.
    DWORD lastError = GetLastError();
    uintptr_t offset = offsetOf(inputObject);
    ThreadRecord* record = recordWithRoom(offset);
    void*& block = record->blocks[offset - 1];
    if (block == nullptr) {
        block = newBlock(inputObject);
    }
    SetLastError(lastError);
    return block;
}

// Common (uninitialised, several definitions) thread-local variables: the
// largest size and alignment win.
extern "C" void __emutls_register_common(EmutlsObject* inputObject, uintptr_t inputSize, uintptr_t inputAlign,
                                         void* inputInitial)
{
    if (inputObject->size < inputSize) {
        inputObject->size = inputSize;
        inputObject->initial = nullptr;
    }
    if (inputObject->align < inputAlign) {
        inputObject->align = inputAlign;
    }
    if (inputInitial != nullptr && inputSize == inputObject->size) {
        inputObject->initial = inputInitial;
    }
}

void releaseThreadRuntime()
{
    if (tlsIndex == TLS_OUT_OF_INDEXES) {
        return;
    }
    ThreadRecord* record = static_cast<ThreadRecord*>(TlsGetValue(tlsIndex));
    if (record == nullptr) {
        return;
    }
    AcquireSRWLockExclusive(&runtimeLock);
    freeRecord(record);
    ReleaseSRWLockExclusive(&runtimeLock);
    TlsSetValue(tlsIndex, nullptr);
}

void releaseModuleRuntime()
{
    AcquireSRWLockExclusive(&runtimeLock);
    while (threads != nullptr) {
        freeRecord(threads);
    }
    if (tlsIndex != TLS_OUT_OF_INDEXES) {
        TlsFree(tlsIndex);
        tlsIndex = TLS_OUT_OF_INDEXES;
    }
    ReleaseSRWLockExclusive(&runtimeLock);
    __gnu_cxx::__freeres();
    releaseRuntimeLocks();
}
