#pragma once
// The tags of character selection's buttons, named once.
namespace choose_char_tags {

inline constexpr int kBack = 101, kNext = 102, kPrevious = 103;

}  // namespace choose_char_tags
