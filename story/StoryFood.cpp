/*
 * Builds the global dish and drink tables from numbers compiled in here and texts loaded by string
 * id. WandelDrinksAndNahrungInPCCode has to run first, as it clears both tables and fills in
 * prices and food values. TakeEnglishFoodTexts can then replace names and recipes while leaving
 * those numbers alone. Row 0 of each table is a placeholder, so real entries start at 1.
 */
#include "story/StoryFood.h"

#include <cstdio>
#include <cstring>

#include "platform/MACDEFPC.h"

namespace {

// Here kcal stands before ml, the reverse of the argument order of FitnessView::EatSomeThink.
struct Values {
  int16_t price, kcal, ml;
};
// Entry i - 1 belongs to table row i, whose name has the id kDishNameBase + i. Inserting or moving
// an entry therefore pairs the later numbers with the wrong names unless the strings move too.
const Values kDishes[kNahrungRows - 1] = {
    {450, 480, 40},
    {500, 557, 40},
    {1000, 329, 40},
    {1200, 700, 120},
    {1200, 717, 120},
    {800, 1100, 250},
    {650, 714, 250},
    {200, 350, 40},
    {500, 700, 45},
    {800, 650, 60},
    {750, 650, 65},
    {500, 170, 50},
    {700, 300, 140},
    {1000, 480, 70},
    {2000, 1615, 200},
    {900, 787, 60},
    {1200, 350, 100},
    {1450, 1252, 300},
    {950, 704, 120},
    {800, 776, 200},
    {1200, 464, 130},
    {1100, 878, 150},
    {1100, 628, 190},
    {1000, 500, 50},
    {900, 639, 90},
    {1000, 500, 100},
    {1000, 495, 40},
    {1500, 890, 100},
    {1100, 620, 180},
    {800, 600, 160},
    {1200, 650, 220},
    {750, 469, 170},
    {900, 548, 140},
    {1100, 418, 120},
    {900, 512, 160},
    {1000, 250, 150},
    {1200, 467, 100},
    {1200, 953, 90},
    {1150, 400, 140},
    {700, 390, 40},
    {700, 589, 140},
    {750, 573, 230},
    {700, 333, 40},
    {800, 449, 250},
    {750, 651, 100},
    {850, 350, 60},
    {550, 500, 120},
    {500, 418, 80},
};
// Ordered like the dishes: the first entry goes to row 1 and takes the string kDrinkNameBase + 1.
const Values kDrinkValues[kDrinkRows - 1] = {
    {200, 335, 500},
    {300, 655, 500},
    {400, 210, 500},
    {200, 0, 500},
    {300, 235, 500},
    {300, 235, 500},
    {300, 235, 500},
    {200, 5, 250},
    {250, 10, 250},
    {250, 20, 250},
    {250, 30, 250},
    {250, 0, 250},
    {250, 0, 250},
    {250, 0, 250},
    {250, 5, 250},
    {250, 20, 250},
    {250, 25, 250},
    {380, 134, 1000},
    {400, 118, 820},
    {350, 59, 250},
    {350, 294, 330},
    {300, 131, 300},
    {350, 280, 500},
    {350, 80, 350},
    {450, 216, 300},
};

// N comes from the array itself, so the load gets the true field size. The field starts out empty
// in case nothing is loaded, and the last byte is forced to 0 to end a text that fills it.
template <size_t N>
void Text(char (&field)[N], uint16_t id) {
  field[0] = 0;
  LoadProgramString(id, field, N);
  field[N - 1] = 0;
}

}  // namespace

OneNahrungEle gNahrung[kNahrungRows];
OneDrinkEle gDrinks[kDrinkRows];

void WandelDrinksAndNahrungInPCCode() {
  std::memset(gNahrung, 0, sizeof gNahrung);
  std::memset(gDrinks, 0, sizeof gDrinks);
  std::strcpy(gNahrung[0].name, "***");
  std::strcpy(gDrinks[0].name, "***");
  for (int i = 1; i < kNahrungRows; ++i) {
    const Values& v = kDishes[i - 1];
    gNahrung[i].price = v.price;
    gNahrung[i].kcal = v.kcal;
    gNahrung[i].ml = v.ml;
    Text(gNahrung[i].name, static_cast<uint16_t>(kDishNameBase + i));
  }
  for (int i = 1; i < kDrinkRows; ++i) {
    const Values& v = kDrinkValues[i - 1];
    gDrinks[i].price = v.price;
    gDrinks[i].kcal = v.kcal;
    gDrinks[i].ml = v.ml;
    Text(gDrinks[i].name, static_cast<uint16_t>(kDrinkNameBase + i));
    // Earlier rows keep the empty recipe left by the memset.
    if (i >= kFirstRecipeRow) Text(gDrinks[i].recipe, static_cast<uint16_t>(kRecipeBase + i));
  }
}

void TakeEnglishFoodTexts(FoodTextSource source) {
  if (source == nullptr) source = LoadProgramString;
  // Takes the size explicitly, since a plain pointer no longer carries the array length that Text
  // deduces.
  auto text = [source](char* field, size_t size, int id) {
    field[0] = 0;
    source(static_cast<uint16_t>(id), field, size);
    field[size - 1] = 0;
  };
  for (int i = 1; i < kNahrungRows; ++i) text(gNahrung[i].name, sizeof gNahrung[i].name, kEnglishDishBase + i);
  for (int i = 1; i < kDrinkRows; ++i) {
    // Each drink owns two neighbouring ids, name then recipe: row 3 uses base + 6 and base + 7.
    text(gDrinks[i].name, sizeof gDrinks[i].name, kEnglishDrinkBase + 2 * i);
    if (i >= kFirstRecipeRow) text(gDrinks[i].recipe, sizeof gDrinks[i].recipe, kEnglishDrinkBase + 1 + 2 * i);
    else gDrinks[i].recipe[0] = '\0';
  }
}
