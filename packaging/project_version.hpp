// The version of the installed programs, made at build time from the
// project's version and, in a git checkout, `git describe`.
#pragma once

namespace project {

// Such as "1.0.0" or "1.0.0+3f2a9c1.dirty".
extern const char* const Version;

} // namespace project
