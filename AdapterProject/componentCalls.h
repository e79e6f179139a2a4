// The typed calls of the component's 54 methods. Each passes the table
// function's own BSTRs (no copies) and numbers, starts its result at 0 or
// null, and raises _com_error for a negative HRESULT; a text result is taken
// over by the returned holder.
#pragma once
#include <comdef.h>

#include "AdapterProject/orvTokenSignInterface.h"

long ComponentCall_P11Init(IOrvTokenSign* inputComponent, const _bstr_t& strLoadLibName);
void ComponentCall_SetCodePage(IOrvTokenSign* inputComponent, long codepage);
long ComponentCall_P11SessionOpen(IOrvTokenSign* inputComponent);
long ComponentCall_P11Login(IOrvTokenSign* inputComponent, const _bstr_t& UserPIN);
long ComponentCall_P11Logout(IOrvTokenSign* inputComponent);
long ComponentCall_P11SessionClose(IOrvTokenSign* inputComponent);
long ComponentCall_P11Final(IOrvTokenSign* inputComponent);
long ComponentCall_P11ChangePin(IOrvTokenSign* inputComponent, const _bstr_t& strOldPIN, const _bstr_t& strNewPIN);
long ComponentCall_GetErrorCode(IOrvTokenSign* inputComponent);
_bstr_t ComponentCall_P11GenerateCertRequest(IOrvTokenSign* inputComponent, const _bstr_t& strPriKeyLabel,
                                             const _bstr_t& strPriKeyID, const _bstr_t& strPubKeyLabel,
                                             const _bstr_t& strPubKeyID, long KeyLength, const _bstr_t& strSubject,
                                             long iFlags, long iHashFlag);
long ComponentCall_P11GetObjectList(IOrvTokenSign* inputComponent, long iFlags);
_bstr_t ComponentCall_P11GetObjectListLabel(IOrvTokenSign* inputComponent, long Count);
void ComponentCall_P11ReleaseObjectList(IOrvTokenSign* inputComponent, long ulObjectCount);
_bstr_t ComponentCall_P11ReadCertificate(IOrvTokenSign* inputComponent, const _bstr_t& strLabel, long iFlags);
long ComponentCall_P11SetCurrentSlot(IOrvTokenSign* inputComponent, long SlotNumber);
_bstr_t ComponentCall_P11GetSerialNumber(IOrvTokenSign* inputComponent);
long ComponentCall_P11WriteData(IOrvTokenSign* inputComponent, const _bstr_t& strData, const _bstr_t& strLabel,
                                long iPrivate, long iFlags);
_bstr_t ComponentCall_P11ReadData(IOrvTokenSign* inputComponent, const _bstr_t& strLabel, long iPrivate, long iFlags);
_bstr_t ComponentCall_CryptCertGetSubject(IOrvTokenSign* inputComponent, const _bstr_t& strCert, long iFlags);
_bstr_t ComponentCall_GetVersion(IOrvTokenSign* inputComponent, long flag);
_bstr_t ComponentCall_CryptCertGetIssuer(IOrvTokenSign* inputComponent, const _bstr_t& strCert, long iFlags);
_bstr_t ComponentCall_CryptCertGetNotBefore(IOrvTokenSign* inputComponent, const _bstr_t& strCert, long iFlags);
_bstr_t ComponentCall_CryptCertGetNotAfter(IOrvTokenSign* inputComponent, const _bstr_t& strCert, long iFlags);
_bstr_t ComponentCall_CryptCertGetSerialNumber(IOrvTokenSign* inputComponent, const _bstr_t& strCert, long iFlags);
_bstr_t ComponentCall_P11Sign(IOrvTokenSign* inputComponent, long hStore, const _bstr_t& strData,
                              const _bstr_t& signcodepage, long iFlags, long iHashFlag);
long ComponentCall_DetectReplug(IOrvTokenSign* inputComponent, const _bstr_t& bProvider, const _bstr_t& bReader,
                                const _bstr_t& bAdvReaderList, long iFlags, long iReplugTime);
_bstr_t ComponentCall_P11XMLIFXSign(IOrvTokenSign* inputComponent, const _bstr_t& strXML, const _bstr_t& strId,
                                    const _bstr_t& strSignedIds, long iFlags, long iHashFlag);
long ComponentCall_P11SetSlotByReaderName(IOrvTokenSign* inputComponent, const _bstr_t& bReader);
_bstr_t ComponentCall_CryptEncode(IOrvTokenSign* inputComponent, const _bstr_t& bData, const VARIANT& strPemTitle);
_bstr_t ComponentCall_ReaderListDlg(IOrvTokenSign* inputComponent, const _bstr_t& bTopMostDevice);
long ComponentCall_P11SelectCert(IOrvTokenSign* inputComponent, const _bstr_t& strLabel, const _bstr_t& strSubject,
                                 const _bstr_t& strIssuer, long iFlags, long iKeyUsage);
long ComponentCall_SetLanguage(IOrvTokenSign* inputComponent, const _bstr_t& strLanguage);
_bstr_t ComponentCall_P11GetPubKeyMAC(IOrvTokenSign* inputComponent, const _bstr_t& strPubKeyLabel, long iFlags);
long ComponentCall_P11AcceptCertWithMAC(IOrvTokenSign* inputComponent, const _bstr_t& bCert, const _bstr_t& bMAC,
                                        long iFlags);
long ComponentCall_P11GetKeyLength(IOrvTokenSign* inputComponent, long iFlags);
long ComponentCall_Init(IOrvTokenSign* inputComponent, const _bstr_t& bInitCode, const _bstr_t& bInitPath);
void ComponentCall_ShowDebugMessage(IOrvTokenSign* inputComponent, long bShow);
_bstr_t ComponentCall_P11FEDISign(IOrvTokenSign* inputComponent, const _bstr_t& strData, long iFlags);
long ComponentCall_Card_Connect(IOrvTokenSign* inputComponent, const _bstr_t& reader);
long ComponentCall_Card_VerifyANPin(IOrvTokenSign* inputComponent, const _bstr_t& strPin);
long ComponentCall_Card_GetStatus(IOrvTokenSign* inputComponent);
long ComponentCall_Card_ChangeANPin(IOrvTokenSign* inputComponent, const _bstr_t& strOldPIN,
                                    const _bstr_t& strNewPIN);
_bstr_t ComponentCall_Card_ReadSN(IOrvTokenSign* inputComponent);
_bstr_t ComponentCall_Card_ReadEF(IOrvTokenSign* inputComponent, const _bstr_t& strHexEFID,
                                  const _bstr_t& strHexRecNo, long iRecCount, long iFlags);
_bstr_t ComponentCall_Card_GenRandom(IOrvTokenSign* inputComponent);
long ComponentCall_Card_TermAuth(IOrvTokenSign* inputComponent, const _bstr_t& strAuthKey, const _bstr_t& strAuthRnd);
long ComponentCall_Card_UnlockANPin(IOrvTokenSign* inputComponent);
long ComponentCall_Card_ResetANPin(IOrvTokenSign* inputComponent, const _bstr_t& strNewPIN);
long ComponentCall_Card_UnlockKey(IOrvTokenSign* inputComponent, const _bstr_t& strKeyName);
long ComponentCall_Card_WriteEF(IOrvTokenSign* inputComponent, const _bstr_t& strEFID, const _bstr_t& strData);
long ComponentCall_Card_Disconnect(IOrvTokenSign* inputComponent);
_bstr_t ComponentCall_GetPublicKeyMAC(IOrvTokenSign* inputComponent, long iFlags);
long ComponentCall_SetCertificateMAC(IOrvTokenSign* inputComponent, long iFlags, const _bstr_t& certmac);
long ComponentCall_DetectToken(IOrvTokenSign* inputComponent, const _bstr_t& bToken);
