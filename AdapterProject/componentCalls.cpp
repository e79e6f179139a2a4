// The typed calls of the component's methods (see componentCalls.h).
#include "AdapterProject/componentCalls.h"

namespace {

// Raises the failure with the component's error information for this
// interface, when it offers any.
[[noreturn]] void raiseComponentError(IOrvTokenSign* inputComponent, HRESULT inputResult)
{
    IErrorInfo* errorInfo = nullptr;
    ISupportErrorInfo* support = nullptr;
    if (SUCCEEDED(inputComponent->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)))) {
        if (support->InterfaceSupportsErrorInfo(IID_IOrvTokenSign) == S_OK && GetErrorInfo(0, &errorInfo) != S_OK) {
            errorInfo = nullptr;
        }
        support->Release();
    }
    throw _com_error(inputResult, errorInfo);
}

void checkResult(IOrvTokenSign* inputComponent, HRESULT inputResult)
{
    if (FAILED(inputResult)) {
        raiseComponentError(inputComponent, inputResult);
    }
}

// A text that came back with a failure is freed, not leaked.
_bstr_t takeTextResult(IOrvTokenSign* inputComponent, HRESULT inputResult, BSTR inputText)
{
    if (FAILED(inputResult)) {
        SysFreeString(inputText);
        raiseComponentError(inputComponent, inputResult);
    }
    try {
        return _bstr_t(inputText, false);
    } catch (...) {
        SysFreeString(inputText);
        throw;
    }
}

}  // namespace

long ComponentCall_P11Init(IOrvTokenSign* inputComponent, const _bstr_t& strLoadLibName)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11Init(strLoadLibName, &result));
    return result;
}

void ComponentCall_SetCodePage(IOrvTokenSign* inputComponent, long codepage)
{
    checkResult(inputComponent, inputComponent->SetCodePage(codepage));
}

long ComponentCall_P11SessionOpen(IOrvTokenSign* inputComponent)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11SessionOpen(&result));
    return result;
}

long ComponentCall_P11Login(IOrvTokenSign* inputComponent, const _bstr_t& UserPIN)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11Login(UserPIN, &result));
    return result;
}

long ComponentCall_P11Logout(IOrvTokenSign* inputComponent)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11Logout(&result));
    return result;
}

long ComponentCall_P11SessionClose(IOrvTokenSign* inputComponent)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11SessionClose(&result));
    return result;
}

long ComponentCall_P11Final(IOrvTokenSign* inputComponent)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11Final(&result));
    return result;
}

long ComponentCall_P11ChangePin(IOrvTokenSign* inputComponent, const _bstr_t& strOldPIN, const _bstr_t& strNewPIN)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11ChangePin(strOldPIN, strNewPIN, &result));
    return result;
}

long ComponentCall_GetErrorCode(IOrvTokenSign* inputComponent)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->GetErrorCode(&result));
    return result;
}

_bstr_t ComponentCall_P11GenerateCertRequest(IOrvTokenSign* inputComponent, const _bstr_t& strPriKeyLabel,
                                             const _bstr_t& strPriKeyID, const _bstr_t& strPubKeyLabel,
                                             const _bstr_t& strPubKeyID, long KeyLength, const _bstr_t& strSubject,
                                             long iFlags, long iHashFlag)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->P11GenerateCertRequest(strPriKeyLabel, strPriKeyID, strPubKeyLabel, strPubKeyID,
                                                            KeyLength, strSubject, iFlags, iHashFlag, &result);
    return takeTextResult(inputComponent, status, result);
}

long ComponentCall_P11GetObjectList(IOrvTokenSign* inputComponent, long iFlags)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11GetObjectList(iFlags, &result));
    return result;
}

_bstr_t ComponentCall_P11GetObjectListLabel(IOrvTokenSign* inputComponent, long Count)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->P11GetObjectListLabel(Count, &result);
    return takeTextResult(inputComponent, status, result);
}

void ComponentCall_P11ReleaseObjectList(IOrvTokenSign* inputComponent, long ulObjectCount)
{
    checkResult(inputComponent, inputComponent->P11ReleaseObjectList(ulObjectCount));
}

_bstr_t ComponentCall_P11ReadCertificate(IOrvTokenSign* inputComponent, const _bstr_t& strLabel, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->P11ReadCertificate(strLabel, iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

long ComponentCall_P11SetCurrentSlot(IOrvTokenSign* inputComponent, long SlotNumber)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11SetCurrentSlot(SlotNumber, &result));
    return result;
}

_bstr_t ComponentCall_P11GetSerialNumber(IOrvTokenSign* inputComponent)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->P11GetSerialNumber(&result);
    return takeTextResult(inputComponent, status, result);
}

long ComponentCall_P11WriteData(IOrvTokenSign* inputComponent, const _bstr_t& strData, const _bstr_t& strLabel,
                                long iPrivate, long iFlags)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11WriteData(strData, strLabel, iPrivate, iFlags, &result));
    return result;
}

_bstr_t ComponentCall_P11ReadData(IOrvTokenSign* inputComponent, const _bstr_t& strLabel, long iPrivate, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->P11ReadData(strLabel, iPrivate, iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

_bstr_t ComponentCall_CryptCertGetSubject(IOrvTokenSign* inputComponent, const _bstr_t& strCert, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->CryptCertGetSubject(strCert, iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

_bstr_t ComponentCall_GetVersion(IOrvTokenSign* inputComponent, long flag)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->GetVersion(flag, &result);
    return takeTextResult(inputComponent, status, result);
}

_bstr_t ComponentCall_CryptCertGetIssuer(IOrvTokenSign* inputComponent, const _bstr_t& strCert, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->CryptCertGetIssuer(strCert, iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

_bstr_t ComponentCall_CryptCertGetNotBefore(IOrvTokenSign* inputComponent, const _bstr_t& strCert, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->CryptCertGetNotBefore(strCert, iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

_bstr_t ComponentCall_CryptCertGetNotAfter(IOrvTokenSign* inputComponent, const _bstr_t& strCert, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->CryptCertGetNotAfter(strCert, iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

_bstr_t ComponentCall_CryptCertGetSerialNumber(IOrvTokenSign* inputComponent, const _bstr_t& strCert, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->CryptCertGetSerialNumber(strCert, iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

_bstr_t ComponentCall_P11Sign(IOrvTokenSign* inputComponent, long hStore, const _bstr_t& strData,
                              const _bstr_t& signcodepage, long iFlags, long iHashFlag)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->P11Sign(hStore, strData, signcodepage, iFlags, iHashFlag, &result);
    return takeTextResult(inputComponent, status, result);
}

long ComponentCall_DetectReplug(IOrvTokenSign* inputComponent, const _bstr_t& bProvider, const _bstr_t& bReader,
                                const _bstr_t& bAdvReaderList, long iFlags, long iReplugTime)
{
    long result = 0;
    checkResult(inputComponent,
                inputComponent->DetectReplug(bProvider, bReader, bAdvReaderList, iFlags, iReplugTime, &result));
    return result;
}

_bstr_t ComponentCall_P11XMLIFXSign(IOrvTokenSign* inputComponent, const _bstr_t& strXML, const _bstr_t& strId,
                                    const _bstr_t& strSignedIds, long iFlags, long iHashFlag)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->P11XMLIFXSign(strXML, strId, strSignedIds, iFlags, iHashFlag, &result);
    return takeTextResult(inputComponent, status, result);
}

long ComponentCall_P11SetSlotByReaderName(IOrvTokenSign* inputComponent, const _bstr_t& bReader)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11SetSlotByReaderName(bReader, &result));
    return result;
}

_bstr_t ComponentCall_CryptEncode(IOrvTokenSign* inputComponent, const _bstr_t& bData, const VARIANT& strPemTitle)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->CryptEncode(bData, strPemTitle, &result);
    return takeTextResult(inputComponent, status, result);
}

_bstr_t ComponentCall_ReaderListDlg(IOrvTokenSign* inputComponent, const _bstr_t& bTopMostDevice)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->ReaderListDlg(bTopMostDevice, &result);
    return takeTextResult(inputComponent, status, result);
}

long ComponentCall_P11SelectCert(IOrvTokenSign* inputComponent, const _bstr_t& strLabel, const _bstr_t& strSubject,
                                 const _bstr_t& strIssuer, long iFlags, long iKeyUsage)
{
    long result = 0;
    checkResult(inputComponent,
                inputComponent->P11SelectCert(strLabel, strSubject, strIssuer, iFlags, iKeyUsage, &result));
    return result;
}

long ComponentCall_SetLanguage(IOrvTokenSign* inputComponent, const _bstr_t& strLanguage)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->SetLanguage(strLanguage, &result));
    return result;
}

_bstr_t ComponentCall_P11GetPubKeyMAC(IOrvTokenSign* inputComponent, const _bstr_t& strPubKeyLabel, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->P11GetPubKeyMAC(strPubKeyLabel, iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

long ComponentCall_P11AcceptCertWithMAC(IOrvTokenSign* inputComponent, const _bstr_t& bCert, const _bstr_t& bMAC,
                                        long iFlags)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11AcceptCertWithMAC(bCert, bMAC, iFlags, &result));
    return result;
}

long ComponentCall_P11GetKeyLength(IOrvTokenSign* inputComponent, long iFlags)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->P11GetKeyLength(iFlags, &result));
    return result;
}

long ComponentCall_Init(IOrvTokenSign* inputComponent, const _bstr_t& bInitCode, const _bstr_t& bInitPath)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Init(bInitCode, bInitPath, &result));
    return result;
}

void ComponentCall_ShowDebugMessage(IOrvTokenSign* inputComponent, long bShow)
{
    checkResult(inputComponent, inputComponent->ShowDebugMessage(bShow));
}

_bstr_t ComponentCall_P11FEDISign(IOrvTokenSign* inputComponent, const _bstr_t& strData, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->P11FEDISign(strData, iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

long ComponentCall_Card_Connect(IOrvTokenSign* inputComponent, const _bstr_t& reader)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Card_Connect(reader, &result));
    return result;
}

long ComponentCall_Card_VerifyANPin(IOrvTokenSign* inputComponent, const _bstr_t& strPin)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Card_VerifyANPin(strPin, &result));
    return result;
}

long ComponentCall_Card_GetStatus(IOrvTokenSign* inputComponent)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Card_GetStatus(&result));
    return result;
}

long ComponentCall_Card_ChangeANPin(IOrvTokenSign* inputComponent, const _bstr_t& strOldPIN, const _bstr_t& strNewPIN)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Card_ChangeANPin(strOldPIN, strNewPIN, &result));
    return result;
}

_bstr_t ComponentCall_Card_ReadSN(IOrvTokenSign* inputComponent)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->Card_ReadSN(&result);
    return takeTextResult(inputComponent, status, result);
}

_bstr_t ComponentCall_Card_ReadEF(IOrvTokenSign* inputComponent, const _bstr_t& strHexEFID,
                                  const _bstr_t& strHexRecNo, long iRecCount, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->Card_ReadEF(strHexEFID, strHexRecNo, iRecCount, iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

_bstr_t ComponentCall_Card_GenRandom(IOrvTokenSign* inputComponent)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->Card_GenRandom(&result);
    return takeTextResult(inputComponent, status, result);
}

long ComponentCall_Card_TermAuth(IOrvTokenSign* inputComponent, const _bstr_t& strAuthKey, const _bstr_t& strAuthRnd)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Card_TermAuth(strAuthKey, strAuthRnd, &result));
    return result;
}

long ComponentCall_Card_UnlockANPin(IOrvTokenSign* inputComponent)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Card_UnlockANPin(&result));
    return result;
}

long ComponentCall_Card_ResetANPin(IOrvTokenSign* inputComponent, const _bstr_t& strNewPIN)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Card_ResetANPin(strNewPIN, &result));
    return result;
}

long ComponentCall_Card_UnlockKey(IOrvTokenSign* inputComponent, const _bstr_t& strKeyName)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Card_UnlockKey(strKeyName, &result));
    return result;
}

long ComponentCall_Card_WriteEF(IOrvTokenSign* inputComponent, const _bstr_t& strEFID, const _bstr_t& strData)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Card_WriteEF(strEFID, strData, &result));
    return result;
}

long ComponentCall_Card_Disconnect(IOrvTokenSign* inputComponent)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->Card_Disconnect(&result));
    return result;
}

_bstr_t ComponentCall_GetPublicKeyMAC(IOrvTokenSign* inputComponent, long iFlags)
{
    BSTR result = nullptr;
    HRESULT status = inputComponent->GetPublicKeyMAC(iFlags, &result);
    return takeTextResult(inputComponent, status, result);
}

long ComponentCall_SetCertificateMAC(IOrvTokenSign* inputComponent, long iFlags, const _bstr_t& certmac)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->SetCertificateMAC(iFlags, certmac, &result));
    return result;
}

long ComponentCall_DetectToken(IOrvTokenSign* inputComponent, const _bstr_t& bToken)
{
    long result = 0;
    checkResult(inputComponent, inputComponent->DetectToken(bToken, &result));
    return result;
}
