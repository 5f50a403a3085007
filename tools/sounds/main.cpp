// alarm_sound <folder>: writes the brainstorm alarm as alarm301.wav there.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/sounds/AlarmWave.h"

int main(int argc, char** argv)
{
    // Exit codes: 2 for a wrong call, 1 for a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: alarm_sound <folder>\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/alarm301.wav";
    const std::vector<uint8_t> wave = sounds::MakeAlarmWave();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
    out.close();
    // Closing flushes what is still buffered, so testing after it catches a failed open, write or
    // flush in one place.
    if (!out) {
        std::fprintf(stderr, "alarm_sound: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
