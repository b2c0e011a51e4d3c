// The pictures of the daily calendar and the gem collection, drawn by code into the sprite atlas:
// the day cell, its selection ring and solved badge, and for each of the twelve months its gem
// ("daily_gem_<i>"), the cover of a month box holding gems ("daily_gem_cover_<i>") and the
// cover of an empty one ("daily_gem_lock_<i>"), i = 0 (January) to 11.
#pragma once
#include <string>

namespace scenes {

std::string MonthGemSprite(int monthIndex);
// The halo behind the gem just earned ("daily_gem_glow").
std::string GemGlowSprite();
std::string MonthCoverSprite(int monthIndex);
std::string MonthLockSprite(int monthIndex);
// Adds the pictures once (drawn when first shown); later calls find them there.
void RegisterDailySprites();

}  // namespace scenes
