// Drawing of the card faces, backs and the program and town pictures with cairo,
// and writing them as Windows bitmaps.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/cardgen/Catalogue.h"

namespace cardgen {

// Draws picture `n` of a series of `deck` into an image surface of w x h.
void DrawCardPicture(cairo_t* cr, int w, int h, const Deck& deck, int n);

// A suit sign of a card style centred at (cx, cy), `size` pixels high.
void DrawSuitSign(cairo_t* cr, int style, int suit, double cx, double cy, double size);
// The back of a card style filling w x h.
void DrawCardBack(cairo_t* cr, int w, int h, int style);

// Draws a program or town picture into an image surface of its size.
void DrawPicture(cairo_t* cr, const Picture& p);
// The town anteroom, the story's dialog pictures and the intro (Town.cpp).
void DrawTownPicture(cairo_t* cr, const Picture& p);

// Makes an RGB24 image surface of w x h, cleared white.
cairo_surface_t* NewImage(int w, int h);

// Writes the surface as an uncompressed bottom-up Windows bitmap: 24 bits per
// pixel, or 8 bits with the program palette (ordered dithering). False on a
// write error.
bool WriteBmp(const std::string& path, cairo_surface_t* s, bool eightBit);

// Gives back cairo's and fontconfig's caches (at the end of a run).
void ReleaseDrawingCaches();

// The program palette: 256 entries of 0x00RRGGBB.
const uint32_t* ProgramPalette();

}  // namespace cardgen
