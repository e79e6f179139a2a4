// In-process server entry points of the stand-in: the class object, unloading,
// and self-registration as an apartment-threaded server under its CLSID.
#include <windows.h>
#include <olectl.h>

#include "AdapterProject/orvTokenSignInterface.h"
#include "standins/orvTokenSign/standInState.h"
#include "standins/orvTokenSign/tokenSignObject.h"

namespace {

const wchar_t classKey[] = L"CLSID\\" ORV_TOKEN_SIGN_CLSID_TEXT;
const wchar_t serverKey[] = L"CLSID\\" ORV_TOKEN_SIGN_CLSID_TEXT L"\\InprocServer32";

class ClassFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // One static factory for the life of the module.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        ++standInCounters.createAttempts;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        applyStandInPlan();
        if (standInFailure == orvFailCreateInstance) {
            return E_OUTOFMEMORY;
        }
        IUnknown* created = createTokenSignObject();
        if (created == nullptr) {
            return E_OUTOFMEMORY;
        }
        HRESULT result = created->QueryInterface(riid, object);
        created->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

ClassFactory classFactory;

bool setText(HKEY key, const wchar_t* name, const wchar_t* value)
{
    DWORD bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes) == ERROR_SUCCESS;
}

bool writeKey(const wchar_t* path, const wchar_t* defaultValue, const wchar_t* threadingModel)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    bool written = setText(key, nullptr, defaultValue);
    if (written && threadingModel != nullptr) {
        written = setText(key, L"ThreadingModel", threadingModel);
    }
    RegCloseKey(key);
    return written;
}

}  // namespace

extern "C" {

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (!IsEqualCLSID(rclsid, CLSID_OrvTokenSign)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return classFactory.QueryInterface(riid, object);
}

// The record must outlive every user, so the module is never unloaded by COM.
HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return S_FALSE;
}

HRESULT STDAPICALLTYPE DllRegisterServer()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(standInModule(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return SELFREG_E_CLASS;
    }
    if (!writeKey(classKey, L"OrvTokenSign", nullptr) || !writeKey(serverKey, path, L"Apartment")) {
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, classKey);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}

}  // extern "C"
