// Reading a menu back (see menuReader.h).
#include "QuillmarkMonitor/tests/menuReader.h"
#include "QuillmarkUtil/core/wideText.h"

std::vector<MenuEntry> readMenu(HMENU inputMenu) {
    std::vector<MenuEntry> entries;
    const int count = GetMenuItemCount(inputMenu);
    for (int i = 0; i < count; i++) {
        wchar_t text[512] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 511;
        if (!GetMenuItemInfoW(inputMenu, i, TRUE, &info)) continue;
        MenuEntry entry;
        entry.separator = (info.fType & MFT_SEPARATOR) != 0;
        entry.checked = (info.fState & MFS_CHECKED) != 0;
        if (info.hSubMenu) {
            entry.submenu = readMenu(info.hSubMenu);
        } else if (!entry.separator) {
            entry.id = info.wID;
        }
        if (!entry.separator) entry.text = text;
        entries.push_back(entry);
    }
    return entries;
}

void PrintTo(const MenuEntry& entry, std::ostream* out) {
    if (entry.separator) {
        *out << "----";
        return;
    }
    *out << "{" << entry.id << " \"" << wideToUtf8(entry.text.c_str()) << "\"" << (entry.checked ? " checked" : "");
    if (!entry.submenu.empty()) {
        *out << " [";
        for (const MenuEntry& item : entry.submenu) {
            PrintTo(item, out);
            *out << " ";
        }
        *out << "]";
    }
    *out << "}";
}
