// Windows-1252, the character set of the program's texts and of the names
// its players send, to and from UTF-8 (the sources' and the operator's).
#pragma once

#include <string>

// False with `err` (when given) set for invalid UTF-8 or a character that
// has no Windows-1252 form.
bool Utf8ToCp1252(const std::string& in, std::string* out, std::string* err = nullptr);
// False for a byte Windows-1252 leaves unused (81, 8D, 8F, 90, 9D).
bool Cp1252ToUtf8(const std::string& in, std::string* out);
