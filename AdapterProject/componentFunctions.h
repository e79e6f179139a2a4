// The 54 component functions, in registration (index) order. Each one forwards
// one page call to one component method through the common course of
// runComponentFunction; it is registered under the method's name.
#pragma once

struct QuillmarkJsonMap;

void ComponentAPI_P11Init(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_SetCodePage(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11SessionOpen(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11Login(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11Logout(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11SessionClose(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11Final(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11ChangePin(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_GetErrorCode(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11GenerateCertRequest(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11GetObjectList(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11GetObjectListLabel(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11ReleaseObjectList(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11ReadCertificate(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11SetCurrentSlot(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11GetSerialNumber(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11WriteData(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11ReadData(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_CryptCertGetSubject(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_GetVersion(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_CryptCertGetIssuer(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_CryptCertGetNotBefore(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_CryptCertGetNotAfter(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_CryptCertGetSerialNumber(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11Sign(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_DetectReplug(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11XMLIFXSign(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11SetSlotByReaderName(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_CryptEncode(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_ReaderListDlg(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11SelectCert(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_SetLanguage(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11GetPubKeyMAC(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11AcceptCertWithMAC(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11GetKeyLength(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Init(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_ShowDebugMessage(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_P11FEDISign(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_Connect(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_VerifyANPin(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_GetStatus(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_ChangeANPin(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_ReadSN(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_ReadEF(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_GenRandom(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_TermAuth(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_UnlockANPin(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_ResetANPin(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_UnlockKey(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_WriteEF(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_Card_Disconnect(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_GetPublicKeyMAC(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_SetCertificateMAC(QuillmarkJsonMap* inputQuillmarkJson);
void ComponentAPI_DetectToken(QuillmarkJsonMap* inputQuillmarkJson);

// Registers the 54 functions in index order with InsertQuillmarkAdapterMap.
void registerComponentFunctions();
