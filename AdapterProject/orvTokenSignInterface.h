// The outside signing component OrvTokenSign as the adapter drives it: its
// class and interface identifiers and the layout of its interface.
//
// The layout is the contract: IUnknown's three methods, IDispatch's four (never
// called by the adapter), then the 54 component methods in table order, so the
// method of table index i is vtable slot i + 7. Text arguments are BSTRs that
// stay the caller's; results come through a long* or a BSTR* the callee fills
// (the caller frees a returned BSTR). Every method returns an HRESULT.
#pragma once
#include <windows.h>
#include <oaidl.h>

// {81EA0E0F-803E-4933-BF45-E42AB2D30B17}
inline constexpr CLSID CLSID_OrvTokenSign = {
    0x81ea0e0f, 0x803e, 0x4933, {0xbf, 0x45, 0xe4, 0x2a, 0xb2, 0xd3, 0x0b, 0x17}};
// {F234C989-476B-4CFC-A2BA-C726F460EC9E}
inline constexpr IID IID_IOrvTokenSign = {
    0xf234c989, 0x476b, 0x4cfc, {0xa2, 0xba, 0xc7, 0x26, 0xf4, 0x60, 0xec, 0x9e}};

#define ORV_TOKEN_SIGN_CLSID_TEXT L"{81EA0E0F-803E-4933-BF45-E42AB2D30B17}"

struct IOrvTokenSign : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE P11Init(BSTR strLoadLibName, long* result) = 0;                       // 7
    virtual HRESULT STDMETHODCALLTYPE SetCodePage(long codepage) = 0;                                       // 8
    virtual HRESULT STDMETHODCALLTYPE P11SessionOpen(long* result) = 0;                                     // 9
    virtual HRESULT STDMETHODCALLTYPE P11Login(BSTR UserPIN, long* result) = 0;                             // 10
    virtual HRESULT STDMETHODCALLTYPE P11Logout(long* result) = 0;                                          // 11
    virtual HRESULT STDMETHODCALLTYPE P11SessionClose(long* result) = 0;                                    // 12
    virtual HRESULT STDMETHODCALLTYPE P11Final(long* result) = 0;                                           // 13
    virtual HRESULT STDMETHODCALLTYPE P11ChangePin(BSTR strOldPIN, BSTR strNewPIN, long* result) = 0;       // 14
    virtual HRESULT STDMETHODCALLTYPE GetErrorCode(long* result) = 0;                                       // 15
    virtual HRESULT STDMETHODCALLTYPE P11GenerateCertRequest(BSTR strPriKeyLabel, BSTR strPriKeyID,
                                                             BSTR strPubKeyLabel, BSTR strPubKeyID,
                                                             long KeyLength, BSTR strSubject, long iFlags,
                                                             long iHashFlag, BSTR* result) = 0;     // 16
    virtual HRESULT STDMETHODCALLTYPE P11GetObjectList(long iFlags, long* result) = 0;                      // 17
    virtual HRESULT STDMETHODCALLTYPE P11GetObjectListLabel(long Count, BSTR* result) = 0;                  // 18
    virtual HRESULT STDMETHODCALLTYPE P11ReleaseObjectList(long ulObjectCount) = 0;                         // 19
    virtual HRESULT STDMETHODCALLTYPE P11ReadCertificate(BSTR strLabel, long iFlags, BSTR* result) = 0;     // 20
    virtual HRESULT STDMETHODCALLTYPE P11SetCurrentSlot(long SlotNumber, long* result) = 0;                 // 21
    virtual HRESULT STDMETHODCALLTYPE P11GetSerialNumber(BSTR* result) = 0;                                 // 22
    virtual HRESULT STDMETHODCALLTYPE P11WriteData(BSTR strData, BSTR strLabel, long iPrivate, long iFlags,
                                                   long* result) = 0;                                // 23
    virtual HRESULT STDMETHODCALLTYPE P11ReadData(BSTR strLabel, long iPrivate, long iFlags, BSTR* result) = 0;  // 24
    virtual HRESULT STDMETHODCALLTYPE CryptCertGetSubject(BSTR strCert, long iFlags, BSTR* result) = 0;     // 25
    virtual HRESULT STDMETHODCALLTYPE GetVersion(long flag, BSTR* result) = 0;                              // 26
    virtual HRESULT STDMETHODCALLTYPE CryptCertGetIssuer(BSTR strCert, long iFlags, BSTR* result) = 0;      // 27
    virtual HRESULT STDMETHODCALLTYPE CryptCertGetNotBefore(BSTR strCert, long iFlags, BSTR* result) = 0;   // 28
    virtual HRESULT STDMETHODCALLTYPE CryptCertGetNotAfter(BSTR strCert, long iFlags, BSTR* result) = 0;    // 29
    virtual HRESULT STDMETHODCALLTYPE CryptCertGetSerialNumber(BSTR strCert, long iFlags, BSTR* result) = 0;  // 30
    virtual HRESULT STDMETHODCALLTYPE P11Sign(long hStore, BSTR strData, BSTR signcodepage, long iFlags,
                                              long iHashFlag, BSTR* result) = 0;                     // 31
    virtual HRESULT STDMETHODCALLTYPE DetectReplug(BSTR bProvider, BSTR bReader, BSTR bAdvReaderList,
                                                   long iFlags, long iReplugTime, long* result) = 0;  // 32
    virtual HRESULT STDMETHODCALLTYPE P11XMLIFXSign(BSTR strXML, BSTR strId, BSTR strSignedIds, long iFlags,
                                                    long iHashFlag, BSTR* result) = 0;               // 33
    virtual HRESULT STDMETHODCALLTYPE P11SetSlotByReaderName(BSTR bReader, long* result) = 0;               // 34
    virtual HRESULT STDMETHODCALLTYPE CryptEncode(BSTR bData, VARIANT strPemTitle, BSTR* result) = 0;       // 35
    virtual HRESULT STDMETHODCALLTYPE ReaderListDlg(BSTR bTopMostDevice, BSTR* result) = 0;                 // 36
    virtual HRESULT STDMETHODCALLTYPE P11SelectCert(BSTR strLabel, BSTR strSubject, BSTR strIssuer,
                                                    long iFlags, long iKeyUsage, long* result) = 0;  // 37
    virtual HRESULT STDMETHODCALLTYPE SetLanguage(BSTR strLanguage, long* result) = 0;                      // 38
    virtual HRESULT STDMETHODCALLTYPE P11GetPubKeyMAC(BSTR strPubKeyLabel, long iFlags, BSTR* result) = 0;  // 39
    virtual HRESULT STDMETHODCALLTYPE P11AcceptCertWithMAC(BSTR bCert, BSTR bMAC, long iFlags,
                                                           long* result) = 0;                        // 40
    virtual HRESULT STDMETHODCALLTYPE P11GetKeyLength(long iFlags, long* result) = 0;                       // 41
    virtual HRESULT STDMETHODCALLTYPE Init(BSTR bInitCode, BSTR bInitPath, long* result) = 0;               // 42
    virtual HRESULT STDMETHODCALLTYPE ShowDebugMessage(long bShow) = 0;                                     // 43
    virtual HRESULT STDMETHODCALLTYPE P11FEDISign(BSTR strData, long iFlags, BSTR* result) = 0;             // 44
    virtual HRESULT STDMETHODCALLTYPE Card_Connect(BSTR reader, long* result) = 0;                          // 45
    virtual HRESULT STDMETHODCALLTYPE Card_VerifyANPin(BSTR strPin, long* result) = 0;                      // 46
    virtual HRESULT STDMETHODCALLTYPE Card_GetStatus(long* result) = 0;                                     // 47
    virtual HRESULT STDMETHODCALLTYPE Card_ChangeANPin(BSTR strOldPIN, BSTR strNewPIN, long* result) = 0;   // 48
    virtual HRESULT STDMETHODCALLTYPE Card_ReadSN(BSTR* result) = 0;                                        // 49
    virtual HRESULT STDMETHODCALLTYPE Card_ReadEF(BSTR strHexEFID, BSTR strHexRecNo, long iRecCount,
                                                  long iFlags, BSTR* result) = 0;                    // 50
    virtual HRESULT STDMETHODCALLTYPE Card_GenRandom(BSTR* result) = 0;                                     // 51
    virtual HRESULT STDMETHODCALLTYPE Card_TermAuth(BSTR strAuthKey, BSTR strAuthRnd, long* result) = 0;    // 52
    virtual HRESULT STDMETHODCALLTYPE Card_UnlockANPin(long* result) = 0;                                   // 53
    virtual HRESULT STDMETHODCALLTYPE Card_ResetANPin(BSTR strNewPIN, long* result) = 0;                    // 54
    virtual HRESULT STDMETHODCALLTYPE Card_UnlockKey(BSTR strKeyName, long* result) = 0;                    // 55
    virtual HRESULT STDMETHODCALLTYPE Card_WriteEF(BSTR strEFID, BSTR strData, long* result) = 0;           // 56
    virtual HRESULT STDMETHODCALLTYPE Card_Disconnect(long* result) = 0;                                    // 57
    virtual HRESULT STDMETHODCALLTYPE GetPublicKeyMAC(long iFlags, BSTR* result) = 0;                       // 58
    virtual HRESULT STDMETHODCALLTYPE SetCertificateMAC(long iFlags, BSTR certmac, long* result) = 0;       // 59
    virtual HRESULT STDMETHODCALLTYPE DetectToken(BSTR bToken, long* result) = 0;                           // 60
};
