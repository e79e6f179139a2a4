// Stand-ins for WMI result objects, so the reading of rows can be driven with
// chosen values: FakeClassObject answers Get from a table of properties (names
// compared without regard to case, as WMI does), FakeEnumerator hands out its
// objects one by one. Both count references so tests can see every object
// released.
#pragma once
#include <windows.h>
#include <wbemidl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeClassObject : public IWbemClassObject {
public:
    FakeClassObject() = default;
    FakeClassObject(const FakeClassObject&) = delete;
    ~FakeClassObject() {
        for (auto& property : properties) VariantClear(&property.second);
    }

    // Takes over the value.
    FakeClassObject& with(const std::wstring& inputName, VARIANT inputValue) {
        properties[lower(inputName)] = inputValue;
        return *this;
    }
    FakeClassObject& withText(const std::wstring& inputName, const wchar_t* inputText) {
        VARIANT value;
        VariantInit(&value);
        if (inputText == nullptr) {
            V_VT(&value) = VT_NULL;
        } else {
            V_VT(&value) = VT_BSTR;
            V_BSTR(&value) = SysAllocString(inputText);
        }
        return with(inputName, value);
    }
    long references() const { return count; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** outObject) override {
        *outObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++count); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--count); }

    HRESULT STDMETHODCALLTYPE Get(LPCWSTR inputName, LONG, VARIANT* outValue, CIMTYPE*, LONG*) override {
        auto found = properties.find(lower(inputName));
        if (found == properties.end()) return WBEM_E_NOT_FOUND;
        return VariantCopy(outValue, &found->second);
    }

    HRESULT STDMETHODCALLTYPE GetQualifierSet(IWbemQualifierSet**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Put(LPCWSTR, LONG, VARIANT*, CIMTYPE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Delete(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetNames(LPCWSTR, LONG, VARIANT*, SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BeginEnumeration(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Next(LONG, BSTR*, VARIANT*, CIMTYPE*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EndEnumeration() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPropertyQualifierSet(LPCWSTR, IWbemQualifierSet**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IWbemClassObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetObjectText(LONG, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SpawnDerivedClass(LONG, IWbemClassObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SpawnInstance(LONG, IWbemClassObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CompareTo(LONG, IWbemClassObject*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPropertyOrigin(LPCWSTR, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InheritsFrom(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMethod(LPCWSTR, LONG, IWbemClassObject**, IWbemClassObject**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE PutMethod(LPCWSTR, LONG, IWbemClassObject*, IWbemClassObject*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DeleteMethod(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BeginMethodEnumeration(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE NextMethod(LONG, BSTR*, IWbemClassObject**, IWbemClassObject**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EndMethodEnumeration() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMethodQualifierSet(LPCWSTR, IWbemQualifierSet**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMethodOrigin(LPCWSTR, BSTR*) override { return E_NOTIMPL; }

private:
    static std::wstring lower(std::wstring inputText) {
        CharLowerBuffW(inputText.data(), static_cast<DWORD>(inputText.size()));
        return inputText;
    }

    long count = 1;  // the test's own reference
    std::map<std::wstring, VARIANT> properties;
};

class FakeEnumerator : public IEnumWbemClassObject {
public:
    explicit FakeEnumerator(std::vector<FakeClassObject*> inputObjects, HRESULT inputAfterLast = WBEM_S_FALSE)
        : objects(std::move(inputObjects)), afterLast(inputAfterLast) {}
    long references() const { return count; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** outObject) override {
        *outObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++count); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--count); }

    HRESULT STDMETHODCALLTYPE Next(LONG, ULONG, IWbemClassObject** outObjects, ULONG* outReturned) override {
        if (next >= objects.size()) {
            *outReturned = 0;
            return afterLast;
        }
        objects[next]->AddRef();
        outObjects[0] = objects[next++];
        *outReturned = 1;
        return WBEM_S_NO_ERROR;
    }
    HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE NextAsync(ULONG, IWbemObjectSink*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumWbemClassObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Skip(LONG, ULONG) override { return E_NOTIMPL; }

private:
    long count = 1;
    std::vector<FakeClassObject*> objects;
    std::size_t next = 0;
    HRESULT afterLast;
};
