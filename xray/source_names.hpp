// Where in the program an access was made, in words: the seam's source
// site (display/pc.hpp) as the X-ray, its probe and the state's files say
// it, "starfield/frame.cpp:33 starfield::DrawStars", the same text
// whichever compiler built the program.
#pragma once

#include "display/pc.hpp"

#include <string>

namespace xray {

// The function's name with its namespace: the compilers give the bare name
// only, and the code of each top folder of the source tree lives in the
// namespace of the folder's name, except the folders whose code is global
// (the display library, the facilities) or test code.
std::string QualifiedFunction(const pc::SourceSite& site);

// "FILE:LINE FUNCTION"; empty where the site is not known.
std::string SourceText(const pc::SourceSite& site);

// Whether two sites are one function of one file.
bool SameFunction(const pc::SourceSite& a, const pc::SourceSite& b);

} // namespace xray
