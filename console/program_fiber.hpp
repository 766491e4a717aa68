// The program's main sequence on a stack of its own, in the thread that runs
// the session: the session resumes it, and it hands control back from deep
// inside a store or a port read, where the machine has an event for the
// face. The implementation is chosen at link time: Boost.Context's fiber on
// the host, emscripten's fibers in the page.
#pragma once

#include <functional>
#include <memory>

namespace console {

class ProgramFiber
{
  public:
    // `body` starts at the first Resume.
    explicit ProgramFiber(std::function<void()> body);
    // A body that has not returned is let go: on the host its stack is
    // unwound, in the page (which unwinds nothing) its stack is freed.
    ~ProgramFiber();
    ProgramFiber(const ProgramFiber&) = delete;
    ProgramFiber& operator=(const ProgramFiber&) = delete;

    // Runs the body until it yields or returns; an exception it lets out
    // comes out here. False once the body has returned.
    bool Resume();
    // From inside the body: back to Resume's caller, until resumed.
    void Yield();

    bool Finished() const;

  private:
    struct Stack;
    std::unique_ptr<Stack> stack_;
};

} // namespace console
