// Reads a menu back as plain records, for the tests of the tray menu: what a
// user sees (texts, check marks, separators, the submenu) and the command ids.
#pragma once
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

struct MenuEntry {
    unsigned id = 0;  // 0 for separators and submenus
    std::wstring text;
    bool checked = false;
    bool separator = false;
    std::vector<MenuEntry> submenu;

    bool operator==(const MenuEntry& other) const {
        return id == other.id && text == other.text && checked == other.checked &&
               separator == other.separator && submenu == other.submenu;
    }
};

std::vector<MenuEntry> readMenu(HMENU inputMenu);
void PrintTo(const MenuEntry& entry, std::ostream* out);
