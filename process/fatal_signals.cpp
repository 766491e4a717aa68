#include "process/fatal_signals.hpp"

#include "process/signal_lists.hpp"

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>

namespace process {

namespace {

struct Slot
{
    bool taken = false; // changed under the registry's lock only
    std::atomic<UndoOnFatalSignal::Step> step{nullptr};
    std::atomic<const void*> context{nullptr};
    std::atomic<unsigned> order{0};
};

static_assert(std::atomic<UndoOnFatalSignal::Step>::is_always_lock_free &&
                  std::atomic<const void*>::is_always_lock_free &&
                  std::atomic<unsigned>::is_always_lock_free,
              "read in the signal handler");

// A pending output or two, a terminal, an encoder: a handful at most.
std::array<Slot, 8> Slots;
std::mutex Registry;
unsigned Held = 0;      // under Registry
unsigned NextOrder = 1; // under Registry
std::array<struct sigaction, FatalSignals.size()> Previous{};
std::array<bool, FatalSignals.size()> Installed{};

void RunUndoSteps()
{
    // Newest first: what was set up last may depend on what came before.
    for (;;) {
        Slot* newest = nullptr;
        unsigned newest_order = 0;
        for (Slot& slot : Slots) {
            const unsigned order = slot.order.load(std::memory_order_acquire);
            if (slot.step.load(std::memory_order_acquire) != nullptr && order > newest_order) {
                newest = &slot;
                newest_order = order;
            }
        }
        if (newest == nullptr) {
            return;
        }
        const UndoOnFatalSignal::Step step = newest->step.exchange(nullptr);
        if (step != nullptr) {
            step(newest->context.load(std::memory_order_acquire));
        }
    }
}

extern "C" void UndoAndDie(int signal_number)
{
    RunUndoSteps();
    // Raised again with its default action: held while this handler runs,
    // it is delivered as the handler returns, and ends the process. (A
    // fault the handler returns to raises it once more, which ends it too.)
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void InstallHandlers()
{
    struct sigaction action
    {
    };
    action.sa_handler = UndoAndDie;
    // Nothing interrupts the undoing.
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < FatalSignals.size(); ++i) {
        Installed[i] = sigaction(FatalSignals[i], nullptr, &Previous[i]) == 0 &&
                       Previous[i].sa_handler != SIG_IGN &&
                       sigaction(FatalSignals[i], &action, nullptr) == 0;
    }
}

void RestoreHandlers()
{
    for (size_t i = 0; i < FatalSignals.size(); ++i) {
        if (Installed[i]) {
            sigaction(FatalSignals[i], &Previous[i], nullptr);
            Installed[i] = false;
        }
    }
}

} // namespace

void UndoOnFatalSignal::Hold(Step step, const void* context)
{
    Drop();
    const std::lock_guard lock(Registry);
    for (size_t i = 0; i < Slots.size(); ++i) {
        Slot& slot = Slots[i];
        if (slot.taken) {
            continue;
        }
        slot.taken = true;
        slot.context.store(context, std::memory_order_release);
        slot.order.store(NextOrder++, std::memory_order_release);
        slot.step.store(step, std::memory_order_release);
        slot_ = static_cast<int>(i);
        if (Held++ == 0) {
            InstallHandlers();
        }
        return;
    }
    throw std::length_error("too many undo steps held for fatal signals");
}

void UndoOnFatalSignal::Drop()
{
    if (slot_ < 0) {
        return;
    }
    const std::lock_guard lock(Registry);
    Slot& slot = Slots[static_cast<size_t>(slot_)];
    slot.step.store(nullptr, std::memory_order_release);
    slot.taken = false;
    slot_ = -1;
    if (--Held == 0) {
        RestoreHandlers();
    }
}

} // namespace process
