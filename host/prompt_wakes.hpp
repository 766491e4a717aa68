// A paced program sleeps most of every frame and must wake on time at each
// retrace. This asks the host scheduler for prompt wakes for the whole
// process: a timer slack of 1 ns, and the lowest real-time priority where
// allowed (else a short time slice). The program's entry asks for it when it
// runs on the real clock; nothing asks for it behind its back.
#pragma once

namespace host {

void RequestPromptWakes();

} // namespace host
