// The program's stack on the host: a Boost.Context fiber, whose switch is a
// few instructions (no system call), on a stack with a guard page below it.
//
// AddressSanitizer knows one stack per thread unless it is told of each
// switch: an exception thrown on the program's stack would be unwound with
// the wrong stack's bounds (a warning on standard error, stale poison left
// behind, false reports later). So every switch here is told to it, where
// it is present, and a program let go before its end is unwound by an
// exception of ours, thrown once its stack is announced, rather than by
// the fiber's own forced unwind, which switches unannounced.
#include "console/program_fiber.hpp"

#include <boost/context/fiber.hpp>
#include <boost/context/preallocated.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#include <cstddef>
#include <exception>
#include <utility>

// AddressSanitizer's runtime defines these; in a build without it the weak
// references stay null and no switch is announced.
extern "C" {
[[gnu::weak]] void __sanitizer_start_switch_fiber(void** fake_stack_save, const void* bottom,
                                                  std::size_t size);
[[gnu::weak]] void __sanitizer_finish_switch_fiber(void* fake_stack_save, const void** bottom_old,
                                                   std::size_t* size_old);
}

namespace console {

namespace {

// The programs are written for a 4000-byte DOS stack; the emulated PC under
// them (bus, beam, scan-out) and a sanitizer's larger frames want more.
constexpr std::size_t StackBytes = 1024 * 1024;

struct StackBounds
{
    const void* bottom = nullptr;
    std::size_t size = 0;
};

// Just before a switch to the stack `to`. `fake_frames` keeps the leaving
// stack's frames that outlive their call (use-after-return detection)
// until it is switched back to; none for a stack left for good.
void Leaving(void** fake_frames, const StackBounds& to)
{
    if (__sanitizer_start_switch_fiber != nullptr) {
        __sanitizer_start_switch_fiber(fake_frames, to.bottom, to.size);
    }
}

// Just after a switch, on the stack arrived at: `fake_frames` as Leaving
// kept them. `from`, where given, learns the bounds of the stack left.
void Arrived(void* fake_frames, StackBounds* from)
{
    if (__sanitizer_finish_switch_fiber != nullptr) {
        __sanitizer_finish_switch_fiber(fake_frames, from != nullptr ? &from->bottom : nullptr,
                                        from != nullptr ? &from->size : nullptr);
    }
}

// Thrown by Yield into a program let go before its end: its stack unwinds.
struct LetGo
{
};

} // namespace

struct ProgramFiber::Stack
{
    boost::context::fiber program; // the program, while it is not running
    boost::context::fiber caller;  // whoever resumed it, while it runs
    StackBounds program_bounds;
    StackBounds caller_bounds; // learnt on each arrival on the program's stack
    void* program_fake_frames = nullptr;
    void* caller_fake_frames = nullptr;
    std::exception_ptr escaped;
    bool letting_go = false;
    bool finished = false;

    // From the caller's stack to the program's, until it yields or returns.
    void SwitchIn()
    {
        Leaving(&caller_fake_frames, program_bounds);
        program = std::move(program).resume();
        Arrived(caller_fake_frames, nullptr);
    }
};

ProgramFiber::ProgramFiber(std::function<void()> body) : stack_(std::make_unique<Stack>())
{
    Stack& stack = *stack_;
    boost::context::protected_fixedsize_stack allocator(StackBytes);
    const boost::context::stack_context context = allocator.allocate();
    // The whole mapping, guard page included, ends at context.sp.
    stack.program_bounds = {static_cast<const char*>(context.sp) - context.size, context.size};
    stack.program = boost::context::fiber(
        std::allocator_arg, boost::context::preallocated(context.sp, context.size, context),
        allocator, [&stack, body = std::move(body)](boost::context::fiber&& caller) {
            Arrived(nullptr, &stack.caller_bounds);
            stack.caller = std::move(caller);
            if (!stack.letting_go) {
                try {
                    body();
                } catch (const LetGo&) {
                    // let go: its stack has unwound
                } catch (...) {
                    stack.escaped = std::current_exception();
                }
            }
            stack.finished = true;
            // The fiber frees this stack once back on the caller's.
            Leaving(nullptr, stack.caller_bounds);
            return std::move(stack.caller);
        });
}

ProgramFiber::~ProgramFiber()
{
    // A body not yet returned (or never started) is resumed to unwind,
    // while the rest of the stack's record still stands, and again for as
    // long as it catches that and yields once more; what it throws
    // meanwhile is not wanted.
    Stack& stack = *stack_;
    stack.letting_go = true;
    while (!stack.finished) {
        stack.SwitchIn();
    }
}

bool ProgramFiber::Resume()
{
    Stack& stack = *stack_;
    if (stack.finished) {
        return false;
    }
    stack.SwitchIn();
    if (stack.escaped) {
        std::rethrow_exception(std::exchange(stack.escaped, nullptr));
    }
    return !stack.finished;
}

void ProgramFiber::Yield()
{
    Stack& stack = *stack_;
    Leaving(&stack.program_fake_frames, stack.caller_bounds);
    stack.caller = std::move(stack.caller).resume();
    Arrived(stack.program_fake_frames, &stack.caller_bounds);
    if (stack.letting_go) {
        throw LetGo{};
    }
}

bool ProgramFiber::Finished() const
{
    return stack_->finished;
}

} // namespace console
