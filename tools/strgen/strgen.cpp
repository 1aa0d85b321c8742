// Generates the program's string table from UTF-8 sources:
//   strgen <out.rc> <out.cpp> <out.h> <strings.txt>...
// Source lines: "<id><TAB><text>", or "<id> <name><TAB><text>" for a text the
// code names; '#' starts a comment line; in the text "\n", "\t" and "\\"
// are escapes. Every text is converted to Windows-1252; a character that has
// no Windows-1252 form is an error. <out.h> declares each name as a constant
// of its id (a name starts with "kStr" and is given once).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "tools/strgen/Cp1252.h"

namespace {

std::string Unescape(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[i + 1];
      if (n == 'n') {
        r.push_back('\n');
        ++i;
        continue;
      }
      if (n == 't') {
        r.push_back('\t');
        ++i;
        continue;
      }
      if (n == '\\') {
        r.push_back('\\');
        ++i;
        continue;
      }
    }
    r.push_back(s[i]);
  }
  return r;
}

std::string RcLiteral(const std::string& s) {
  std::string r = "\"";
  for (char ch : s) {
    if (ch == '"')
      r += "\"\"";
    else if (ch == '\\')
      r += "\\\\";
    else if (ch == '\n')
      r += "\\n";
    else if (ch == '\t')
      r += "\\t";
    else
      r.push_back(ch);
  }
  return r + "\"";
}

std::string CLiteral(const std::string& s) {
  std::string r = "\"";
  char buf[8];
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      r.push_back('\\');
      r.push_back(ch);
    } else if (c >= 0x20 && c < 0x7F && c != '?')
      r.push_back(ch);
    else {
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      r += buf;
    }
  }
  return r + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: strgen out.rc out.cpp out.h strings.txt...\n";
    return 2;
  }
  std::map<int, std::string> table;
  // The named ids: name -> (id, the text's first line in UTF-8).
  std::map<std::string, std::pair<int, std::string>> names;
  for (int file = 4; file < argc; ++file) {
    const char* source = argv[file];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
      std::cerr << "strgen: cannot read " << source << "\n";
      return 1;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      size_t tab = line.find('\t');
      if (tab == std::string::npos) {
        std::cerr << source << ":" << lineNo << ": expected <id><TAB><text>\n";
        return 1;
      }
      char* end = nullptr;
      std::string idText = line.substr(0, tab), name;
      const size_t space = idText.find(' ');
      if (space != std::string::npos) {
        name = idText.substr(space + 1);
        idText.resize(space);
        bool valid = name.size() > 4 && name.compare(0, 4, "kStr") == 0;
        for (char c : name)
          valid = valid && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
        if (!valid) {
          std::cerr << source << ":" << lineNo << ": bad name \"" << name << "\"\n";
          return 1;
        }
      }
      long id = std::strtol(idText.c_str(), &end, 10);
      if (idText.empty() || *end != '\0' || id < 0 || id > 65535) {
        std::cerr << source << ":" << lineNo << ": bad id\n";
        return 1;
      }
      std::string text, err;
      if (!Utf8ToCp1252(Unescape(line.substr(tab + 1)), &text, &err)) {
        std::cerr << source << ":" << lineNo << ": " << err << "\n";
        return 1;
      }
      if (!table.emplace(static_cast<int>(id), text).second) {
        std::cerr << source << ":" << lineNo << ": duplicate id " << id << "\n";
        return 1;
      }
      if (!name.empty()) {
        std::string first = line.substr(tab + 1);
        first = first.substr(0, first.find("\\n"));
        if (!names.emplace(name, std::make_pair(static_cast<int>(id), first)).second) {
          std::cerr << source << ":" << lineNo << ": duplicate name " << name << "\n";
          return 1;
        }
      }
    }
  }

  std::ostringstream rc;
  rc << "// Generated from resources/strings; do not edit.\n#pragma code_page(1252)\nSTRINGTABLE\nBEGIN\n";
  for (const auto& [id, text] : table)
    if (!text.empty()) rc << "  " << id << ", " << RcLiteral(text) << "\n";
  rc << "END\n";

  std::ostringstream cpp;
  cpp << "// Generated from resources/strings; do not edit.\n#include \"platform/StringTable.h\"\n\n"
         "const StringTableEntry kStringTable[] = {\n";
  for (const auto& [id, text] : table) cpp << "    {" << id << ", " << CLiteral(text) << "},\n";
  cpp << "};\nconst unsigned kStringTableSize = " << table.size() << ";\n";

  std::ostringstream ids;
  ids << "// Generated from resources/strings; do not edit. The string ids the code\n"
         "// names: a line \"<id> <name><TAB><text>\" of resources/strings/*.txt.\n"
         "#pragma once\n\n#include <cstdint>\n\n";
  for (const auto& [name, entry] : names)
    ids << "constexpr uint16_t " << name << " = " << entry.first << ";  // " << entry.second << "\n";

  std::ofstream rcOut(argv[1], std::ios::binary), cppOut(argv[2], std::ios::binary),
      idsOut(argv[3], std::ios::binary);
  rcOut << rc.str();
  cppOut << cpp.str();
  idsOut << ids.str();
  if (!rcOut || !cppOut || !idsOut) {
    std::cerr << "strgen: cannot write output\n";
    return 1;
  }
  return 0;
}
