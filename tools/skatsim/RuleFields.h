// The rule fields of the preferences record, by name, for --rule NAME=VALUE.
#pragma once

#include <cstdint>

struct SkatPrefRecord;

struct RuleField {
  const char* name;
  int32_t offset;
  int32_t width;  // 2 or 4 bytes
};

const RuleField* RuleFields(int* count);
const RuleField* FindRuleField(const char* name);
int32_t GetRuleValue(const SkatPrefRecord& pref, const RuleField& f);
void SetRuleValue(SkatPrefRecord& pref, const RuleField& f, int32_t value);
