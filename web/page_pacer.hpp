// Waiting in the page. The page has one thread, and the program's main
// sequence runs on it unchanged: where the machine would sleep, it hands the
// thread back to the page instead (Asyncify unwinds the program's stack and
// a browser timer rewinds it), so the page draws and stays responsive while
// the program runs. The machine's real clock (emulator/real_clock.hpp) is
// implemented here that way.
#pragma once

namespace web {

// Hands the thread to the page for a moment if it has not had it for a
// while: for runs that never wait (the virtual clock).
void LetThePageRun();

} // namespace web
