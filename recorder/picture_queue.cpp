/*
 * A bounded ring handing pictures from one thread to another under one mutex and condition
 * variable. Put waits while full; Next lends the oldest entry, which stays counted until Done
 * frees its slot. Close lets the remaining entries drain, whereas GiveUp ends both sides at once.
 */
#include "recorder/picture_queue.hpp"

namespace recorder {

PictureQueue::PictureQueue(size_t slots) : slots_(slots) {}

bool PictureQueue::Put(const emulator::Frame& frame, bool last_of_mode)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return given_up_ || held_ < slots_.size(); });
    if (given_up_) {
        return false;
    }
    // Assignment reuses the slot's storage once it has held a picture.
    Entry& entry = slots_[(oldest_ + held_) % slots_.size()];
    entry.frame = frame;
    entry.last_of_mode = last_of_mode;
    ++held_;
    changed_.notify_all();
    return true;
}

void PictureQueue::Close()
{
    const std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

const PictureQueue::Entry* PictureQueue::Next()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_ > 0 || closed_ || given_up_; });
    // The entry is read after the lock is released: Put cannot reuse its slot while held_ counts
    // it.
    return held_ > 0 && !given_up_ ? &slots_[oldest_] : nullptr;
}

void PictureQueue::Done()
{
    const std::lock_guard lock(mutex_);
    // Call once per entry from Next, after its last use.
    oldest_ = (oldest_ + 1) % slots_.size();
    --held_;
    changed_.notify_all();
}

void PictureQueue::GiveUp()
{
    const std::lock_guard lock(mutex_);
    given_up_ = true;
    changed_.notify_all();
}

} // namespace recorder
