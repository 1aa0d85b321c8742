// The restaurant's menu: 48 dishes and 25 drinks (row 0 of each is "***",
// nothing), with price in hundredths, kilocalories and millilitres. The names
// and recipes are texts of the program's string table, so they have one UTF-8
// source and reach the tables in the Windows character set like every text.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct OneNahrungEle {
  char name[30];
  int16_t price;
  int16_t kcal;
  int16_t ml;
};
struct OneDrinkEle {
  char name[30];
  int16_t price;
  int16_t kcal;
  int16_t ml;
  char recipe[195];
};
#pragma pack(pop)
static_assert(sizeof(OneNahrungEle) == 36, "a dish row is 36 bytes");
static_assert(sizeof(OneDrinkEle) == 231, "a drink row is 231 bytes");

constexpr int kNahrungRows = 49;
constexpr int kDrinkRows = 26;
// String ids of the names and recipes: dish i at 5100 + i, drink i at 5150 + i,
// recipe of drink i at 5170 + i (drinks 18..25 only).
constexpr uint16_t kDishNameBase = 5100;
constexpr uint16_t kDrinkNameBase = 5150;
constexpr uint16_t kRecipeBase = 5170;
constexpr int kFirstRecipeRow = 18;

extern OneNahrungEle gNahrung[kNahrungRows];
extern OneDrinkEle gDrinks[kDrinkRows];

// Fills the names and recipes of both tables from the string table.
void WandelDrinksAndNahrungInPCCode();

// The English program's texts of the menu, from its string table: drink i
// takes its name from 657 + 2i and its recipe from 658 + 2i (drinks 18..25;
// the others have none), dish i its name from 708 + i.
constexpr uint16_t kEnglishDrinkBase = 657;
constexpr uint16_t kEnglishDishBase = 708;
// Where the texts come from (the program's string table unless told).
using FoodTextSource = void (*)(uint16_t id, char* buffer, size_t size);
void TakeEnglishFoodTexts(FoodTextSource source = nullptr);
