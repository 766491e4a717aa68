/*
 * Reports a recording without pictures as a RecordError with the ordinary failure status.
 */
#include "recorder/recording.hpp"

#include "recorder/record_error.hpp"

namespace recorder {

void RequireSomePicture(bool any)
{
    if (!any) {
        throw RecordError("no graphics picture in the span asked for: check --from and --to");
    }
}

} // namespace recorder
