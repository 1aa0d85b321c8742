/*
 * Links the sound and clip code to the table view that currently sits in the window slots. The
 * default link looks its view up anew on each call and keeps no pointer, so a changed slot takes
 * effect at once. Without a view its queries answer 0 or an empty rectangle and its actions do
 * nothing.
 */
#include "views/MediaTable.h"

#include "platform/ProgramState.h"
#include "views/SkatView.h"

namespace {

OwnCardBasisView* TableView() { return dynamic_cast<OwnCardBasisView*>(gSkatWndViews[0]); }

class WindowSlotTable : public MediaTable {
 public:
  bool Exists() override { return TableView() != nullptr; }
  int16_t GetSpielTyp() override {
    OwnCardBasisView* v = TableView();
    return v != nullptr ? v->GetSpielTyp() : 0;
  }
  int16_t GetMovieRoom() override {
    OwnCardBasisView* v = TableView();
    return v != nullptr ? v->GetMovieRoom() : 0;
  }
  HWND Window() override { return gSkatWnd[0]; }
  void GetAreaFromRoomPart(int16_t part, tagRECT& r) override {
    r = tagRECT{0, 0, 0, 0};
    if (OwnCardBasisView* v = TableView()) v->GetAreaFromRoomPart(part, r);
  }
  void RedrawClipped(HWND window, const tagRECT& box) override {
    OwnCardBasisView* v = TableView();
    if (v == nullptr || window == nullptr) return;
    HWND old = nullptr;
    GetPort(&old);
    // Port and clip are changed for this one drawing and both put back afterwards; otherwise later
    // drawing in the window would stay cut to box.
    SetPortA(window);
    tagRECT whole;
    TakeMaxClip(window, &whole);
    ClipRect(&box);
    v->Draw(box);
    ClipRect(&whole);
    if (old != nullptr) SetPortA(old);
  }
  void AfterAufheben() override {
    if (OwnCardBasisView* v = TableView()) v->SetViewModusAfterAufheben(1);
  }
  void RedrawVorraum(HWND window) override {
    SkatView* town = dynamic_cast<SkatView*>(gSkatWndViews[16]);
    if (town == nullptr || window == nullptr) return;
    tagRECT r;
    TakeMaxClip(window, &r);
    town->Draw(r);
  }
};

WindowSlotTable gDefaultTable;
MediaTable* gTable = &gDefaultTable;

}  // namespace

MediaTable& CurrentMediaTable() { return *gTable; }

MediaTable* SetMediaTable(MediaTable* table) {
  MediaTable* old = gTable;
  // gTable is never null, so CurrentMediaTable can dereference it unchecked.
  gTable = table != nullptr ? table : &gDefaultTable;
  return old;
}
