/*
 * Maps a rule's name to its place inside the preferences record, so that rules can be listed, read
 * and written by text name. A constant table pairs each field's name with its byte offset and
 * size; FindRuleField picks an entry, and GetRuleValue and SetRuleValue use its offset and width
 * to reach the bytes of whichever record they are given.
 */
#include "tools/skatsim/RuleFields.h"

#include <cstddef>
#include <cstring>

#include "skat/base/SkatDisplayPref.h"

#define RULE(field) {#field, static_cast<int32_t>(offsetof(SkatPrefRecord, field)), \
                     static_cast<int32_t>(sizeof(SkatPrefRecord::field))}

namespace {
const RuleField kFields[] = {
    RULE(officialRules),  RULE(withRamsch),     RULE(grandValue24),  RULE(withKontraRe),
    RULE(lostHandDouble), RULE(wrongCardLoses), RULE(withLeistung),  RULE(seriesEndRule),
    RULE(bierlachsLimit), RULE(seriesGames),    RULE(seriesPoints),  RULE(bockRules),
    RULE(bockGames),      RULE(schneiderAt91),  RULE(grandOuvertValue), RULE(kontraReAlways),
    RULE(jungfrauWith0),  RULE(augenAsLoss),
};
}  // namespace

const RuleField* RuleFields(int* count) {
  *count = static_cast<int>(sizeof kFields / sizeof kFields[0]);
  return kFields;
}

// The match is exact and case-sensitive; an unknown name gives null, so test the result before
// passing it on by reference.
const RuleField* FindRuleField(const char* name) {
  for (const RuleField& f : kFields)
    if (std::strcmp(f.name, name) == 0) return &f;
  return nullptr;
}

int32_t GetRuleValue(const SkatPrefRecord& pref, const RuleField& f) {
  const char* p = reinterpret_cast<const char*>(&pref) + f.offset;
  if (f.width == 2) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void SetRuleValue(SkatPrefRecord& pref, const RuleField& f, int32_t value) {
  char* p = reinterpret_cast<char*>(&pref) + f.offset;
  // A 2-byte field keeps only the low 16 bits of the value, so 65537 is stored as 1.
  if (f.width == 2) {
    int16_t v = static_cast<int16_t>(value);
    std::memcpy(p, &v, 2);
  } else {
    std::memcpy(p, &value, 4);
  }
}
