// The 54 component functions: each names its parameters in table order, its
// result kind and its typed call; runComponentFunction does the rest.
#include "AdapterProject/componentFunctions.h"

#include "AdapterProject/componentCalls.h"
#include "AdapterProject/componentRunner.h"
#include "QuillmarkUtil/adapter/adapterMap.h"

void ComponentAPI_P11Init(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strLoadLibName", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_P11Init", "P11Init", parameters, 1, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11Init(c, a.texts[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_SetCodePage(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"codepage", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_SetCodePage", "SetCodePage", parameters, 1, componentNoResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            ComponentCall_SetCodePage(c, a.numbers[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11SessionOpen(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_P11SessionOpen", "P11SessionOpen", nullptr, 0, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11SessionOpen(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11Login(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"UserPIN", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_P11Login", "P11Login", parameters, 1, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11Login(c, a.texts[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11Logout(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_P11Logout", "P11Logout", nullptr, 0, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11Logout(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11SessionClose(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_P11SessionClose", "P11SessionClose", nullptr, 0, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11SessionClose(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11Final(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_P11Final", "P11Final", nullptr, 0, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11Final(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11ChangePin(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strOldPIN", componentText}, {"strNewPIN", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_P11ChangePin", "P11ChangePin", parameters, 2, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11ChangePin(c, a.texts[0], a.texts[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_GetErrorCode(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_GetErrorCode", "GetErrorCode", nullptr, 0, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_GetErrorCode(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11GenerateCertRequest(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"strPriKeyLabel", componentText}, {"strPriKeyID", componentText}, {"strPubKeyLabel", componentText},
        {"strPubKeyID", componentText}, {"KeyLength", componentNumber}, {"strSubject", componentText},
        {"iFlags", componentNumber}, {"iHashFlag", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11GenerateCertRequest", "P11GenerateCertRequest", parameters, 8, componentTextResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_P11GenerateCertRequest(c, a.texts[0], a.texts[1], a.texts[2], a.texts[3],
                                                          a.numbers[4], a.texts[5], a.numbers[6], a.numbers[7]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11GetObjectList(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11GetObjectList", "P11GetObjectList", parameters, 1, componentNumberResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11GetObjectList(c, a.numbers[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11GetObjectListLabel(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"Count", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11GetObjectListLabel", "P11GetObjectListLabel", parameters, 1, componentTextResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_P11GetObjectListLabel(c, a.numbers[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11ReleaseObjectList(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"ulObjectCount", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11ReleaseObjectList", "P11ReleaseObjectList", parameters, 1, componentNoResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            ComponentCall_P11ReleaseObjectList(c, a.numbers[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11ReadCertificate(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strLabel", componentText}, {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11ReadCertificate", "P11ReadCertificate", parameters, 2, componentTextResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_P11ReadCertificate(c, a.texts[0], a.numbers[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11SetCurrentSlot(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"SlotNumber", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11SetCurrentSlot", "P11SetCurrentSlot", parameters, 1, componentNumberResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11SetCurrentSlot(c, a.numbers[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11GetSerialNumber(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_P11GetSerialNumber", "P11GetSerialNumber", nullptr, 0, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_P11GetSerialNumber(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11WriteData(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"strData", componentText}, {"strLabel", componentText}, {"iPrivate", componentNumber},
        {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11WriteData", "P11WriteData", parameters, 4, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11WriteData(c, a.texts[0], a.texts[1], a.numbers[2], a.numbers[3]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11ReadData(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"strLabel", componentText}, {"iPrivate", componentNumber}, {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11ReadData", "P11ReadData", parameters, 3, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_P11ReadData(c, a.texts[0], a.numbers[1], a.numbers[2]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_CryptCertGetSubject(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strCert", componentText}, {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_CryptCertGetSubject", "CryptCertGetSubject", parameters, 2, componentTextResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_CryptCertGetSubject(c, a.texts[0], a.numbers[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_GetVersion(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"flag", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_GetVersion", "GetVersion", parameters, 1, componentTextResult, versionRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_GetVersion(c, a.numbers[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_CryptCertGetIssuer(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strCert", componentText}, {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_CryptCertGetIssuer", "CryptCertGetIssuer", parameters, 2, componentTextResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_CryptCertGetIssuer(c, a.texts[0], a.numbers[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_CryptCertGetNotBefore(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strCert", componentText}, {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_CryptCertGetNotBefore", "CryptCertGetNotBefore", parameters, 2, componentTextResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_CryptCertGetNotBefore(c, a.texts[0], a.numbers[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_CryptCertGetNotAfter(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strCert", componentText}, {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_CryptCertGetNotAfter", "CryptCertGetNotAfter", parameters, 2, componentTextResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_CryptCertGetNotAfter(c, a.texts[0], a.numbers[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_CryptCertGetSerialNumber(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strCert", componentText}, {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_CryptCertGetSerialNumber", "CryptCertGetSerialNumber", parameters, 2, componentTextResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_CryptCertGetSerialNumber(c, a.texts[0], a.numbers[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11Sign(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"hStore", componentNumber}, {"strData", componentText}, {"signcodepage", componentText},
        {"iFlags", componentNumber}, {"iHashFlag", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11Sign", "P11Sign", parameters, 5, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_P11Sign(c, a.numbers[0], a.texts[1], a.texts[2], a.numbers[3], a.numbers[4]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_DetectReplug(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"bProvider", componentText}, {"bReader", componentText}, {"bAdvReaderList", componentText},
        {"iFlags", componentNumber}, {"iReplugTime", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_DetectReplug", "DetectReplug", parameters, 5, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_DetectReplug(c, a.texts[0], a.texts[1], a.texts[2], a.numbers[3],
                                                  a.numbers[4]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11XMLIFXSign(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"strXML", componentText}, {"strId", componentText}, {"strSignedIds", componentText},
        {"iFlags", componentNumber}, {"iHashFlag", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11XMLIFXSign", "P11XMLIFXSign", parameters, 5, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_P11XMLIFXSign(c, a.texts[0], a.texts[1], a.texts[2], a.numbers[3],
                                                 a.numbers[4]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11SetSlotByReaderName(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"bReader", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_P11SetSlotByReaderName", "P11SetSlotByReaderName", parameters, 1, componentNumberResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11SetSlotByReaderName(c, a.texts[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_CryptEncode(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"bData", componentText}, {"strPemTitle", componentVariant}};
    static const ComponentFunction function = {
        "ComponentAPI_CryptEncode", "CryptEncode", parameters, 2, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            // The title travels as a VT_BSTR VARIANT in the ANSI code page,
            // cleared as soon as the method returned.
            VARIANT title;
            VariantInit(&title);
            title.vt = VT_BSTR;
            title.bstrVal = ansiTextToBstr(a.variantText);
            try {
                o.text = ComponentCall_CryptEncode(c, a.texts[0], title);
            } catch (...) {
                VariantClear(&title);
                throw;
            }
            VariantClear(&title);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_ReaderListDlg(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"bTopMostDevice", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_ReaderListDlg", "ReaderListDlg", parameters, 1, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_ReaderListDlg(c, a.texts[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11SelectCert(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"strLabel", componentText}, {"strSubject", componentText}, {"strIssuer", componentText},
        {"iFlags", componentNumber}, {"iKeyUsage", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11SelectCert", "P11SelectCert", parameters, 5, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11SelectCert(c, a.texts[0], a.texts[1], a.texts[2], a.numbers[3],
                                                   a.numbers[4]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_SetLanguage(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strLanguage", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_SetLanguage", "SetLanguage", parameters, 1, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_SetLanguage(c, a.texts[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11GetPubKeyMAC(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"strPubKeyLabel", componentText}, {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11GetPubKeyMAC", "P11GetPubKeyMAC", parameters, 2, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_P11GetPubKeyMAC(c, a.texts[0], a.numbers[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11AcceptCertWithMAC(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"bCert", componentText}, {"bMAC", componentText}, {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11AcceptCertWithMAC", "P11AcceptCertWithMAC", parameters, 3, componentNumberResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11AcceptCertWithMAC(c, a.texts[0], a.texts[1], a.numbers[2]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11GetKeyLength(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11GetKeyLength", "P11GetKeyLength", parameters, 1, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_P11GetKeyLength(c, a.numbers[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Init(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"bInitCode", componentText}, {"bInitPath", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_Init", "Init", parameters, 2, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Init(c, a.texts[0], a.texts[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_ShowDebugMessage(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"bShow", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_ShowDebugMessage", "ShowDebugMessage", parameters, 1, componentNoResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            ComponentCall_ShowDebugMessage(c, a.numbers[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_P11FEDISign(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strData", componentText}, {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_P11FEDISign", "P11FEDISign", parameters, 2, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_P11FEDISign(c, a.texts[0], a.numbers[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_Connect(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"reader", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_Card_Connect", "Card_Connect", parameters, 1, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Card_Connect(c, a.texts[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_VerifyANPin(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strPin", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_Card_VerifyANPin", "Card_VerifyANPin", parameters, 1, componentNumberResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Card_VerifyANPin(c, a.texts[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_GetStatus(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_Card_GetStatus", "Card_GetStatus", nullptr, 0, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Card_GetStatus(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_ChangeANPin(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strOldPIN", componentText}, {"strNewPIN", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_Card_ChangeANPin", "Card_ChangeANPin", parameters, 2, componentNumberResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Card_ChangeANPin(c, a.texts[0], a.texts[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_ReadSN(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_Card_ReadSN", "Card_ReadSN", nullptr, 0, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_Card_ReadSN(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_ReadEF(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"strHexEFID", componentText}, {"strHexRecNo", componentText}, {"iRecCount", componentNumber},
        {"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_Card_ReadEF", "Card_ReadEF", parameters, 4, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_Card_ReadEF(c, a.texts[0], a.texts[1], a.numbers[2], a.numbers[3]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_GenRandom(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_Card_GenRandom", "Card_GenRandom", nullptr, 0, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_Card_GenRandom(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_TermAuth(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {
        {"strAuthKey", componentText}, {"strAuthRnd", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_Card_TermAuth", "Card_TermAuth", parameters, 2, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Card_TermAuth(c, a.texts[0], a.texts[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_UnlockANPin(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_Card_UnlockANPin", "Card_UnlockANPin", nullptr, 0, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Card_UnlockANPin(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_ResetANPin(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strNewPIN", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_Card_ResetANPin", "Card_ResetANPin", parameters, 1, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Card_ResetANPin(c, a.texts[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_UnlockKey(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strKeyName", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_Card_UnlockKey", "Card_UnlockKey", parameters, 1, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Card_UnlockKey(c, a.texts[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_WriteEF(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"strEFID", componentText}, {"strData", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_Card_WriteEF", "Card_WriteEF", parameters, 2, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Card_WriteEF(c, a.texts[0], a.texts[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_Card_Disconnect(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentFunction function = {
        "ComponentAPI_Card_Disconnect", "Card_Disconnect", nullptr, 0, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_Card_Disconnect(c);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_GetPublicKeyMAC(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"iFlags", componentNumber}};
    static const ComponentFunction function = {
        "ComponentAPI_GetPublicKeyMAC", "GetPublicKeyMAC", parameters, 1, componentTextResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.text = ComponentCall_GetPublicKeyMAC(c, a.numbers[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_SetCertificateMAC(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"iFlags", componentNumber}, {"certmac", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_SetCertificateMAC", "SetCertificateMAC", parameters, 2, componentNumberResult,
        standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_SetCertificateMAC(c, a.numbers[0], a.texts[1]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void ComponentAPI_DetectToken(QuillmarkJsonMap* inputQuillmarkJson)
{
    static const ComponentParameter parameters[] = {{"bToken", componentText}};
    static const ComponentFunction function = {
        "ComponentAPI_DetectToken", "DetectToken", parameters, 1, componentNumberResult, standardRules,
        [](IOrvTokenSign* c, ComponentArguments& a, ComponentOutcome& o) {
            o.number = ComponentCall_DetectToken(c, a.texts[0]);
        }};
    runComponentFunction(inputQuillmarkJson, function);
}

void registerComponentFunctions()
{
    InsertQuillmarkAdapterMap(ComponentAPI_P11Init, "P11Init");
    InsertQuillmarkAdapterMap(ComponentAPI_SetCodePage, "SetCodePage");
    InsertQuillmarkAdapterMap(ComponentAPI_P11SessionOpen, "P11SessionOpen");
    InsertQuillmarkAdapterMap(ComponentAPI_P11Login, "P11Login");
    InsertQuillmarkAdapterMap(ComponentAPI_P11Logout, "P11Logout");
    InsertQuillmarkAdapterMap(ComponentAPI_P11SessionClose, "P11SessionClose");
    InsertQuillmarkAdapterMap(ComponentAPI_P11Final, "P11Final");
    InsertQuillmarkAdapterMap(ComponentAPI_P11ChangePin, "P11ChangePin");
    InsertQuillmarkAdapterMap(ComponentAPI_GetErrorCode, "GetErrorCode");
    InsertQuillmarkAdapterMap(ComponentAPI_P11GenerateCertRequest, "P11GenerateCertRequest");
    InsertQuillmarkAdapterMap(ComponentAPI_P11GetObjectList, "P11GetObjectList");
    InsertQuillmarkAdapterMap(ComponentAPI_P11GetObjectListLabel, "P11GetObjectListLabel");
    InsertQuillmarkAdapterMap(ComponentAPI_P11ReleaseObjectList, "P11ReleaseObjectList");
    InsertQuillmarkAdapterMap(ComponentAPI_P11ReadCertificate, "P11ReadCertificate");
    InsertQuillmarkAdapterMap(ComponentAPI_P11SetCurrentSlot, "P11SetCurrentSlot");
    InsertQuillmarkAdapterMap(ComponentAPI_P11GetSerialNumber, "P11GetSerialNumber");
    InsertQuillmarkAdapterMap(ComponentAPI_P11WriteData, "P11WriteData");
    InsertQuillmarkAdapterMap(ComponentAPI_P11ReadData, "P11ReadData");
    InsertQuillmarkAdapterMap(ComponentAPI_CryptCertGetSubject, "CryptCertGetSubject");
    InsertQuillmarkAdapterMap(ComponentAPI_GetVersion, "GetVersion");
    InsertQuillmarkAdapterMap(ComponentAPI_CryptCertGetIssuer, "CryptCertGetIssuer");
    InsertQuillmarkAdapterMap(ComponentAPI_CryptCertGetNotBefore, "CryptCertGetNotBefore");
    InsertQuillmarkAdapterMap(ComponentAPI_CryptCertGetNotAfter, "CryptCertGetNotAfter");
    InsertQuillmarkAdapterMap(ComponentAPI_CryptCertGetSerialNumber, "CryptCertGetSerialNumber");
    InsertQuillmarkAdapterMap(ComponentAPI_P11Sign, "P11Sign");
    InsertQuillmarkAdapterMap(ComponentAPI_DetectReplug, "DetectReplug");
    InsertQuillmarkAdapterMap(ComponentAPI_P11XMLIFXSign, "P11XMLIFXSign");
    InsertQuillmarkAdapterMap(ComponentAPI_P11SetSlotByReaderName, "P11SetSlotByReaderName");
    InsertQuillmarkAdapterMap(ComponentAPI_CryptEncode, "CryptEncode");
    InsertQuillmarkAdapterMap(ComponentAPI_ReaderListDlg, "ReaderListDlg");
    InsertQuillmarkAdapterMap(ComponentAPI_P11SelectCert, "P11SelectCert");
    InsertQuillmarkAdapterMap(ComponentAPI_SetLanguage, "SetLanguage");
    InsertQuillmarkAdapterMap(ComponentAPI_P11GetPubKeyMAC, "P11GetPubKeyMAC");
    InsertQuillmarkAdapterMap(ComponentAPI_P11AcceptCertWithMAC, "P11AcceptCertWithMAC");
    InsertQuillmarkAdapterMap(ComponentAPI_P11GetKeyLength, "P11GetKeyLength");
    InsertQuillmarkAdapterMap(ComponentAPI_Init, "Init");
    InsertQuillmarkAdapterMap(ComponentAPI_ShowDebugMessage, "ShowDebugMessage");
    InsertQuillmarkAdapterMap(ComponentAPI_P11FEDISign, "P11FEDISign");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_Connect, "Card_Connect");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_VerifyANPin, "Card_VerifyANPin");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_GetStatus, "Card_GetStatus");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_ChangeANPin, "Card_ChangeANPin");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_ReadSN, "Card_ReadSN");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_ReadEF, "Card_ReadEF");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_GenRandom, "Card_GenRandom");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_TermAuth, "Card_TermAuth");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_UnlockANPin, "Card_UnlockANPin");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_ResetANPin, "Card_ResetANPin");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_UnlockKey, "Card_UnlockKey");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_WriteEF, "Card_WriteEF");
    InsertQuillmarkAdapterMap(ComponentAPI_Card_Disconnect, "Card_Disconnect");
    InsertQuillmarkAdapterMap(ComponentAPI_GetPublicKeyMAC, "GetPublicKeyMAC");
    InsertQuillmarkAdapterMap(ComponentAPI_SetCertificateMAC, "SetCertificateMAC");
    InsertQuillmarkAdapterMap(ComponentAPI_DetectToken, "DetectToken");
}
