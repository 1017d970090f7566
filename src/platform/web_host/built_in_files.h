#pragma once
// The page's file layout: the data files come packed with the page into a folder of their own
// and are put into the program's folder, which lives in the browser's storage beside the files
// the program writes (kalvr.cfg, spool.tmp, Math_NN.Mth), at every start.
#include <string>

namespace platform {

// The folder the page unpacks its data files into, and the program's folder in the browser's
// storage, which is also its current folder.
inline constexpr const char* kPackedDataDir = "/kalvera-data";
inline constexpr const char* kProgramDir = "/kalvera";

// Copies every plain file of from into to, replacing what is there, each with the same fixed
// time stamp so that the storage sees it unchanged from one start to the next. Answers an empty
// string or what went wrong (the files copied before it stay).
std::string install_built_in_files(const std::string& from, const std::string& to);

}  // namespace platform
