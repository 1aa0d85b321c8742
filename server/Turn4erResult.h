// Turning four-player result rows between seat views: a table sees its own
// seat as 0, the server the seats of the schedule row.
#pragma once

#include <cstdint>

#include "doppelkopf/DopRecords.h"

// Moves every seat value of `row` from seat t to seat (t + by) mod 4: the
// styles, points, card points, winners, dealer, special-point holders and
// the Stock seat (negative seats stay as they are).
void Turn4erResult(One4erResult& row, int16_t by);
// The same for a whole result list of `size` bytes: its header's totals and
// games won and lost, and each of its rows.
void Turn4erResultList(char* list, int32_t size, int16_t by);
