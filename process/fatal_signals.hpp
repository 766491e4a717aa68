// What a fatal signal undoes before it ends the process. A signal whose
// default ends the process at once (signal_lists.hpp: Ctrl-\, an abort, a
// crash, SIGUSR1 and the rest) cannot wait for the program to unwind: one
// handler runs the undo steps registered here (a pending output removed,
// the terminal given back, an encoder ended), newest first, and the process
// then dies by that signal, whatever handled it before. The handler is
// installed while any step is registered, and what stood before is put
// back after the last; a signal the process was started to ignore (nohup, a
// shell's trap '') stays ignored.
#pragma once

namespace process {

class UndoOnFatalSignal
{
  public:
    // Called from the handler with the context given: it may make only
    // async-signal-safe calls. Each step runs at most once.
    using Step = void (*)(const void* context);

    UndoOnFatalSignal() = default;
    ~UndoOnFatalSignal() { Drop(); }
    UndoOnFatalSignal(const UndoOnFatalSignal&) = delete;
    UndoOnFatalSignal& operator=(const UndoOnFatalSignal&) = delete;

    // Registers `step` (in place of any this one held); `context` must stay
    // valid until Drop. Throws std::length_error when more steps are held
    // than the handler has room for.
    void Hold(Step step, const void* context);
    // Nothing to undo any more: the work is done, or undone as usual.
    void Drop();

  private:
    int slot_ = -1;
};

} // namespace process
