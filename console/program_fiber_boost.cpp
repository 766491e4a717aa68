// The program's stack on the host: a Boost.Context fiber, whose switch is a
// few instructions (no system call), on a stack with a guard page below it.
#include "console/program_fiber.hpp"

#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#include <exception>
#include <utility>

namespace console {

namespace {

// The programs are written for a 4000-byte DOS stack; the emulated PC under
// them (bus, beam, scan-out) and a sanitizer's larger frames want more.
constexpr std::size_t StackBytes = 1024 * 1024;

} // namespace

struct ProgramFiber::Stack
{
    boost::context::fiber program; // the program, while it is not running
    boost::context::fiber caller;  // whoever resumed it, while it runs
    std::exception_ptr escaped;
    bool finished = false;
};

ProgramFiber::ProgramFiber(std::function<void()> body) : stack_(std::make_unique<Stack>())
{
    Stack& stack = *stack_;
    stack.program = boost::context::fiber(
        std::allocator_arg, boost::context::protected_fixedsize_stack(StackBytes),
        [&stack, body = std::move(body)](boost::context::fiber&& caller) {
            stack.caller = std::move(caller);
            try {
                body();
            } catch (const boost::context::detail::forced_unwind&) {
                throw; // the fiber let go: its stack unwinds
            } catch (...) {
                stack.escaped = std::current_exception();
            }
            stack.finished = true;
            return std::move(stack.caller);
        });
}

ProgramFiber::~ProgramFiber()
{
    // Unwound while the rest of the stack's record still stands.
    stack_->program = boost::context::fiber();
}

bool ProgramFiber::Resume()
{
    if (stack_->finished) {
        return false;
    }
    stack_->program = std::move(stack_->program).resume();
    if (stack_->escaped) {
        std::rethrow_exception(std::exchange(stack_->escaped, nullptr));
    }
    return !stack_->finished;
}

void ProgramFiber::Yield()
{
    stack_->caller = std::move(stack_->caller).resume();
}

bool ProgramFiber::Finished() const
{
    return stack_->finished;
}

} // namespace console
