// SkatView and OwnCardBasisView.
#include "views/SkatView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/ProgramState.h"
#include "skat/base/PlayModulBasis.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/PictManager.h"
#include "views/SkatViewHost.h"

// GetIndForSpielartText yields at most 21, so its results fit these 23 rows; its -1 must be sorted
// out before it is used as an index here.
char gSpielartText[23][33] = {};

namespace {

SkatViewHost gDefaultHost;
// Null means that no host has been set, and ViewHost() then falls back to gDefaultHost, so callers
// need no null check.
SkatViewHost* gHost = nullptr;

// Room-part rectangles: left, top, right, bottom for classes 0, 1 and 2.
// Rows 9..31 are corners only (right and bottom -1).
struct RoomRow {
  // The first index is the screen-size class, the second runs left, top, right, bottom. Class 3
  // has no column; RoomRect answers an empty rectangle for it.
  int16_t c[3][4];
};
#define CORNER(a, b, c, d, e, f) {{{a, b, -1, -1}, {c, d, -1, -1}, {e, f, -1, -1}}}
// The row number is the part number used throughout the view. Rows 32 to 35 are the narrow bubbles
// and 36 to 39 the wide ones of the same four places, which is why DrawRoomPartWithStr can switch
// between them by adding 4. Rows 40 to 51 come in groups of three, one group per seat state, as
// DrawTable computes them. Inserting a row would break both sums.
const RoomRow kRoomRects[kRoomPartCount] = {
    {{{468, 318, 508, 333}, {395, 239, 428, 252}, {594, 461, 648, 483}}},
    {{{207, 314, 242, 333}, {170, 236, 196, 252}, {231, 451, 283, 479}}},
    {{{278, 208, 308, 221}, {223, 158, 248, 188}, {358, 299, 397, 314}}},
    {{{489, 224, 517, 238}, {398, 170, 419, 182}, {628, 316, 663, 335}}},
    {{{305, 328, 455, 348}, {220, 241, 362, 256}, {369, 480, 480, 510}}},
    {{{27, 43, 169, 283}, {15, 28, 124, 227}, {35, 88, 214, 396}}},
    {{{326, 19, 433, 183}, {254, 8, 347, 143}, {424, 49, 549, 272}}},
    {{{634, 49, 772, 303}, {509, 50, 615, 234}, {822, 94, 987, 428}}},
    {{{347, 279, 386, 291}, {278, 214, 309, 227}, {444, 392, 492, 407}}},
    CORNER(13, 41, 11, 20, 19, 86),
    CORNER(312, 12, 250, 0, 401, 49),
    CORNER(319, 32, 312, 15, 391, 78),
    CORNER(241, 214, 194, 163, 310, 307),
    CORNER(14, 12, 11, 0, 18, 49),
    CORNER(242, 11, 193, 0, 311, 48),
    CORNER(242, 12, 193, 0, 310, 49),
    CORNER(242, 273, 194, 211, 310, 385),
    CORNER(14, 39, 11, 23, 18, 87),
    CORNER(242, 34, 193, 19, 311, 78),
    CORNER(345, 293, 281, 215, 447, 437),
    CORNER(16, 40, 11, 23, 23, 86),
    CORNER(291, 12, 232, 0, 373, 49),
    CORNER(452, 32, 364, 17, 580, 74),
    CORNER(19, 42, 15, 25, 23, 87),
    CORNER(343, 12, 276, 0, 441, 49),
    CORNER(679, 36, 546, 20, 871, 80),
    CORNER(17, 39, 15, 25, 23, 84),
    CORNER(343, 12, 276, 0, 441, 49),
    CORNER(678, 37, 546, 20, 871, 80),
    CORNER(18, 154, 11, 110, 21, 220),
    CORNER(307, 90, 247, 64, 395, 157),
    CORNER(469, 144, 376, 107, 602, 220),
    // The human's bubble; in the small size it starts below the skat.
    {{{310, 305, 382, 334}, {260, 229, 332, 258}, {350, 465, 412, 494}}},
    {{{143, 87, 215, 116}, {108, 51, 180, 80}, {181, 147, 252, 176}}},
    {{{428, 38, 500, 67}, {332, 10, 404, 39}, {547, 84, 619, 113}}},
    {{{588, 86, 660, 115}, {464, 53, 536, 82}, {771, 144, 843, 173}}},
    {{{310, 305, 422, 334}, {260, 225, 372, 254}, {360, 465, 472, 494}}},
    {{{143, 87, 215, 116}, {108, 51, 220, 80}, {181, 147, 252, 176}}},
    {{{428, 38, 500, 67}, {332, 10, 444, 39}, {547, 84, 619, 113}}},
    {{{548, 86, 660, 115}, {424, 53, 536, 82}, {741, 144, 813, 173}}},
    {{{160, 231, 185, 268}, {128, 177, 154, 208}, {206, 329, 254, 383}}},
    {{{342, 152, 387, 286}, {274, 113, 311, 142}, {441, 226, 501, 271}}},
    {{{561, 213, 604, 239}, {449, 163, 478, 186}, {723, 307, 760, 341}}},
    {{{160, 230, 191, 267}, {128, 177, 154, 208}, {206, 329, 254, 381}}},
    {{{342, 152, 387, 286}, {274, 113, 311, 142}, {441, 226, 501, 271}}},
    {{{561, 213, 604, 239}, {449, 163, 478, 186}, {720, 305, 760, 341}}},
    {{{160, 230, 191, 267}, {128, 177, 154, 208}, {206, 329, 254, 381}}},
    {{{342, 152, 387, 286}, {274, 113, 311, 142}, {441, 226, 501, 271}}},
    {{{561, 213, 604, 239}, {449, 163, 478, 186}, {720, 305, 760, 341}}},
    {{{160, 230, 191, 267}, {128, 177, 154, 208}, {206, 329, 254, 381}}},
    {{{342, 152, 387, 286}, {274, 113, 311, 142}, {441, 226, 501, 271}}},
    {{{561, 213, 604, 239}, {449, 163, 478, 186}, {720, 305, 760, 341}}},
    CORNER(0, 0, 0, 0, 0, 0),
};
#undef CORNER

// Playing-style labels: string 4800 + style code (see views.txt).
constexpr uint16_t kStyleLabelBase = 4800;

void SavePort(HWND* saved) { GetPort(saved); }

}  // namespace

SkatViewHost& ViewHost() { return gHost != nullptr ? *gHost : gDefaultHost; }
// Hands back the previous pointer so that a caller can put it back later. The result is null when
// the default host was active, and passing null returns to that default. The views do not delete
// the host, so it has to outlive its use here.
SkatViewHost* SetSkatViewHost(SkatViewHost* host) {
  SkatViewHost* old = gHost;
  gHost = host;
  return old;
}

// ---------------------------------------------------------------------------
// Free helpers

int16_t GetIndForSpielartText(int16_t spielart, bool altDeutsch) {
  // The bits are tested on an unsigned copy, and the order of the tests decides when several are
  // set: the four Null bits come before the suits. The word 0x201 gives 5, not 0. With altDeutsch
  // set, the word 4 gives 18 + 2 = 20.
  uint16_t w = static_cast<uint16_t>(spielart);
  if (w & 0x200) return 5;
  if (w & 0x400) return 6;
  if (w & 0x800) return 7;
  if (w & 0x1000) return 8;
  int16_t suit = altDeutsch ? 18 : 0;
  if (w & 1) return suit;
  if (w & 2) return static_cast<int16_t>(suit + 1);
  if (w & 4) return static_cast<int16_t>(suit + 2);
  if (w & 8) return static_cast<int16_t>(suit + 3);
  if (w & 0x10) return 4;
  if (w & 0x4000) return 16;
  if (w & 0x2000) return 17;
  return -1;
}

void CutTextToWidth(char* text, size_t size, int32_t width) {
  // A buffer under four bytes could not hold the three dots and the end zero, so it is left as it
  // is, like a text that already fits.
  if (text == nullptr || size < 4 || StringWidth(text) <= width) return;
  size_t n = strnlen(text, size - 1);
  // Leaves room for "..." and its zero: in a buffer of 33 bytes at most 29 characters of the text
  // survive.
  if (n > size - 4) n = size - 4;
  const int32_t dots = StringWidth("...");
  // Drops one character per round and measures again, since the widths of characters may differ.
  // The loop also ends at n == 0, where the result is just the dots, however narrow the space is.
  for (;;) {
    text[n] = '\0';
    if (n == 0 || StringWidth(text) + dots <= width) break;
    --n;
  }
  std::memcpy(text + n, "...", 4);
}

void FormatPlayTime(int32_t seconds, char* out, size_t size) {
  // A negative time is shown as zero. 65 seconds first become " 1: 5" and then " 1:05"; 3600
  // seconds become "  1: 0:00", with the minutes still padded by a blank.
  if (seconds < 0) seconds = 0;
  if (seconds < 3600)
    std::snprintf(out, size, "%2ld:%2ld", static_cast<long>(seconds / 60), static_cast<long>(seconds % 60));
  else
    std::snprintf(out, size, "%3ld:%2ld:%2ld", static_cast<long>(seconds / 3600),
                  static_cast<long>((seconds / 60) % 60), static_cast<long>(seconds % 60));
  size_t n = std::strlen(out);
  // Only the tens of the seconds are filled with a zero.
  if (n >= 2 && out[n - 2] == ' ') out[n - 2] = '0';
}

// Class 1 and unknown classes share the default of 636 by 436, so both results are set for
// whatever class comes in.
void WishSizeOfClass(int16_t roomSize, int32_t* width, int32_t* height) {
  switch (roomSize) {
    case 0: *width = 792, *height = 556; break;
    case 2: *width = 1016, *height = 724; break;
    case 3: *width = 1272, *height = 916; break;
    default: *width = 636, *height = 436; break;
  }
}

tagRECT RoomRect(int16_t part, int16_t roomSize) {
  // Bad part numbers and class 3 give an empty rectangle instead of reading outside the table.
  // DrawRoomPart sees its bottom of 0 and draws nothing.
  if (part < 0 || part >= kRoomPartCount || roomSize < 0 || roomSize > 2) return MakeRect(0, 0, 0, 0);
  const int16_t* v = kRoomRects[part].c[roomSize];
  return MakeRect(v[0], v[1], v[2], v[3]);
}

// Virtual rooms 5 and 6 share real room 1, while 2, 4 and unknown numbers become 0. Real room 5,
// reached just from virtual room 1, has a picture series of its own in GetPlayRoomPictID.
int16_t Trans8VirtRoomsTo6RealRooms(int16_t room) {
  switch (room) {
    case 1: return 5;
    case 3: return 3;
    case 5:
    case 6: return 1;
    case 7: return 2;
    case 8: return 4;
    default: return 0;
  }
}

// Counts 0 and 1 give the plain interval, 2 to 10 a multiple of it. With an interval of 100 the
// waits run 100, 100, 200, 300 up to 1000; the count of 11 then goes back to 0 and the wait to
// 100. The caller raises the count, this function merely resets it.
int32_t WakeUpInterval(int32_t interval, int16_t* wakeCount) {
  if (*wakeCount > 10) *wakeCount = 0;
  if (*wakeCount >= 2) return interval * *wakeCount;
  return interval;
}

// ---------------------------------------------------------------------------
// SkatView

void SkatView::InitSkatView(PlayModulBasis* module, SkatDisplayPref* preferences, HWND window,
                            TownVorraum* reception) {
  IObject();
  modul = module;
  pref = preferences;
  wnd = window;
  vorraum = reception;
  smallPictsOnly = fullPicts = 0;
  ClearSelection();
  savedClip = MakeRect(0, 0, 0, 0);
  savedClipState = 0;
}

// The buffer must hold 256 bytes. It is emptied first, so a club table or a style without a label
// yields an empty text rather than old contents.
char* SkatView::GetSpielweiseText(char* buffer, int16_t style) {
  buffer[0] = '\0';
  // At a club's table the seats are players, not this program's computer
  // strengths.
  if (modul != nullptr && modul->HasClubSeatNames()) return buffer;
  // The excluded numbers are gaps in the range 1 to 32 for which no label is loaded. Style 9, for
  // example, loads string 4809.
  bool known = (style >= 1 && style <= 32) && style != 5 && style != 8 && style != 13 && style != 18 &&
               style != 23 && style != 28;
  if (known) LoadProgramString(static_cast<uint16_t>(kStyleLabelBase + style), buffer, 256);
  return buffer;
}

void SkatView::GetWishRect(tagRECT& r) {
  int32_t w, h;
  WishSizeOfClass(pref ? pref->cardSize : 1, &w, &h);
  // Just the height gives way to the task bar; the width stays that of the class. On a desktop
  // 1024 wide, class 2 with reduceByTaskbar set asks for 1016 by 724 - 25 = 699.
  r = MakeRect(0, 0, w, h - GetTaskBarHeight());
}

// The height to leave free for the task bar, 0 when nothing has to be given up: without
// preferences, with the option off, in class 1, or when the desktop is at least 60 pixels wider
// than the window.
int16_t SkatView::GetTaskBarHeight() {
  if (pref == nullptr || !pref->reduceByTaskbar) return 0;
  int16_t cls = pref->cardSize;
  if (cls == 1) return 0;
  int32_t w, h;
  WishSizeOfClass(cls, &w, &h);
  int32_t desk = qd.screenBits.bounds.right - qd.screenBits.bounds.left;
  // ReloadSpielTisch uses the same limit (more than 59) to decide whether the system task bar is
  // shown, so the two should change together.
  if (desk - w >= 60) return 0;
  return cls == 0 ? 20 : 25;
}

// Marks the whole window for repainting instead of drawing at once. The port that was current is
// put back, so a caller in the middle of drawing elsewhere is not diverted.
void SkatView::ForceRedraw() {
  HWND saved = nullptr;
  SavePort(&saved);
  SetPortA(wnd);
  tagRECT r;
  GetWndPortRect(wnd, r);
  InvalWndRect(wnd, &r);
  if (saved) SetPortA(saved);
}

void SkatView::ForceErase(const tagRECT& r) {
  HWND saved = nullptr;
  SavePort(&saved);
  SetPortA(wnd);
  EraseRect(&r);
  if (saved) SetPortA(saved);
}

// Card 0 is an empty place, erased and given a thin frame. Cards 1 to 33 take the small picture,
// and a negative number draws nothing.
void SkatView::DrawIconCard(int16_t card, const tagRECT& r) {
  if (card == 0) {
    EraseRect(&r);
  } else if (card >= 1 && card <= 33 && pref) {
    DrawPicture(pref->GetIconPictCard(PictureSlot(card)), &r);
  }
  // The test for card > 0 keeps an empty place from being marked as selected. The pen goes back to
  // 1 by 1 afterwards, because the thickness would otherwise carry over into later frames.
  if (card == selCard && card > 0) {
    PenSize(3, 3);
    FrameRect(&r);
    PenSize(1, 1);
  } else if (card == 0 || card > 32) {
    PenSize(1, 1);
    FrameRect(&r);
  }
}

// Repeats DrawCard's choice of picture, so a change to that choice has to be made in both. The
// result keeps the top left corner of the place and can only shrink: a picture 80 wide in a place
// 100 wide ends at left + 80.
tagRECT SkatView::CardPictureRect(int16_t card, const tagRECT& r) const {
  tagRECT shown = r;
  if (pref == nullptr || card < 1 || card > 32) return shown;
  const int32_t width = r.right - r.left;
  const int16_t cls = pref->cardSize;
  // Below 100 pixels the small picture is used in each class; from 100 to 111 it is used except in
  // class 1. A place 105 wide is therefore narrow in class 2 but not in class 1.
  const bool narrow = width < 100 || (cls != 1 && width < 112);
  const int16_t slot = PictureSlot(card);
  HBITMAP b = (smallPictsOnly || narrow) ? pref->GetIconPictCard(slot)
              : fullPicts                ? pref->GetFullPictCard(slot)
                                         : pref->GetPictCard(slot);
  tagRECT f = MakeRect(0, 0, 0, 0);
  if (b) GetPictFrame(b, &f);
  if (f.right > f.left && f.bottom > f.top) {
    if (r.left + (f.right - f.left) < shown.right) shown.right = r.left + (f.right - f.left);
    if (r.top + (f.bottom - f.top) < shown.bottom) shown.bottom = r.top + (f.bottom - f.top);
  }
  return shown;
}

// Numbers below 1 clear the place. 1 to 32 choose the picture by width and flags, 33 is the back,
// and 35 to 37 are the three extra pictures; 34 has no picture here.
void SkatView::DrawCard(int16_t card, const tagRECT& r) {
  if (card < 1) {
    EraseRect(&r);
    return;
  }
  int32_t width = r.right - r.left;
  int16_t cls = pref ? pref->cardSize : 1;
  bool narrow = width < 100 || (cls != 1 && width < 112);
  if (pref) {
    int16_t slot = PictureSlot(card);
    if (card <= 32) {
      HBITMAP b = (smallPictsOnly || narrow) ? pref->GetIconPictCard(slot)
                  : fullPicts                ? pref->GetFullPictCard(slot)
                                             : pref->GetPictCard(slot);
      DrawPicture(b, &r);
    } else if (card == 33) {
      // The back follows the two picture flags but not the width of its place, unlike the cards
      // above.
      HBITMAP b = smallPictsOnly ? pref->GetIconPictCard(slot) : fullPicts ? pref->GetFullPictCard(slot) : pref->GetPictCard(slot);
      DrawPicture(b, &r);
    } else if (card >= 35 && card <= 37) {
      DrawPicture(pref->extraPict[card - 35], &r);
    }
  }
  // Numbers above 32 get a frame when the place is less than 30 pixels higher than wide, such as
  // 100 by 120. A place in upright card shape stays without one.
  if (card > 32 && (r.bottom - r.top) - width < 30) {
    PenSize(1, 1);
    FrameRect(&r);
  }
}

void SkatView::EspSayRestCardSure(bool sure, int16_t seat) {
  if (modul) modul->EspSayRestCardSure(sure, seat);
}

// Shuts drawing off by an empty clip area. What is kept is the full window rectangle, not the clip
// that was set before, so a narrower clip is not restored by EnableDrawing.
void SkatView::DisableDrawing() {
  GetWndPortRect(wnd, savedClip);
  savedClipState = 1;
  tagRECT none = MakeRect(0, 0, 0, 0);
  ClipRect(&none);
}

// Works without an earlier DisableDrawing too: the clip is then opened to the present window size.
void SkatView::EnableDrawing() {
  tagRECT r;
  if (savedClipState == 1) r = savedClip;
  else GetWndPortRect(wnd, r);
  ClipRect(&r);
  savedClipState = 0;
}

// ---------------------------------------------------------------------------
// OwnCardBasisView

int16_t OwnCardBasisView::RoomSize() const { return pref ? pref->cardSize : 1; }

// The order matters. The room part pointers are cleared before ReloadSpielTisch, which releases
// whatever they hold, and the room is settled before it because the picture numbers are derived
// from the room.
void OwnCardBasisView::InitOwnBasisView(PlayModulBasis* module, SkatDisplayPref* preferences, HWND window,
                                        TownVorraum* reception) {
  InitSkatView(module, preferences, window, reception);
  spieltag = -1;
  fitness = nullptr;
  skatPict = extraPict1 = extraPict2 = nullptr;
  saveRectCount = 0;
  paarungEnded = 1;
  waitServerResult = playAlone = 0;
  std::memset(offenWndOpen, 0, sizeof offenWndOpen);
  for (PicHandle& p : roomParts) p = nullptr;
  ResetRoomFromPref();
  ReloadSpielTisch();
  vorhandPict = GetResource(kTypePICT, 3040);
  geberPict = GetResource(kTypePICT, 3041);
  clockPict = GetResource(kTypePICT, 3095);
  infoWndPict = GetResource(kTypePICT, 1505);
  infoWndShown = 0;
  infoWndCorner = infoWndKind = -1;
  // An empty rectangle makes GetInfoZeileRect compute the line anew at its next call.
  infoLineRect = MakeRect(0, 0, 0, 0);
  shownTime = 0;
  idleStart = -1;
  wakeRef = -1;
  if (modul) modul->InitAnfTime();
}

void OwnCardBasisView::Free() {
  PicHandle pics[] = {infoLinePict, clockPict, vorhandPict, geberPict, skatPict, extraPict1, extraPict2, infoWndPict};
  // tablePict2 may be the same handle as tablePict when the room has no second picture; the
  // comparison keeps that handle from being released twice.
  if (tablePict2 && tablePict2 != tablePict) ReleaseResource(tablePict2, 2);
  if (tablePict) ReleaseResource(tablePict, 2);
  tablePict = tablePict2 = nullptr;
  for (PicHandle p : pics)
    if (p) ReleaseResource(p, 2);
  infoLinePict = clockPict = vorhandPict = geberPict = skatPict = extraPict1 = extraPict2 = infoWndPict = nullptr;
  FreeRoomParts();
  // The base class comes last, once the members have been released and cleared.
  SkatView::Free();
}

void OwnCardBasisView::ChooseWinLoseSnd() {
  ForceRedraw();
  if (modul == nullptr) return;
  bool w = modul->IsHumanWinner();
  bool computerDeclarer = modul->GetWhoIsEsp() != 0;
  // IsHumanWinner is turned round when another seat than 0 is the declarer, so a true result then
  // counts as the human's loss. If seat 0 declared, Random is not called and the sound is 1505 for
  // a win or 1504 for a loss.
  bool humanWon = computerDeclarer ? !w : w;
  if (humanWon)
    ViewHost().PlaySkatSound(computerDeclarer && Random() < 5000 ? 1512 : 1505, -1, 0);
  else
    ViewHost().PlaySkatSound(computerDeclarer && Random() > 15000 ? 1511 : 1504, -1, 0);
}

tagRECT OwnCardBasisView::GetInfoZeileRect() {
  tagRECT area = MakeRect(0, 0, 0, 0);
  GetVarRectArea(area);
  // Computed again whenever the window has changed its size since.
  if (RectEmpty(infoLineRect) || infoLineRect.right != area.right || infoLineRect.bottom != area.bottom) {
    tagRECT frame = MakeRect(0, 0, 0, 0);
    if (infoLinePict) GetPictFrame(infoLinePict, &frame);
    int32_t h = frame.bottom - frame.top;
    // Without a picture for the line, a height of 20 keeps the rectangle usable.
    if (h <= 0) h = 20;
    infoLineRect = MakeRect(area.left, area.bottom - h, area.right, area.bottom);
  }
  return infoLineRect;
}

void OwnCardBasisView::DrawInfoZeile() {
  tagRECT r = GetInfoZeileRect();
  if (infoLinePict) DrawPicture(infoLinePict, &r);
  DrawUhrObj();
}

// Places the clock in the top right corner of the area. clockRect is stored even when there is no
// clock picture; its size is then 60 by 20.
void OwnCardBasisView::DrawUhrObj() {
  tagRECT area = MakeRect(0, 0, 0, 0);
  GetVarRectArea(area);
  tagRECT frame = MakeRect(0, 0, 60, 20);
  if (clockPict) GetPictFrame(clockPict, &frame);
  int32_t w = frame.right - frame.left, h = frame.bottom - frame.top;
  clockRect = MakeRect(area.right - w, area.top, area.right, area.top + h);
  if (clockPict) DrawPicture(clockPict, &clockRect);
}

void OwnCardBasisView::InvalInfoZeile() {
  tagRECT r = GetInfoZeileRect();
  InvalWndRect(wnd, &r);
}

int16_t OwnCardBasisView::GetTextOffsInfoZeile() {
  static const int16_t k[4] = {2, 0, 3, 3};
  int16_t c = RoomSize();
  return (c >= 0 && c <= 3) ? k[c] : 0;
}

// The right edge of the field is fixed 3 pixels inside the given rectangle: the shift of 4 and the
// inset of 7 together. With rect.right at 700 the short form covers 664 to 697, and the hour form
// starts at 647.
void OwnCardBasisView::DrawExtAktTime(int32_t seconds, const tagRECT& rect) {
  tagRECT r = rect;
  r.left += 4;
  r.right += 4;
  char text[32];
  FormatPlayTime(seconds, text, sizeof text);
  tagRECT t = seconds < 3600 ? MakeRect(r.right - 40, r.bottom - 13, r.right - 7, r.bottom - 3)
                             : MakeRect(r.right - 57, r.bottom - 13, r.right - 7, r.bottom - 3);
  TextFont(3);
  TextSize(10);
  // The field grows to the left when the text needs it ("10:00" and more).
  int32_t need = StringWidth(text) + 6;
  if (t.right - t.left < need) t.left = t.right - need;
  EraseRectWithGrau(&t);
  MoveTo(static_cast<int16_t>(t.left + 4), static_cast<int16_t>(t.bottom - 1));
  DRAWString(text, 0);
}

void OwnCardBasisView::SetInfoTextSize() {
  TextFont(3);
  TextSize(RoomSize() >= 2 ? 12 : 10);
}

void OwnCardBasisView::SetTextSize() {
  TextFont(3);
  TextSize(RoomSize() >= 2 ? 14 : 12);
}

// Waiting, game end, dealing and the winner display show the plain table picture. The other modes
// take the second picture, if there is one, and put the seat pictures on it.
void OwnCardBasisView::DrawTable(const tagRECT&, bool, ViewModus mode, const int16_t* states) {
  if (tablePict == nullptr) return;
  tagRECT r;
  GetPictFrame(tablePict, &r);
  // A table picture smaller than the window (the largest size) gets a grey border.
  tagRECT client = MakeRect(0, 0, 0, 0);
  if (wnd) GetWndPortRect(wnd, client);
  // FillBelowPicture stops at the picture's right edge, so the strip beside the picture is filled
  // here down to the bottom of the window.
  if (r.right < client.right) {
    tagRECT side = MakeRect(r.right, 0, client.right, client.bottom);
    EraseRectWithGrau(&side);
  }
  const bool plain = mode == 0 || mode == 4 || mode == 8 || mode == 10;
  PicHandle shown = plain || tablePict2 == nullptr ? tablePict : tablePict2;
  FillBelowPicture(shown, r, client);
  if (plain) {
    DrawPicture(tablePict, &r);
    return;
  }
  DrawPicture(shown, &r);
  for (int i = 0; i < 4 && states; ++i)
    if (states[i] >= 0 && states[i] <= 3) DrawRoomPart(static_cast<int16_t>(39 + i + 3 * states[i]));
}

void OwnCardBasisView::DrawTableUnder(const tagRECT& area, ViewModus mode) {
  // The same choice of picture as in DrawTable. If they differed, a place where a card was taken
  // away would show the wrong background.
  const bool plain = mode == 0 || mode == 4 || mode == 8 || mode == 10;
  PicHandle pict = plain || tablePict2 == nullptr ? tablePict : tablePict2;
  if (pict == nullptr || wnd == nullptr) {
    EraseRect(&area);
    return;
  }
  tagRECT frame, client;
  GetPictFrame(pict, &frame);
  GetWndPortRect(wnd, client);
  // The whole picture is drawn at its normal position but clipped to the area, so the restored
  // piece lines up with its surroundings. Grey goes first and remains where the picture does not
  // reach.
  ClipRect(&area);
  EraseRectWithGrau(&area);
  DrawPicture(pict, &frame);
  // The clip is opened to the whole window, not to what the caller had set, so a caller with a
  // narrower clip has to set it again.
  ClipRect(&client);
  FillBelowPicture(pict, frame, area);
}

void OwnCardBasisView::FillBelowPicture(PicHandle pict, const tagRECT& frame, const tagRECT& within) {
  if (pict == nullptr || wnd == nullptr) return;
  tagRECT client;
  GetWndPortRect(wnd, client);
  tagRECT below = MakeRect(std::max<int32_t>(frame.left, within.left), std::max<int32_t>(frame.bottom, within.top),
                           std::min<int32_t>(frame.right, within.right),
                           std::min<int32_t>(client.bottom, within.bottom));
  // Also covers a picture that reaches or passes the window's bottom edge, so the gap is above 0
  // from here on.
  if (below.right <= below.left || below.bottom <= below.top) return;
  const int32_t gap = client.bottom - frame.bottom;
  if (gap > 2) {
    EraseRectWithGrau(&below);
    return;
  }
  // Shifting the picture by the gap brings its last rows into the strip. With a picture bottom of
  // 434 and a window bottom of 436, rows 432 and 433 appear again at 434 and 435.
  tagRECT moved = MakeRect(frame.left, frame.top + gap, frame.right, frame.bottom + gap);
  ClipRect(&below);
  DrawPicture(pict, &moved);
  ClipRect(&client);
}

// The drawn rectangle goes out both through r and as the result; it is empty while the info window
// is hidden or has no picture.
tagRECT OwnCardBasisView::DrawPersonInfo(tagRECT& r) {
  if (infoWndShown && infoWndPict) {
    DrawPicture(infoWndPict, &infoWndRect);
    r = infoWndRect;
  } else {
    r = MakeRect(0, 0, 0, 0);
  }
  return r;
}

// Part 8 is tried first and the first hit wins. The position in kOrder selects the code, so part 8
// gives 100, part 0 gives 106 and part 4 gives 101; 0 means that nothing was hit. The two arrays
// must keep the same order.
int16_t OwnCardBasisView::FindHitPart(Point p) {
  static const int16_t kOrder[9] = {8, 0, 1, 2, 3, 4, 5, 6, 7};
  static const int16_t kCode[9] = {100, 106, 107, 108, 109, 101, 102, 103, 104};
  for (int i = 0; i < 9; ++i) {
    tagRECT r;
    GetAreaFromRoomPart(kOrder[i], r);
    if (PTInRect(p, &r)) return kCode[i];
  }
  return 0;
}

// Picture 3042 replaces the rooms when room pictures are switched off. Otherwise the number
// carries room and size: virtual room 7 is real room 2, which in class 0 gives 1540 + 200 = 1740
// plus the variant. Class 3 uses the pictures of class 2, and an unknown class gives -1.
int16_t OwnCardBasisView::GetPlayRoomPictID(int16_t variant) {
  if (pref && !pref->roomPictures) return 3042;
  int16_t r = Trans8VirtRoomsTo6RealRooms(GetPlayRoom());
  int16_t cls = RoomSize();
  // Just virtual room 1 gets here, as real room 5. Its numbers 1320 to 1360 are what
  // ReloadSpielTisch recognises by the hundreds value 13.
  if (r > 4) {
    switch (cls) {
      case 0: return static_cast<int16_t>(1340 + variant);
      case 1: return static_cast<int16_t>(1320 + variant);
      case 2:
      case 3: return static_cast<int16_t>(1360 + variant);
      default: return -1;
    }
  }
  switch (cls) {
    case 0: return static_cast<int16_t>(1540 + r * 100 + variant);
    case 1: return static_cast<int16_t>(1520 + r * 100 + variant);
    case 2:
    case 3: return static_cast<int16_t>(1560 + r * 100 + variant);
    default: return -1;
  }
}

void OwnCardBasisView::GetAreaFromRoomPart(int16_t part, tagRECT& r) {
  if (part >= 40 && part <= 51) {
    // A room with town pictures and corners of its own places the seat
    // pictures itself.
    const PictManager* pm = dynamic_cast<const PictManager*>(gCardMgmt);
    const int16_t cls = RoomSize();
    // The corner table is ordered by class 1, 0, 2, so the class cannot serve as the row directly.
    // Class 3 gives -1 and falls through to the stored rectangles.
    const int row = cls == 1 ? 0 : cls == 0 ? 1 : cls == 2 ? 2 : -1;
    if (pm != nullptr && pm->actRoomData.townPictures && pm->actRoomData.areas != nullptr && row >= 0) {
      const int index = (part == 44 || part == 47 || part == 50) ? 1 : (part == 45 || part == 48 || part == 51) ? 2 : 0;
      const int16_t* c = pm->actRoomData.areas->corner[row][index];
      // Left and top are the real position. The 1s are no size, but a bottom above 0 gets past the
      // test in DrawRoomPart, which takes the extent from the picture.
      r = MakeRect(c[0], c[1], 1, 1);
      SysBeep(1);
      return;
    }
  }
  r = RoomRect(part, RoomSize());
  // Moves the wide bubble of the human up, by 20 pixels in the large classes and 10 otherwise,
  // when the window gives up height for the task bar.
  if (part == 36 && pref && pref->reduceByTaskbar) {
    int32_t d = RoomSize() >= 2 ? 20 : 10;
    r.top -= d;
    r.bottom -= d;
  }
}

void OwnCardBasisView::ForceRedrawOwnCard() {
  HWND saved = nullptr;
  GetPort(&saved);
  SetPortA(wnd);
  tagRECT r = MakeRect(0, 0, 0, 0);
  GetVarRectArea(r);
  r.bottom += 1;
  InvalWndRect(wnd, &r);
  if (saved) SetPortA(saved);
}

void OwnCardBasisView::ForceRedrawAll(bool whole) {
  if (whole) {
    ForceRedraw();
    return;
  }
  tagRECT r = MakeRect(0, 0, 0, 0);
  GetVarRectArea(r);
  InvalWndRect(wnd, &r);
}

void OwnCardBasisView::Vorschlag() {
  SetPortA(wnd);
  SelectWindow(wnd);
}

// Takes the time from TickCount, so the time given to CheckAndWakeUpTheHuman has to be in the same
// ticks.
void OwnCardBasisView::ResetWakeUpTime() {
  wakeRef = lastMurmur = static_cast<int32_t>(TickCount());
  wakeCount = 0;
}

void OwnCardBasisView::CheckAndWakeUpTheHuman(int32_t now, int32_t interval, int16_t variants) {
  if (now <= 0) return;
  // While another window is in front both timers start again, so time spent elsewhere does not
  // count as the human's hesitation. The reminder count stays as it is.
  if (wakeRef == -1 || FrontWindow() != ghWndMain) {
    wakeRef = lastMurmur = now;
    return;
  }
  int32_t wait = WakeUpInterval(interval, &wakeCount);
  if (now - wakeRef > wait) {
    wakeRef = lastMurmur = now;
    ++wakeCount;
    // The remainder can be negative when Random is, hence the change of sign below. The value 0
    // becomes variant 1, 1 becomes 2, and anything higher 3; with variants at 0 the division is
    // avoided.
    int16_t v = variants != 0 ? static_cast<int16_t>(Random() % variants) : 0;
    if (v < 0) v = static_cast<int16_t>(-v);
    ViewHost().PlaySkatSound(1599, -1, static_cast<int16_t>(v == 0 ? 1 : v == 1 ? 2 : 3));
  } else if (now - lastMurmur > (Random() % 70) + (2 * interval) / 3) {
    lastMurmur = now;
    if (!ViewHost().IsSyncSoundPlaying()) ViewHost().PlaySkatSound(1430, -1, 0);
  }
}

void OwnCardBasisView::DoIdleEvent(int32_t, bool) {
  if (fitness && gPlayMitStory) {
    if (ViewHost().FitnessIdle(GetPlayRoom())) DrawFitness();
  }
}

// The flag keeps the play result when the table goes back to waiting; without it the result is
// cleared. Each mode change starts the wake-up timers and their count again.
void OwnCardBasisView::BaseSetViewModus(ViewModus mode, bool flag) {
  if (mode == kModVorraum) ViewHost().VorraumClearWaitTime();
  if (mode == kModStoryEnd) ViewHost().VorraumSetDeathState(0);
  if (mode == kModWait && !flag && modul) modul->ClearPlayResult();
  ResetWakeUpTime();
}

void OwnCardBasisView::ResetRoomFromPref() {
  if (pref == nullptr || pref->roomMotif == GetPlayRoom()) return;
  // The card manager's town room (1..6 within its library) sets the table's room.
  const PictManager* pm = dynamic_cast<const PictManager*>(gCardMgmt);
  const int16_t town = pm != nullptr ? pm->GetActTownPart() : 0;
  // roomMotif does not name the room directly; it just swaps rooms 3 and 5 for towns 3 and 5. Town
  // 3 with a motif of 4 gives room 3, with a motif of 7 room 5. Without a card manager of this
  // type the room is 2.
  const bool low = pref->roomMotif < 7;
  int16_t room;
  switch (town) {
    case 1: room = 1; break;
    case 3: room = low ? 3 : 5; break;
    case 4: room = 7; break;
    case 5: room = low ? 5 : 3; break;
    case 6: room = 8; break;
    default: room = 2; break;
  }
  SetPlayRoom(room);
}

void OwnCardBasisView::FreeRoomParts() {
  for (int p = 0; p < kRoomPartCount; ++p) {
    // Parts 33 and 34 share the handle of 32, and 37 and 38 that of 36, as ReloadSpielTisch sets
    // them. Releasing these copies as well would release one handle several times.
    if (roomParts[p] && p != 33 && p != 34 && p != 37 && p != 38) ReleaseResource(roomParts[p], 2);
    roomParts[p] = nullptr;
  }
}

// Must run again after a change of room or size class, since the picture numbers depend on both.
// The old pictures are released first, with the shared second handle left out.
void OwnCardBasisView::ReloadSpielTisch() {
  if (tablePict2 && tablePict2 != tablePict) ReleaseResource(tablePict2, 2);
  if (tablePict) ReleaseResource(tablePict, 2);
  if (infoLinePict) ReleaseResource(infoLinePict, 2);
  if (skatPict) ReleaseResource(skatPict, 2);
  tablePict = tablePict2 = infoLinePict = skatPict = nullptr;
  int16_t cls = RoomSize();
  infoLinePict = GetResource(kTypePICT, cls == 0 ? 3097 : cls == 1 ? 3096 : 3098);
  bool colors256 = false;
  int16_t n = GetPlayRoomPictID(colors256 ? 1 : 0);
  if (n > 0) tablePict = GetResource(kTypePICT, n);
  if (tablePict == nullptr) SysBeep(1);
  PicHandle second = n > 0 ? GetResource(kTypePICT, static_cast<int16_t>(n + 3)) : nullptr;
  // With no second picture both pointers are the same. That equality is tested below to skip the
  // seat pictures, and in the places that release the table.
  tablePict2 = second ? second : tablePict;
  if (GetKartenspiel() == 0)
    skatPict = GetResource(kTypePICT, cls == 0 ? 1558 : cls == 1 ? 1538 : 1578);
  FreeRoomParts();
  if (n <= 0) return;
  // Splits the table number into hundreds and the last two digits: 1520 gives h = 15 and l = 20.
  // The digits 20, 40 and 60 stand for classes 1, 0 and the large ones, so part 0 becomes 1537,
  // 1557 or 1577.
  int16_t b = static_cast<int16_t>((n / 10) * 10), h = static_cast<int16_t>(b / 100), l = static_cast<int16_t>(b % 100);
  // A missing picture leaves a null entry and a beep; DrawRoomPart passes over such an entry.
  auto load = [&](int p, int id) {
    roomParts[p] = GetResource(kTypePICT, static_cast<int16_t>(id));
    if (roomParts[p] == nullptr) SysBeep(1);
  };
  load(0, l + 1517);
  load(1, l + 1514);
  load(2, l + 1515);
  load(3, l + 1516);
  load(32, 1500);
  load(35, 1501);
  load(36, 1502);
  load(39, 1503);
  roomParts[33] = roomParts[34] = roomParts[32];
  roomParts[37] = roomParts[38] = roomParts[36];
  if (tablePict2 != tablePict) {
    // A hundreds value of 13 selects the pictures of virtual room 1. For table 1340 part 40 is 903
    // + 409 = 1312 and part 43 is 1312 + 40 = 1352.
    load(40, (l == 20 ? 900 : l == 40 ? 903 : 906) + (h == 13 ? 409 : 0));
    load(42, l == 20 ? 902 : l == 40 ? 905 : 908);
    load(43, (h == 13 ? 1312 : 1511) + l);
    load(45, 1513 + l);
    load(46, (h == 13 ? 1311 : 1508) + l);
    load(48, 1510 + l);
    load(49, (h == 13 ? 1310 : 1505) + l);
    load(51, 1507 + l);
    // The four-player rooms seat a player across the table as well.
    if (GetPlayerCount() == 4) {
      load(41, l == 20 ? 901 : l == 40 ? 904 : 907);
      load(44, 1512 + l);
      load(47, 1509 + l);
      load(50, 1506 + l);
    }
  }
  // The task bar goes when the table needs the whole height of the desktop.
  if (pref != nullptr && !pref->reduceByTaskbar) {
    int32_t w, h;
    WishSizeOfClass(cls, &w, &h);
    int32_t desk = qd.screenBits.bounds.right - qd.screenBits.bounds.left;
    ViewHost().ShowSystemTaskBar(desk - w > 59);
  }
}

tagRECT OwnCardBasisView::DrawRoomPart(int16_t part) {
  if (part < 0 || part >= kRoomPartCount || roomParts[part] == nullptr) return MakeRect(0, 0, 0, 0);
  tagRECT area;
  GetAreaFromRoomPart(part, area);
  // A stored corner has bottom -1 and class 3 an empty rectangle; both end here with nothing
  // drawn. The empty result tells the caller so.
  if (area.bottom <= 0) return MakeRect(0, 0, 0, 0);
  tagRECT frame;
  GetPictFrame(roomParts[part], &frame);
  tagRECT r = MakeRect(area.left, area.top, area.left + frame.right - frame.left, area.top + frame.bottom - frame.top);
  DrawPicture(roomParts[part], &r);
  return r;
}

void OwnCardBasisView::DrawRoomPartWithStr(int16_t part, const char* text, bool remember) {
  if (text == nullptr || text[0] == '\0') return;
  int16_t cls = RoomSize();
  int32_t down = 0;
  // In the large classes the narrow bubbles give way to the wide ones, part 32 to 36 and so on,
  // and the text sits 2 pixels lower.
  if (cls >= 2 && part >= 32 && part <= 35) {
    part = static_cast<int16_t>(part + 4);
    down = 2;
  }
  tagRECT r = DrawRoomPart(part);
  // With no picture drawn, the stored rectangle still gives the text its place.
  if (RectEmpty(r)) GetAreaFromRoomPart(part, r);
  if (remember) SaveRect(r);
  TextFont(3);
  int16_t size = cls >= 2 ? 14 : 12;
  TextSize(size);
  static const int16_t kSteps[3] = {12, 10, 9};
  // Tries smaller fonts until the text leaves 5 pixels free: a bubble 72 wide allows 67. If size 9
  // is still too wide, the text is drawn centred and runs over both edges.
  for (int i = 0; i < 3 && StringWidth(text) > (r.right - r.left) - 5; ++i) TextSize(size = kSteps[i]);
  int32_t w = StringWidth(text);
  int32_t base = (r.top + r.bottom) / 2 + (cls >= 2 ? 5 : 3) + down;
  MoveTo(static_cast<int16_t>(r.left + (r.right - r.left - w) / 2), static_cast<int16_t>(base));
  DRAWString(text, 0);
}

void OwnCardBasisView::SaveRect(const tagRECT& r) {
  // Rectangles beyond the tenth are dropped, so the array cannot overflow; ClearSaveRect makes
  // room again.
  if (saveRectCount < 10) saveRects[saveRectCount++] = r;
}

void OwnCardBasisView::ShowInfoWndDraw(int16_t kind) {
  // Asking again for the kind already on show does nothing, which avoids needless repainting. For
  // another kind the old place is marked for repainting before its rectangle is overwritten.
  if (infoWndShown && infoWndKind == kind) return;
  if (infoWndShown) InvalWndRect(wnd, &infoWndRect);
  infoWndKind = kind;
  if (infoWndPict == nullptr) return;
  tagRECT part;
  GetAreaFromRoomPart(kind, part);
  tagRECT f;
  GetPictFrame(infoWndPict, &f);
  int32_t w = f.right - f.left, h = f.bottom - f.top;
  infoWndCorner = static_cast<int16_t>(kind - 4);
  // kind is also a room part number, and it decides which corner of that part the window keeps:
  // bottom right for 7, bottom left for 4, top left otherwise. The window thus grows from that
  // corner to the size of its picture.
  if (kind == 7) infoWndRect = MakeRect(part.right - w, part.bottom - h, part.right, part.bottom);
  else if (kind == 4) infoWndRect = MakeRect(part.left, part.bottom - h, part.left + w, part.bottom);
  else infoWndRect = MakeRect(part.left, part.top, part.left + w, part.top + h);
  infoWndShown = 1;
  if (infoWndRect.bottom > 0) {
    tagRECT r;
    DrawPersonInfo(r);
  }
}

void OwnCardBasisView::HideInfoWndDraw() {
  if (infoWndShown) InvalWndRect(wnd, &infoWndRect);
  infoWndShown = 0;
  infoWndKind = -1;
}

// Centred across the window with its lower edge 6 pixels above the bottom. In a window of 792 by
// 556 the default of 400 by 200 gives left 196, top 350 and bottom 550.
tagRECT OwnCardBasisView::GetRectGameEndWnd(PicHandle picture) {
  tagRECT f = MakeRect(0, 0, 400, 200);
  if (picture) GetPictFrame(picture, &f);
  tagRECT w;
  GetWndPortRect(wnd, w);
  int32_t pw = f.right - f.left, ph = f.bottom - f.top;
  int32_t left = (w.right - w.left - pw) / 2;
  return MakeRect(left, w.bottom - 6 - ph, left + pw, w.bottom - 6);
}

bool OwnCardBasisView::DoMischenEtcVideo(int16_t dealer) {
  SkatViewHost& host = ViewHost();
  int16_t room = GetMovieRoom();
  // Bit 0 of animationSkips leaves out this first clip. Sound 1501 is then played by itself, as it
  // is for dealer 0; otherwise its number is handed over with the clip.
  bool clips = pref && pref->animationOn && !(pref->animationSkips & 1);
  if (dealer != 0 && clips) {
    int16_t kind = GetKartenspiel() == 0 ? (dealer == 2 ? 2 : 3) : static_cast<int16_t>(dealer - 1);
    host.StartVideo(wnd, kind, room, 1501, -1, true, true);
  } else {
    host.PlaySkatSound(1501, -1, 0);
  }
  if (GetKartenspiel() == 0) {
    host.StartVideo(wnd, static_cast<int16_t>(8 + dealer), room, 0, -1, false, true);
    host.StartVideo(wnd, 15, room, 0, -1, false, true);
    host.StartVideo(wnd, 16, room, 0, -1, false, true);
  } else {
    host.StartVideo(wnd, static_cast<int16_t>(dealer + 4), room, 0, -1, false, true);
    host.StartVideo(wnd, 11, room, 0, -1, false, true);
    host.StartVideo(wnd, 12, room, 0, -1, false, true);
    host.StartVideo(wnd, 13, room, 0, -1, false, true);
  }
  // The result is that of this last clip alone; the earlier results are not looked at.
  return host.StartVideo(wnd, 14, room, 0, -1, false, true);
}

bool OwnCardBasisView::CanGoToReception(ViewModus mode) {
  // The sound stops first, even when the answer is to stay at the table.
  ViewHost().KillSkatSound();
  int16_t room = GetPlayRoom();
  bool openEnd = IsOpenEndGame();
  if (room == 1) return true;
  if (room >= 2 && room <= 6) {
    switch (mode) {
      case 0: case 4: case 5: case 8: case 10: return true;
      // During bidding and play the human is asked, and a non-zero answer allows leaving. An
      // open-end game uses text 54 or 55, any other game 57. Modes not listed refuse without a
      // question.
      case 1: return Mac_NoteOK(1400, openEnd ? 54 : 57, "") != 0;
      case 2: case 3: case 6: return Mac_NoteOK(1400, openEnd ? 55 : 57, "") != 0;
      default: return false;
    }
  }
  if (room == 7 || room == 8) {
    // In rooms 7 and 8 an open-end game may be left freely between games, and any other once it is
    // finished. Everything else leads to the question.
    if (openEnd && (mode == 0 || mode == 4 || mode == 5 || mode == 8 || mode == 10)) return true;
    if (!openEnd && ViewHost().IsPersSpielFinish()) return true;
    return Mac_NoteOK(1400, 56, "") != 0;
  }
  return false;
}

int32_t OwnCardBasisView::GetGewinnerw(int16_t, int32_t stake) {
  // Open-end games pay nothing. A result of -2 further down marks an end rule with no amount and
  // skips the payout factors.
  if (IsOpenEndGame() || pref == nullptr) return 0;
  double value;
  switch (pref->playMode) {
    case kPlayModeLiga: value = static_cast<double>(stake) * (pref->ligaPlayers - 1); break;
    case kPlayModeLearn: value = 0; break;
    case kPlayModePokal: {
      double e = static_cast<double>(stake) * 3;
      // The stake times three doubles with each match day after the first, at most 39 times. A
      // stake of 10 over 3 match days gives 30, 60, 120; rooms 2 and 3 pay 30 of it, rooms 7 and 8
      // pay 80, the others 60.
      for (int32_t k = 1; k < pref->ligaMatchDays && k < 40; ++k) e *= 2;
      int16_t room = GetPlayRoom();
      if (room == 2 || room == 3) value = e / 4;
      else if (room == 7 || room == 8) value = 2 * e / 3;
      else value = e / 2;
      value = std::floor(value);
      if (value > 2147483637.0) value = 2147483637.0;
      break;
    }
    default:
      switch (pref->seriesEndRule) {
        case 1: case 2: case 4: case 8: value = static_cast<double>(stake) * 2; break;
        default: return -2;
      }
  }
  if (pref->payoutMode) value *= 5;
  for (int bit = 0; bit < 7; ++bit)
    if (pref->storyRoomFlags & (1 << bit))
      value = std::ceil(value * (1.0 + pref->payoutSurcharges[bit] / 100.0) - 0.5);
  // The sum is kept as a double and capped before the cast, since a value beyond the 32-bit range
  // could not be converted.
  if (value > 2147483637.0) value = 2147483637.0;
  return static_cast<int32_t>(value);
}
