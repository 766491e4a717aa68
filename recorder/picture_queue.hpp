// Pictures handed from the thread that runs the emulated PC to the thread
// that encodes them, through a few slots allocated once: the queue, not the
// length of the run, sets how much memory pictures take. The giver waits
// while every slot is full, the taker while every slot is empty.
#pragma once

#include "emulator/frame.hpp"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace recorder {

class PictureQueue
{
  public:
    struct Entry
    {
        emulator::Frame frame;
        bool last_of_mode = false;
    };

    explicit PictureQueue(size_t slots);

    // Giver: copies the picture in, waiting for a free slot; false when the
    // taker has given up.
    bool Put(const emulator::Frame& frame, bool last_of_mode);
    // Giver: there are no more pictures.
    void Close();

    // Taker: the oldest picture, waiting for one; null once the giver has
    // closed and every picture is taken, or once given up. It stays valid
    // until Done.
    const Entry* Next();
    // Taker: done with the picture Next returned.
    void Done();
    // Either side: no more pictures are taken; a giver waiting is let go.
    void GiveUp();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> slots_;
    size_t oldest_ = 0;
    size_t held_ = 0; // pictures in the queue, the one being taken included
    bool closed_ = false;
    bool given_up_ = false;
};

} // namespace recorder
