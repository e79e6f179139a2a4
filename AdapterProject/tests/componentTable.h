// The component functions as a page sees them: index, name, parameter keys
// and kinds in call order, interface method number and result kind. The
// expectations of the table-driven tests.
#pragma once
#include <string>
#include <vector>

enum ExpectedAnswer { numberAnswer, textAnswer, noAnswer };

struct ExpectedParameter {
    const char* key;
    char kind;  // 't' text, 'n' number, 'v' variant
};

struct ExpectedFunction {
    int index;
    const char* name;
    std::vector<ExpectedParameter> parameters;
    int method;
    ExpectedAnswer answer;
};

inline const std::vector<ExpectedFunction>& expectedFunctions()
{
    static const std::vector<ExpectedFunction> functions = {
        {0, "P11Init", {{"strLoadLibName", 't'}}, 7, numberAnswer},
        {1, "SetCodePage", {{"codepage", 'n'}}, 8, noAnswer},
        {2, "P11SessionOpen", {}, 9, numberAnswer},
        {3, "P11Login", {{"UserPIN", 't'}}, 10, numberAnswer},
        {4, "P11Logout", {}, 11, numberAnswer},
        {5, "P11SessionClose", {}, 12, numberAnswer},
        {6, "P11Final", {}, 13, numberAnswer},
        {7, "P11ChangePin", {{"strOldPIN", 't'}, {"strNewPIN", 't'}}, 14, numberAnswer},
        {8, "GetErrorCode", {}, 15, numberAnswer},
        {9,
         "P11GenerateCertRequest",
         {{"strPriKeyLabel", 't'},
          {"strPriKeyID", 't'},
          {"strPubKeyLabel", 't'},
          {"strPubKeyID", 't'},
          {"KeyLength", 'n'},
          {"strSubject", 't'},
          {"iFlags", 'n'},
          {"iHashFlag", 'n'}},
         16,
         textAnswer},
        {10, "P11GetObjectList", {{"iFlags", 'n'}}, 17, numberAnswer},
        {11, "P11GetObjectListLabel", {{"Count", 'n'}}, 18, textAnswer},
        {12, "P11ReleaseObjectList", {{"ulObjectCount", 'n'}}, 19, noAnswer},
        {13, "P11ReadCertificate", {{"strLabel", 't'}, {"iFlags", 'n'}}, 20, textAnswer},
        {14, "P11SetCurrentSlot", {{"SlotNumber", 'n'}}, 21, numberAnswer},
        {15, "P11GetSerialNumber", {}, 22, textAnswer},
        {16,
         "P11WriteData",
         {{"strData", 't'}, {"strLabel", 't'}, {"iPrivate", 'n'}, {"iFlags", 'n'}},
         23,
         numberAnswer},
        {17, "P11ReadData", {{"strLabel", 't'}, {"iPrivate", 'n'}, {"iFlags", 'n'}}, 24, textAnswer},
        {18, "CryptCertGetSubject", {{"strCert", 't'}, {"iFlags", 'n'}}, 25, textAnswer},
        {19, "GetVersion", {{"flag", 'n'}}, 26, textAnswer},
        {20, "CryptCertGetIssuer", {{"strCert", 't'}, {"iFlags", 'n'}}, 27, textAnswer},
        {21, "CryptCertGetNotBefore", {{"strCert", 't'}, {"iFlags", 'n'}}, 28, textAnswer},
        {22, "CryptCertGetNotAfter", {{"strCert", 't'}, {"iFlags", 'n'}}, 29, textAnswer},
        {23, "CryptCertGetSerialNumber", {{"strCert", 't'}, {"iFlags", 'n'}}, 30, textAnswer},
        {24,
         "P11Sign",
         {{"hStore", 'n'}, {"strData", 't'}, {"signcodepage", 't'}, {"iFlags", 'n'}, {"iHashFlag", 'n'}},
         31,
         textAnswer},
        {25,
         "DetectReplug",
         {{"bProvider", 't'}, {"bReader", 't'}, {"bAdvReaderList", 't'}, {"iFlags", 'n'}, {"iReplugTime", 'n'}},
         32,
         numberAnswer},
        {26,
         "P11XMLIFXSign",
         {{"strXML", 't'}, {"strId", 't'}, {"strSignedIds", 't'}, {"iFlags", 'n'}, {"iHashFlag", 'n'}},
         33,
         textAnswer},
        {27, "P11SetSlotByReaderName", {{"bReader", 't'}}, 34, numberAnswer},
        {28, "CryptEncode", {{"bData", 't'}, {"strPemTitle", 'v'}}, 35, textAnswer},
        {29, "ReaderListDlg", {{"bTopMostDevice", 't'}}, 36, textAnswer},
        {30,
         "P11SelectCert",
         {{"strLabel", 't'}, {"strSubject", 't'}, {"strIssuer", 't'}, {"iFlags", 'n'}, {"iKeyUsage", 'n'}},
         37,
         numberAnswer},
        {31, "SetLanguage", {{"strLanguage", 't'}}, 38, numberAnswer},
        {32, "P11GetPubKeyMAC", {{"strPubKeyLabel", 't'}, {"iFlags", 'n'}}, 39, textAnswer},
        {33, "P11AcceptCertWithMAC", {{"bCert", 't'}, {"bMAC", 't'}, {"iFlags", 'n'}}, 40, numberAnswer},
        {34, "P11GetKeyLength", {{"iFlags", 'n'}}, 41, numberAnswer},
        {35, "Init", {{"bInitCode", 't'}, {"bInitPath", 't'}}, 42, numberAnswer},
        {36, "ShowDebugMessage", {{"bShow", 'n'}}, 43, noAnswer},
        {37, "P11FEDISign", {{"strData", 't'}, {"iFlags", 'n'}}, 44, textAnswer},
        {38, "Card_Connect", {{"reader", 't'}}, 45, numberAnswer},
        {39, "Card_VerifyANPin", {{"strPin", 't'}}, 46, numberAnswer},
        {40, "Card_GetStatus", {}, 47, numberAnswer},
        {41, "Card_ChangeANPin", {{"strOldPIN", 't'}, {"strNewPIN", 't'}}, 48, numberAnswer},
        {42, "Card_ReadSN", {}, 49, textAnswer},
        {43,
         "Card_ReadEF",
         {{"strHexEFID", 't'}, {"strHexRecNo", 't'}, {"iRecCount", 'n'}, {"iFlags", 'n'}},
         50,
         textAnswer},
        {44, "Card_GenRandom", {}, 51, textAnswer},
        {45, "Card_TermAuth", {{"strAuthKey", 't'}, {"strAuthRnd", 't'}}, 52, numberAnswer},
        {46, "Card_UnlockANPin", {}, 53, numberAnswer},
        {47, "Card_ResetANPin", {{"strNewPIN", 't'}}, 54, numberAnswer},
        {48, "Card_UnlockKey", {{"strKeyName", 't'}}, 55, numberAnswer},
        {49, "Card_WriteEF", {{"strEFID", 't'}, {"strData", 't'}}, 56, numberAnswer},
        {50, "Card_Disconnect", {}, 57, numberAnswer},
        {51, "GetPublicKeyMAC", {{"iFlags", 'n'}}, 58, textAnswer},
        {52, "SetCertificateMAC", {{"iFlags", 'n'}, {"certmac", 't'}}, 59, numberAnswer},
        {53, "DetectToken", {{"bToken", 't'}}, 60, numberAnswer},
    };
    return functions;
}
