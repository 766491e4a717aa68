// The program's stack in the page: one of emscripten's fibers. A switch
// unwinds the WebAssembly stack it leaves into its Asyncify buffer and
// rewinds the one it enters (asyncify_only.json names every function that
// can be on either stack then). The page unwinds no exception, so a run
// let go before its end is simply not resumed: its stack is freed with the
// fiber, and nothing on it owns memory of its own.
#include "console/program_fiber.hpp"

#include <emscripten/fiber.h>

#include <vector>

namespace console {

namespace {

// The programs are written for a 4000-byte DOS stack; the emulated PC under
// them (bus, beam, scan-out) wants more.
constexpr size_t StackBytes = 256 * 1024;
// What a switch saves of the locals of the functions on a stack.
constexpr size_t AsyncifyBytes = 64 * 1024;

} // namespace

struct ProgramFiber::Stack
{
    emscripten_fiber_t program;
    emscripten_fiber_t caller;
    std::vector<char> program_stack = std::vector<char>(StackBytes);
    std::vector<char> program_saved = std::vector<char>(AsyncifyBytes);
    std::vector<char> caller_saved = std::vector<char>(AsyncifyBytes);
    std::function<void()> body;
    bool finished = false;

    static void Enter(void* stack)
    {
        Stack& self = *static_cast<Stack*>(stack);
        self.body();
        self.finished = true;
        emscripten_fiber_swap(&self.program, &self.caller);
    }
};

ProgramFiber::ProgramFiber(std::function<void()> body) : stack_(std::make_unique<Stack>())
{
    Stack& stack = *stack_;
    stack.body = std::move(body);
    emscripten_fiber_init(&stack.program, &Stack::Enter, &stack, stack.program_stack.data(),
                          stack.program_stack.size(), stack.program_saved.data(),
                          stack.program_saved.size());
}

ProgramFiber::~ProgramFiber() = default;

bool ProgramFiber::Resume()
{
    Stack& stack = *stack_;
    if (stack.finished) {
        return false;
    }
    emscripten_fiber_init_from_current_context(&stack.caller, stack.caller_saved.data(),
                                               stack.caller_saved.size());
    emscripten_fiber_swap(&stack.caller, &stack.program);
    return !stack.finished;
}

void ProgramFiber::Yield()
{
    emscripten_fiber_swap(&stack_->program, &stack_->caller);
}

bool ProgramFiber::Finished() const
{
    return stack_->finished;
}

} // namespace console
