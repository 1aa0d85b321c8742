// Generates the program's string table from UTF-8 sources:
//   strgen <out.rc> <out.cpp> <strings.txt>...
// Source lines: "<id><TAB><text>"; '#' starts a comment line; in the text
// "\n", "\t" and "\\" are escapes. Every text is converted to Windows-1252;
// a character that has no Windows-1252 form is an error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Windows-1252 bytes 0x80..0x9F and the code points they stand for (0 = unused).
const uint32_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool ToCp1252(uint32_t cp, unsigned char* out) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    *out = static_cast<unsigned char>(cp);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHigh1252[i] != 0 && kHigh1252[i] == cp) {
      *out = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

bool Utf8To1252(const std::string& in, std::string* out, std::string* err) {
  out->clear();
  for (size_t i = 0; i < in.size();) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    uint32_t cp;
    int len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      *err = "invalid UTF-8";
      return false;
    }
    if (i + len > in.size()) {
      *err = "truncated UTF-8";
      return false;
    }
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(in[i + k]);
      if ((cc & 0xC0) != 0x80) {
        *err = "invalid UTF-8";
        return false;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    unsigned char b;
    if (!ToCp1252(cp, &b)) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "U+%04X has no Windows-1252 form", cp);
      *err = buf;
      return false;
    }
    out->push_back(static_cast<char>(b));
    i += len;
  }
  return true;
}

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
  if (argc < 4) {
    std::cerr << "usage: strgen out.rc out.cpp strings.txt...\n";
    return 2;
  }
  std::map<int, std::string> table;
  for (int file = 3; file < argc; ++file) {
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
      std::string idText = line.substr(0, tab);
      long id = std::strtol(idText.c_str(), &end, 10);
      if (idText.empty() || *end != '\0' || id < 0 || id > 65535) {
        std::cerr << source << ":" << lineNo << ": bad id\n";
        return 1;
      }
      std::string text, err;
      if (!Utf8To1252(Unescape(line.substr(tab + 1)), &text, &err)) {
        std::cerr << source << ":" << lineNo << ": " << err << "\n";
        return 1;
      }
      if (!table.emplace(static_cast<int>(id), text).second) {
        std::cerr << source << ":" << lineNo << ": duplicate id " << id << "\n";
        return 1;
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

  std::ofstream rcOut(argv[1], std::ios::binary), cppOut(argv[2], std::ios::binary);
  rcOut << rc.str();
  cppOut << cpp.str();
  if (!rcOut || !cppOut) {
    std::cerr << "strgen: cannot write output\n";
    return 1;
  }
  return 0;
}
