#pragma once
// The album in play for the monkey: a session's pictures folder filled before it starts with
// readable pictures and the files a folder can hold that are none (empty, cut short, not a
// picture, huge, a link, a folder, a pipe), and at its end every picture accounted for.
#include <string>
#include <vector>

namespace monkey {

// Puts `pictures` readable pictures and one file of each bad kind in `dir` (made if missing).
void fillPicturesFolder(const std::string& dir, int pictures);

// Every regular file with a picture's name that `dir` held before the session (`before`), and
// every one the log says was kept since, is in `dir` or in the trash at `trashDir` (a
// .trashinfo naming it, with its file): "" when so, else what is missing.
std::string missingPictures(const std::string& dir, const std::string& trashDir, const std::vector<std::string>& before);

// The regular files with a picture's name in `dir`, as full paths.
std::vector<std::string> picturesIn(const std::string& dir);

}  // namespace monkey
