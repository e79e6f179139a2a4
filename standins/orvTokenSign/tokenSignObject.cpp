// The stand-in component object. Each of the 54 methods records its call with
// every argument exactly as received and answers the steered result; it never
// keeps or frees the caller's BSTRs, as the real component must not either.
#include "standins/orvTokenSign/tokenSignObject.h"

#include <cwchar>
#include <initializer_list>
#include <new>

#include "AdapterProject/orvTokenSignInterface.h"
#include "standins/orvTokenSign/standInState.h"

namespace {

OrvStandInArgument textArgument(BSTR input)
{
    OrvStandInArgument argument = {};
    argument.kind = orvArgumentText;
    argument.isNull = input == nullptr;
    argument.bstr = input;
    if (input != nullptr) {
        argument.byteLength = SysStringByteLen(input);
        size_t length = SysStringLen(input);
        if (length > ORV_STANDIN_TEXT_ROOM - 1) {
            length = ORV_STANDIN_TEXT_ROOM - 1;
        }
        wmemcpy(argument.text, input, length);
        argument.text[length] = L'\0';
    }
    return argument;
}

OrvStandInArgument numberArgument(long input)
{
    OrvStandInArgument argument = {};
    argument.kind = orvArgumentNumber;
    argument.number = input;
    return argument;
}

OrvStandInArgument variantArgument(const VARIANT& input)
{
    OrvStandInArgument argument = {};
    if (input.vt == VT_BSTR) {
        argument = textArgument(input.bstrVal);
    }
    argument.kind = orvArgumentVariant;
    argument.variantType = input.vt;
    return argument;
}

OrvStandInCall& record(int method, std::initializer_list<OrvStandInArgument> arguments, int resultKind)
{
    OrvStandInCall call = {};
    call.method = method;
    for (const OrvStandInArgument& argument : arguments) {
        if (call.argumentCount < ORV_STANDIN_MAX_ARGUMENTS) {
            call.arguments[call.argumentCount++] = argument;
        }
    }
    call.resultKind = resultKind;
    if (standInCalls.size() >= ORV_STANDIN_KEPT_CALLS) {
        standInCalls.pop_front();
    }
    standInCalls.push_back(call);
    return standInCalls.back();
}

HRESULT answerNone(int method, std::initializer_list<OrvStandInArgument> arguments)
{
    record(method, arguments, orvResultNone);
    return standInAnswer.hresult;
}

HRESULT answerNumber(int method, std::initializer_list<OrvStandInArgument> arguments, long* result)
{
    OrvStandInCall& call = record(method, arguments, orvResultNumber);
    if (result == nullptr) {
        return E_POINTER;
    }
    call.resultPreset = *result == 0;
    *result = standInAnswer.number;
    return standInAnswer.hresult;
}

HRESULT answerText(int method, std::initializer_list<OrvStandInArgument> arguments, BSTR* result)
{
    OrvStandInCall& call = record(method, arguments, orvResultText);
    if (result == nullptr) {
        return E_POINTER;
    }
    call.resultPreset = *result == nullptr;
    *result = standInAnswer.textIsNull ? nullptr : SysAllocString(standInAnswer.text);
    if (!standInAnswer.textIsNull && *result == nullptr) {
        return E_OUTOFMEMORY;
    }
    call.resultBstr = *result;
    return standInAnswer.hresult;
}

OrvStandInArgument T(BSTR input) { return textArgument(input); }
OrvStandInArgument N(long input) { return numberArgument(input); }

class TokenSignObject : public IOrvTokenSign {
public:
    TokenSignObject()
    {
        ++standInCounters.objectsCreated;
        ++standInCounters.liveObjects;
    }
    virtual ~TokenSignObject() { --standInCounters.liveObjects; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *object = static_cast<IDispatch*>(this);
        } else if (IsEqualIID(riid, IID_IOrvTokenSign) && standInFailure != orvFailInterface) {
            *object = static_cast<IOrvTokenSign*>(this);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch: present for the layout only.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // The component methods, in vtable order.
    HRESULT STDMETHODCALLTYPE P11Init(BSTR a, long* r) override { return answerNumber(7, {T(a)}, r); }
    HRESULT STDMETHODCALLTYPE SetCodePage(long a) override { return answerNone(8, {N(a)}); }
    HRESULT STDMETHODCALLTYPE P11SessionOpen(long* r) override { return answerNumber(9, {}, r); }
    HRESULT STDMETHODCALLTYPE P11Login(BSTR a, long* r) override { return answerNumber(10, {T(a)}, r); }
    HRESULT STDMETHODCALLTYPE P11Logout(long* r) override { return answerNumber(11, {}, r); }
    HRESULT STDMETHODCALLTYPE P11SessionClose(long* r) override { return answerNumber(12, {}, r); }
    HRESULT STDMETHODCALLTYPE P11Final(long* r) override { return answerNumber(13, {}, r); }
    HRESULT STDMETHODCALLTYPE P11ChangePin(BSTR a, BSTR b, long* r) override
    {
        return answerNumber(14, {T(a), T(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE GetErrorCode(long* r) override { return answerNumber(15, {}, r); }
    HRESULT STDMETHODCALLTYPE P11GenerateCertRequest(BSTR a, BSTR b, BSTR c, BSTR d, long e, BSTR f, long g,
                                                     long h, BSTR* r) override
    {
        return answerText(16, {T(a), T(b), T(c), T(d), N(e), T(f), N(g), N(h)}, r);
    }
    HRESULT STDMETHODCALLTYPE P11GetObjectList(long a, long* r) override { return answerNumber(17, {N(a)}, r); }
    HRESULT STDMETHODCALLTYPE P11GetObjectListLabel(long a, BSTR* r) override { return answerText(18, {N(a)}, r); }
    HRESULT STDMETHODCALLTYPE P11ReleaseObjectList(long a) override { return answerNone(19, {N(a)}); }
    HRESULT STDMETHODCALLTYPE P11ReadCertificate(BSTR a, long b, BSTR* r) override
    {
        return answerText(20, {T(a), N(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE P11SetCurrentSlot(long a, long* r) override { return answerNumber(21, {N(a)}, r); }
    HRESULT STDMETHODCALLTYPE P11GetSerialNumber(BSTR* r) override { return answerText(22, {}, r); }
    HRESULT STDMETHODCALLTYPE P11WriteData(BSTR a, BSTR b, long c, long d, long* r) override
    {
        return answerNumber(23, {T(a), T(b), N(c), N(d)}, r);
    }
    HRESULT STDMETHODCALLTYPE P11ReadData(BSTR a, long b, long c, BSTR* r) override
    {
        return answerText(24, {T(a), N(b), N(c)}, r);
    }
    HRESULT STDMETHODCALLTYPE CryptCertGetSubject(BSTR a, long b, BSTR* r) override
    {
        return answerText(25, {T(a), N(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE GetVersion(long a, BSTR* r) override { return answerText(26, {N(a)}, r); }
    HRESULT STDMETHODCALLTYPE CryptCertGetIssuer(BSTR a, long b, BSTR* r) override
    {
        return answerText(27, {T(a), N(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE CryptCertGetNotBefore(BSTR a, long b, BSTR* r) override
    {
        return answerText(28, {T(a), N(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE CryptCertGetNotAfter(BSTR a, long b, BSTR* r) override
    {
        return answerText(29, {T(a), N(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE CryptCertGetSerialNumber(BSTR a, long b, BSTR* r) override
    {
        return answerText(30, {T(a), N(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE P11Sign(long a, BSTR b, BSTR c, long d, long e, BSTR* r) override
    {
        return answerText(31, {N(a), T(b), T(c), N(d), N(e)}, r);
    }
    HRESULT STDMETHODCALLTYPE DetectReplug(BSTR a, BSTR b, BSTR c, long d, long e, long* r) override
    {
        return answerNumber(32, {T(a), T(b), T(c), N(d), N(e)}, r);
    }
    HRESULT STDMETHODCALLTYPE P11XMLIFXSign(BSTR a, BSTR b, BSTR c, long d, long e, BSTR* r) override
    {
        return answerText(33, {T(a), T(b), T(c), N(d), N(e)}, r);
    }
    HRESULT STDMETHODCALLTYPE P11SetSlotByReaderName(BSTR a, long* r) override
    {
        return answerNumber(34, {T(a)}, r);
    }
    HRESULT STDMETHODCALLTYPE CryptEncode(BSTR a, VARIANT b, BSTR* r) override
    {
        return answerText(35, {T(a), variantArgument(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE ReaderListDlg(BSTR a, BSTR* r) override { return answerText(36, {T(a)}, r); }
    HRESULT STDMETHODCALLTYPE P11SelectCert(BSTR a, BSTR b, BSTR c, long d, long e, long* r) override
    {
        return answerNumber(37, {T(a), T(b), T(c), N(d), N(e)}, r);
    }
    HRESULT STDMETHODCALLTYPE SetLanguage(BSTR a, long* r) override { return answerNumber(38, {T(a)}, r); }
    HRESULT STDMETHODCALLTYPE P11GetPubKeyMAC(BSTR a, long b, BSTR* r) override
    {
        return answerText(39, {T(a), N(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE P11AcceptCertWithMAC(BSTR a, BSTR b, long c, long* r) override
    {
        return answerNumber(40, {T(a), T(b), N(c)}, r);
    }
    HRESULT STDMETHODCALLTYPE P11GetKeyLength(long a, long* r) override { return answerNumber(41, {N(a)}, r); }
    HRESULT STDMETHODCALLTYPE Init(BSTR a, BSTR b, long* r) override { return answerNumber(42, {T(a), T(b)}, r); }
    HRESULT STDMETHODCALLTYPE ShowDebugMessage(long a) override { return answerNone(43, {N(a)}); }
    HRESULT STDMETHODCALLTYPE P11FEDISign(BSTR a, long b, BSTR* r) override { return answerText(44, {T(a), N(b)}, r); }
    HRESULT STDMETHODCALLTYPE Card_Connect(BSTR a, long* r) override { return answerNumber(45, {T(a)}, r); }
    HRESULT STDMETHODCALLTYPE Card_VerifyANPin(BSTR a, long* r) override { return answerNumber(46, {T(a)}, r); }
    HRESULT STDMETHODCALLTYPE Card_GetStatus(long* r) override { return answerNumber(47, {}, r); }
    HRESULT STDMETHODCALLTYPE Card_ChangeANPin(BSTR a, BSTR b, long* r) override
    {
        return answerNumber(48, {T(a), T(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE Card_ReadSN(BSTR* r) override { return answerText(49, {}, r); }
    HRESULT STDMETHODCALLTYPE Card_ReadEF(BSTR a, BSTR b, long c, long d, BSTR* r) override
    {
        return answerText(50, {T(a), T(b), N(c), N(d)}, r);
    }
    HRESULT STDMETHODCALLTYPE Card_GenRandom(BSTR* r) override { return answerText(51, {}, r); }
    HRESULT STDMETHODCALLTYPE Card_TermAuth(BSTR a, BSTR b, long* r) override
    {
        return answerNumber(52, {T(a), T(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE Card_UnlockANPin(long* r) override { return answerNumber(53, {}, r); }
    HRESULT STDMETHODCALLTYPE Card_ResetANPin(BSTR a, long* r) override { return answerNumber(54, {T(a)}, r); }
    HRESULT STDMETHODCALLTYPE Card_UnlockKey(BSTR a, long* r) override { return answerNumber(55, {T(a)}, r); }
    HRESULT STDMETHODCALLTYPE Card_WriteEF(BSTR a, BSTR b, long* r) override
    {
        return answerNumber(56, {T(a), T(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE Card_Disconnect(long* r) override { return answerNumber(57, {}, r); }
    HRESULT STDMETHODCALLTYPE GetPublicKeyMAC(long a, BSTR* r) override { return answerText(58, {N(a)}, r); }
    HRESULT STDMETHODCALLTYPE SetCertificateMAC(long a, BSTR b, long* r) override
    {
        return answerNumber(59, {N(a), T(b)}, r);
    }
    HRESULT STDMETHODCALLTYPE DetectToken(BSTR a, long* r) override { return answerNumber(60, {T(a)}, r); }

private:
    ULONG references_ = 1;
};

}  // namespace

IUnknown* createTokenSignObject()
{
    return static_cast<IDispatch*>(new (std::nothrow) TokenSignObject());
}
