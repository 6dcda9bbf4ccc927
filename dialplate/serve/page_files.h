// The page's files, built into the program from serve/page/ (embed_page.cmake), read from nowhere
// at run time.
//
// Contract.  kPageFiles lists each file by the path it is served at ("/",
// "/page.js", "/page.css"), its Content-Type and its bytes; findPageFile
// gives the one of a path, or null.
#pragma once

#include <cstddef>
#include <string_view>

struct PageFile {
  const char* path;
  const char* type;
  std::string_view bytes;
};

const PageFile* findPageFile(std::string_view path);
