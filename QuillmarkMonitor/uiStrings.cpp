// The built-in interface texts, one column per language, and the buffers of
// the current language (see uiStrings.h). The texts are the product's own,
// quirks included: the Japanese and Simplified Chinese menus keep the
// Traditional Chinese word for "Language", and the Simplified Chinese version
// lines keep the Traditional Chinese ones.
#include "QuillmarkMonitor/uiStrings.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

wchar_t uiStrings[uiTextCount][uiTextRoom] = {};

namespace {
// Rows in the order of UiText.
const wchar_t* const tradChineseTexts[uiTextCount] = {
    L"啟動",
    L"停止",
    L"重新啟動",
    L"關於",
    L"語言",
    L"離開",
    L"繁體中文",
    L"英文",
    L"日文",
    L"簡體中文",
    L"螢幕截圖",
    L"關閉除錯模式",
    L"手動檢查更新",
    L"自動檢查更新",
    L"版本：",
    L"=QuillmarkName= 主程式版本：=ServerVersion= \nMonitor 版本：=MonitorVersion= \n",
    L"SSL憑證有效期自 =CertNotBefore= 到 =CertNotAfter=\n",
};

const wchar_t* const englishTexts[uiTextCount] = {
    L"Start",
    L"Stop",
    L"Restart",
    L"About",
    L"Language",
    L"Quit",
    L"TradChinese",
    L"English",
    L"Japanese",
    L"SimpChinese",
    L"Screenshots",
    L"Turn off debug mode",
    L"Manually check for updates",
    L"Automatically check for updates",
    L"Version:",
    L"=QuillmarkName= program version: =ServerVersion= \nMonitor version: =MonitorVersion= \n",
    L"SSL Certificate valid from =CertNotBefore= to =CertNotAfter=\n",
};

const wchar_t* const japaneseTexts[uiTextCount] = {
    L"起動する",
    L"停止する",
    L"再起動する",
    L"バージョン情報",
    L"語言",
    L"中止",
    L"繁体字中国語",
    L"英語",
    L"日本語",
    L"簡体字中国語",
    L"スクリーンショット",
    L"デバッグモードを停止する",
    L"アップデートを手動で確認する",
    L"アップデートを確認(自動)",
    L"バージョン：",
    L"=QuillmarkName= プログラムバージョン：=ServerVersion= \nMonitor バージョン：=MonitorVersion= \n",
    L"SSL証明書の有効期間 =CertNotBefore= から =CertNotAfter=\n",
};

const wchar_t* const simpChineseTexts[uiTextCount] = {
    L"启动",
    L"停止",
    L"重新启动",
    L"关于",
    L"語言",
    L"退出",
    L"繁体中文",
    L"英文",
    L"日文",
    L"简体中文",
    L"萤幕截图",
    L"关闭除错模式",
    L"手动检查更新",
    L"自动检查更新",
    L"版本：",
    L"=QuillmarkName= 主程式版本：=ServerVersion= \nMonitor 版本：=MonitorVersion= \n",
    L"SSL凭证有效期自 =CertNotBefore= 到 =CertNotAfter=\n",
};

// Guards the buffers against a torn read from a thread other than the
// window thread (the screenshot watcher) while a switch rewrites them.
SRWLOCK bufferLock = SRWLOCK_INIT;

const wchar_t* const* columnOf(int32_t inputLanguageCode) {
    switch (inputLanguageCode) {
    case languageTradChinese: return tradChineseTexts;
    case languageEnglish: return englishTexts;
    case languageJapanese: return japaneseTexts;
    case languageSimpChinese: return simpChineseTexts;
    default: return nullptr;
    }
}
}  // namespace

const wchar_t* builtInUiText(int32_t inputLanguageCode, UiText inputRole) {
    const wchar_t* const* column = columnOf(inputLanguageCode);
    const size_t row = static_cast<size_t>(inputRole);
    return column && row < uiTextCount ? column[row] : nullptr;
}

void loadUiStrings() {
    const wchar_t* const* column = columnOf(LanguageCode.load());
    if (!column) return;
    AcquireSRWLockExclusive(&bufferLock);
    for (size_t row = 0; row < uiTextCount; ++row) copyWideString(uiStrings[row], uiTextRoom, column[row]);
    ReleaseSRWLockExclusive(&bufferLock);
}

const wchar_t* uiText(UiText inputRole) {
    const size_t row = static_cast<size_t>(inputRole);
    return row < uiTextCount ? uiStrings[row] : L"";
}

void copyUiText(UiText inputRole, wchar_t* output, size_t inputRoom) {
    AcquireSRWLockShared(&bufferLock);
    copyWideString(output, inputRoom, uiText(inputRole));
    ReleaseSRWLockShared(&bufferLock);
}
