// The dialog templates of the town (resources/TownDialogs.rc) for the
// headless dialog items.
#pragma once

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessUI.h"

namespace town_templates {

// An item whose id stays -1 is read from the template but not registered.
struct Control {
  std::string text;
  int id = -1;
  tagRECT rect{};
  headless::ItemKind kind = headless::ItemKind::Static;
};

// Besides the two names the id has to be a number: std::stoi throws on another symbol and ends the
// reading. The text -1 passes and gives the id that RegisterTemplates skips.
inline int IdOf(const std::string& token) {
  if (token == "IDOK") return IDOK;
  if (token == "IDCANCEL") return IDCANCEL;
  return std::stoi(token);
}

// Splits at commas outside quotes and drops the quotes, so "Yes, please", 5, 10 gives the three
// fields Yes, please and 5 and 10. An empty input still gives one empty field.
inline std::vector<std::string> Fields(const std::string& rest) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false;
  for (char c : rest) {
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (c == ',' && !quoted) {
      out.push_back(cur);
      cur.clear();
      continue;
    }
    if (!quoted && (c == ' ' || c == '\t') && cur.empty()) continue;
    cur += c;
  }
  out.push_back(cur);
  return out;
}

inline std::map<int, std::vector<Control>> ReadTemplates() {
  std::map<int, std::vector<Control>> all;
  std::ifstream in(KARTOLAN_TOWN_RC);
  EXPECT_TRUE(in.good()) << KARTOLAN_TOWN_RC;
  std::string line;
  std::vector<Control>* current = nullptr;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, second;
    words >> first;
    if (first.empty() || first.rfind("//", 0) == 0) continue;
    if (std::isdigit(static_cast<unsigned char>(first[0])) && (words >> second) && second == "DIALOGEX") {
      // References into a std::map stay valid when later dialogs are inserted, so this pointer can
      // be kept while the controls are collected.
      current = &all[std::stoi(first)];
      continue;
    }
    if (current == nullptr || first == "BEGIN" || first == "STYLE" || first == "CAPTION" || first == "FONT") continue;
    if (first == "END") {
      current = nullptr;
      continue;
    }
    std::vector<std::string> f = Fields(line.substr(line.find(first) + first.size()));
    Control c;
    // Index of x in the fields: after text and id by default, after the id alone for COMBOBOX and
    // EDITTEXT, after text, id, class and style for CONTROL.
    size_t at = 2;
    if (first == "COMBOBOX" || first == "EDITTEXT") {
      c.id = IdOf(f[0]);
      at = 1;
    } else if (first == "CONTROL") {
      c.id = IdOf(f[1]);
      c.kind = headless::ItemKind::OwnerDraw;
      at = 4;
    } else {
      c.text = f[0];
      c.id = IdOf(f[1]);
    }
    int x = std::stoi(f[at]), y = std::stoi(f[at + 1]);
    // The template gives width and height, the rectangle holds edges: 10, 20, 50, 14 becomes 10,
    // 20, 60, 34.
    c.rect = {x, y, x + std::stoi(f[at + 2]), y + std::stoi(f[at + 3])};
    if (first == "AUTOCHECKBOX") c.kind = headless::ItemKind::CheckBox;
    if (first == "AUTORADIOBUTTON") c.kind = headless::ItemKind::RadioButton;
    if (first == "COMBOBOX") c.kind = headless::ItemKind::ComboBox;
    if (first == "EDITTEXT") c.kind = headless::ItemKind::Edit;
    if (first == "PUSHBUTTON" || first == "DEFPUSHBUTTON") c.kind = headless::ItemKind::Button;
    current->push_back(c);
  }
  return all;
}

inline void RegisterTemplates() {
  // Read once for the process. The callbacks below keep pointers into this map, so it must live as
  // long as a dialog can still be built.
  static const std::map<int, std::vector<Control>> all = ReadTemplates();
  for (const auto& [id, controls] : all) {
    const std::vector<Control>* cs = &controls;
    headless::RegisterDialogTemplate(id, [cs](HWND dialog) {
      for (const Control& c : *cs)
        if (c.id != -1) headless::AddItem(dialog, c.id, c.kind, c.rect, c.text.c_str());
    });
  }
}

}  // namespace town_templates
