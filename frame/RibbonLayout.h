#pragma once

#include "platform/CommandIds.h"

#include <string>
#include <vector>

// The ribbon's content: categories (pages) with their panels and commands, the File menu, the
// quick access tool bar and the keyboard accelerators. Plain data; the main frame builds the
// ribbon from it.

enum class RibbonItemKind { Button, Check, DropDownList, Spin, Label, Separator };

struct RibbonItem {
    int id = 0;               // command id; 0 for a label or a menu button without a command
    std::string text;         // "" for an unlabelled control
    RibbonItemKind kind = RibbonItemKind::Button;
    std::vector<RibbonItem> menu;       // drop-down items of a button with menu
    std::vector<std::string> choices;   // entries of a drop-down list
};

struct RibbonPanel {
    std::string name;
    std::vector<RibbonItem> items;
};

struct RibbonCategory {
    std::string name;
    int contextId = 0; // a context's "Format" page: the context's id; 0 for the main pages
    std::vector<RibbonPanel> panels;
};

// "Home", "View", "Project", then the six contexts' "Format" pages.
const std::vector<RibbonCategory>& RibbonCategories();
// The key tips: the File tab's, and a category's (H, V, P; a context's Format page W, N or T).
constexpr char kFileKeyTip = 'F';
char RibbonKeyTip(const RibbonCategory& category);
// The File menu's items in order (a Separator item between groups); "Exit" last.
const std::vector<RibbonItem>& FileMenuItems();
// New, Open, Save, Print, Print Preview, Undo, Redo.
const std::vector<RibbonItem>& QuickAccessItems();

struct Accelerator {
    int flags;   // wxACCEL_* bits
    int keyCode; // wx key code
    int command;
};
const std::vector<Accelerator>& FrameAccelerators();

