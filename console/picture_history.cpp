#include "console/picture_history.hpp"

namespace console {

KeptPicture& PictureHistory::Next()
{
    if (ring_.size() < StepsBack + 1) {
        // Reserved whole at once: a kept picture holds the adapter, planes
        // and all, which a growing vector would move again and again.
        ring_.reserve(StepsBack + 1);
        ring_.emplace_back();
        newest_ = ring_.size() - 1;
    } else {
        newest_ = (newest_ + 1) % ring_.size();
    }
    back_ = 0;
    return ring_[newest_];
}

void PictureHistory::Keep(const emulator::Frame& frame)
{
    Next().Take(frame);
}

void PictureHistory::Keep(const emulator::AdapterView& view)
{
    Next().Take(view);
}

const KeptPicture& PictureHistory::Shown() const
{
    return ring_[(newest_ + ring_.size() - back_) % ring_.size()];
}

bool PictureHistory::Back()
{
    if (back_ + 1 >= ring_.size()) {
        return false;
    }
    ++back_;
    return true;
}

bool PictureHistory::Forward()
{
    if (back_ == 0) {
        return false;
    }
    --back_;
    return true;
}

size_t PictureHistory::MemoryBytes() const
{
    size_t bytes = 0;
    for (const KeptPicture& kept : ring_) {
        bytes += kept.MemoryBytes();
    }
    return bytes;
}

} // namespace console
