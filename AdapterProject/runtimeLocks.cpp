// The C++ runtime's thread layer for this library, and the record of the
// semaphores that the runtime's unwinder creates (see moduleRuntime.h).
//
// The win32 thread model's own layer (libgcc's gthr-win32) makes a semaphore
// for every lock it sets up, and the runtime's static locks are never torn
// down, so each load of the library would leave them behind. Defining every
// function of that layer here keeps it out of the link: these locks are SRW
// locks, which need no kernel object, kept in the lock's handle field.
// The unwinder (libgcc_eh) has the old layer compiled in and still creates
// one semaphore for its lock when the library's frame tables are registered;
// its import is routed through recordedCreateSemaphore so the release can
// close it. Nothing else in this library creates semaphores.
#include "AdapterProject/moduleRuntime.h"

#include <windows.h>

extern "C" int __mingwthr_key_dtor(unsigned long inputKey, void (*inputDestructor)(void*));
extern "C" int __mingwthr_remove_key_dtor(unsigned long inputKey);

namespace {

// Layouts of the win32 thread model's types (bits/gthr-default.h).
struct GthreadOnce {
    int done;
    long started;
};
struct GthreadMutex {
    long counter;
    void* lock;  // the SRW lock
};
struct GthreadRecursiveMutex {
    long counter;
    long depth;
    unsigned long owner;
    void* lock;  // the SRW lock
};

PSRWLOCK srwOf(void*& inputField) { return reinterpret_cast<PSRWLOCK>(&inputField); }

const int recordRoom = 8;
SRWLOCK recordLock = SRWLOCK_INIT;
HANDLE semaphores[recordRoom] = {};
int semaphoreCount = 0;
unsigned long keys[recordRoom] = {};
int keyCount = 0;

HANDLE WINAPI recordedCreateSemaphore(LPSECURITY_ATTRIBUTES inputAttributes, LONG inputInitial, LONG inputMaximum,
                                      LPCWSTR inputName)
{
    HANDLE semaphore =
        CreateSemaphoreExW(inputAttributes, inputInitial, inputMaximum, inputName, 0, SEMAPHORE_ALL_ACCESS);
    if (semaphore != nullptr) {
        AcquireSRWLockExclusive(&recordLock);
        if (semaphoreCount < recordRoom) {
            semaphores[semaphoreCount++] = semaphore;
        }
        ReleaseSRWLockExclusive(&recordLock);
    }
    return semaphore;
}

}  // namespace

// The import slot every CreateSemaphoreW call of this library goes through.
extern "C" void* createSemaphoreImport __asm__("__imp__CreateSemaphoreW@16");
void* createSemaphoreImport = reinterpret_cast<void*>(&recordedCreateSemaphore);

void releaseRuntimeLocks()
{
    // The unwinder's lock is only taken uncontended from here on (the library
    // is being unloaded, none of its code runs elsewhere), which never
    // touches its semaphore.
    AcquireSRWLockExclusive(&recordLock);
    for (int i = 0; i < semaphoreCount; i++) {
        CloseHandle(semaphores[i]);
    }
    semaphoreCount = 0;
    for (int i = 0; i < keyCount; i++) {
        __mingwthr_remove_key_dtor(keys[i]);
        TlsFree(keys[i]);
    }
    keyCount = 0;
    ReleaseSRWLockExclusive(&recordLock);
}

extern "C" {

int __gthr_win32_once(GthreadOnce* inputOnce, void (*inputFunction)(void))
{
    if (inputOnce == nullptr || inputFunction == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    if (!inputOnce->done) {
        if (InterlockedIncrement(&inputOnce->started) == 0) {
            inputFunction();
            InterlockedExchange(reinterpret_cast<volatile long*>(&inputOnce->done), 1);
        } else {
            while (!__atomic_load_n(&inputOnce->done, __ATOMIC_ACQUIRE)) {
                SwitchToThread();
            }
        }
    }
    return 0;
}

int __gthr_win32_key_create(unsigned long* outputKey, void (*inputDestructor)(void*))
{
    DWORD key = TlsAlloc();
    if (key == TLS_OUT_OF_INDEXES) {
        return static_cast<int>(GetLastError());
    }
    *outputKey = key;
    AcquireSRWLockExclusive(&recordLock);
    if (keyCount < recordRoom) {
        keys[keyCount++] = key;
    }
    ReleaseSRWLockExclusive(&recordLock);
    return __mingwthr_key_dtor(key, inputDestructor);
}

int __gthr_win32_key_delete(unsigned long inputKey)
{
    AcquireSRWLockExclusive(&recordLock);
    for (int i = 0; i < keyCount; i++) {
        if (keys[i] == inputKey) {
            keys[i] = keys[--keyCount];
            break;
        }
    }
    ReleaseSRWLockExclusive(&recordLock);
    __mingwthr_remove_key_dtor(inputKey);
    return TlsFree(inputKey) ? 0 : static_cast<int>(GetLastError());
}

void* __gthr_win32_getspecific(unsigned long inputKey)
{
    DWORD lastError = GetLastError();
    void* value = TlsGetValue(inputKey);
    SetLastError(lastError);
    return value;
}

int __gthr_win32_setspecific(unsigned long inputKey, const void* inputValue)
{
    return TlsSetValue(inputKey, const_cast<void*>(inputValue)) ? 0 : static_cast<int>(GetLastError());
}

void __gthr_win32_mutex_init_function(GthreadMutex* inputMutex)
{
    inputMutex->counter = -1;
    InitializeSRWLock(srwOf(inputMutex->lock));
}

void __gthr_win32_mutex_destroy(GthreadMutex*) {}

int __gthr_win32_mutex_lock(GthreadMutex* inputMutex)
{
    AcquireSRWLockExclusive(srwOf(inputMutex->lock));
    return 0;
}

int __gthr_win32_mutex_trylock(GthreadMutex* inputMutex)
{
    return TryAcquireSRWLockExclusive(srwOf(inputMutex->lock)) ? 0 : 1;
}

int __gthr_win32_mutex_unlock(GthreadMutex* inputMutex)
{
    ReleaseSRWLockExclusive(srwOf(inputMutex->lock));
    return 0;
}

void __gthr_win32_recursive_mutex_init_function(GthreadRecursiveMutex* inputMutex)
{
    inputMutex->counter = -1;
    inputMutex->depth = 0;
    inputMutex->owner = 0;
    InitializeSRWLock(srwOf(inputMutex->lock));
}

int __gthr_win32_recursive_mutex_destroy(GthreadRecursiveMutex*) { return 0; }

int __gthr_win32_recursive_mutex_lock(GthreadRecursiveMutex* inputMutex)
{
    const unsigned long me = GetCurrentThreadId();
    if (__atomic_load_n(&inputMutex->owner, __ATOMIC_RELAXED) != me) {
        AcquireSRWLockExclusive(srwOf(inputMutex->lock));
        __atomic_store_n(&inputMutex->owner, me, __ATOMIC_RELAXED);
    }
    inputMutex->depth++;
    return 0;
}

int __gthr_win32_recursive_mutex_trylock(GthreadRecursiveMutex* inputMutex)
{
    const unsigned long me = GetCurrentThreadId();
    if (__atomic_load_n(&inputMutex->owner, __ATOMIC_RELAXED) != me) {
        if (!TryAcquireSRWLockExclusive(srwOf(inputMutex->lock))) {
            return 1;
        }
        __atomic_store_n(&inputMutex->owner, me, __ATOMIC_RELAXED);
    }
    inputMutex->depth++;
    return 0;
}

int __gthr_win32_recursive_mutex_unlock(GthreadRecursiveMutex* inputMutex)
{
    if (--inputMutex->depth == 0) {
        __atomic_store_n(&inputMutex->owner, 0UL, __ATOMIC_RELAXED);
        ReleaseSRWLockExclusive(srwOf(inputMutex->lock));
    }
    return 0;
}

}  // extern "C"
