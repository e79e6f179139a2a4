// The About box (see aboutBox.h). Each opening reloads the texts, re-reads
// "certdate.txt" and rescans the components, so changes show the next time.
// The components replace their placeholder last, so placeholder-like text in
// a component's name stays as it is.
#include "QuillmarkMonitor/aboutBox.h"
#include "QuillmarkMonitor/certDate.h"
#include "QuillmarkMonitor/cheatCode.h"
#include "QuillmarkMonitor/components.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/monitorValues.h"
#include "QuillmarkMonitor/uiStrings.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

#include <cstdlib>
#include <string>

std::atomic<bool> aboutBoxClosed{true};

namespace {
const size_t aboutTextRoom = 512;
const WORD aboutIconResource = 101;
const wchar_t publisherLine[] = L"Copyright © =Publisher=\n";

struct Placeholder {
    const wchar_t* token;
    std::wstring value;
};

// Replaces every occurrence, keeping the text within the box's room.
void replaceInText(wchar_t* text, const wchar_t* token, const wchar_t* value) {
    copyAndFreeWideString(text, aboutTextRoom, replaceAllWide(text, token, value));
}

void makeAboutText(wchar_t* text) {
    std::wstring layout = L"=InstallerVersion=";
    if (debugModeOn.load()) layout += uiText(UiText::versionLines);
    layout += publisherLine;
    layout += uiText(UiText::certificateLine);
    copyWideString(text, aboutTextRoom, layout.c_str());

    std::wstring notBefore = L"null";
    std::wstring notAfter = L"null";
    char notBeforeSeconds[certDateRoom] = "";
    char notAfterSeconds[certDateRoom] = "";
    if (getCertDate(notBeforeSeconds, notAfterSeconds) == 0) {
        notBefore = utf8ToWide(formatCertDate(notBeforeSeconds).c_str());
        notAfter = utf8ToWide(formatCertDate(notAfterSeconds).c_str());
    }
    const Placeholder placeholders[] = {
        {L"=QuillmarkName=", L"VelmoraQuillmark"},
        {L"=ServerVersion=", L"3.0.23.0721"},
        {L"=MonitorVersion=", L"3.0.20.0309"},
        {L"=Publisher=", L"Velmora"},
        {L"=CertNotBefore=", notBefore},
        {L"=CertNotAfter=", notAfter},
    };
    for (const Placeholder& placeholder : placeholders) replaceInText(text, placeholder.token, placeholder.value.c_str());

    componentList[0] = L'\0';
    scanComponents(monitorDataFolder());
    replaceInText(text, L"=InstallerVersion=", componentList);
}
}  // namespace

void ShowMonitorAbout() {
    bool closed = true;
    if (!aboutBoxClosed.compare_exchange_strong(closed, false)) return;
    loadUiStrings();
    wchar_t text[aboutTextRoom];
    makeAboutText(text);
    wchar_t caption[aboutTextRoom];
    copyWideString(caption, aboutTextRoom, ABOUT_BOX_CAPTION);
    registerCheatCodes();

    MSGBOXPARAMSW box = {};
    box.cbSize = sizeof box;
    box.hwndOwner = nullptr;
    box.hInstance = GetModuleHandleW(nullptr);
    box.lpszText = text;
    box.lpszCaption = caption;
    box.dwStyle = MB_OK | MB_USERICON | MB_SETFOREGROUND;
    box.lpszIcon = MAKEINTRESOURCEW(aboutIconResource);
    box.dwContextHelpId = 0;
    box.lpfnMsgBoxCallback = nullptr;
    box.dwLanguageId = 0;
    MessageBoxIndirectW(&box);
    aboutBoxClosed.store(true);
}
