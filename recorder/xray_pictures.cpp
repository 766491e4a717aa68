/*
 * Composes each picture's X-ray from the watched adapter into one reused frame, then passes that
 * on in its place.
 */
#include "recorder/xray_pictures.hpp"

#include "xray/xray_composer.hpp"

namespace recorder {

XrayPictures::XrayPictures(emulator::AdapterWatch& watch, runs::PictureSink& next)
    : watch_(watch), next_(next)
{
}

void XrayPictures::Take(const emulator::Frame& picture, bool last_of_mode)
{
    run_xray_.Compose(watch_.View(picture), {}, xray_);
    next_.Take(xray_, last_of_mode);
}

} // namespace recorder
