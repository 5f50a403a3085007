// The time a benchmark's saves spend committing: fsync and rename are
// interposed (linking this in replaces them for the whole program) and
// their time added up, so that a save can be split into writing and
// making the new file durable and putting it in place.
#pragma once

namespace bench {

// Starts the count again at zero.
void ResetCommitTime();
// Seconds spent in fsync and rename since the last reset.
double CommitSeconds();

}  // namespace bench
