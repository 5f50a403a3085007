// CDesktopSound: the desktop host's sounds. A WAVE block is written to a
// private copy (mode 0600) in $XDG_RUNTIME_DIR and handed to the sound
// server by file name; the copy is removed once the sound ended or failed.
// MessageBeep's box types play the desktop theme's event sounds. Whatever
// cannot be played (no runtime folder, no sound server, a sound the theme
// lacks) rings the display's bell instead. The output and the bell are
// replaceable, so tests run without either.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform::gtkhost {

// What plays sounds: libcanberra in the program.
class CSoundOutput {
public:
    virtual ~CSoundOutput() = default;
    // Starts the file and returns; false when it cannot be played. onEnd
    // runs once the output is done with the file (on any thread), also
    // after a false answer.
    virtual bool PlayFile(const std::string& path, std::function<void()> onEnd) = 0;
    // A sound of the desktop's theme by its event id ("dialog-error"...).
    virtual bool PlayEvent(const char* eventId) = 0;
};

// libcanberra's output, or null when the build has none.
std::unique_ptr<CSoundOutput> MakeCanberraOutput();

class CDesktopSound {
public:
    CDesktopSound(std::unique_ptr<CSoundOutput> output, std::function<void()> bell);

    void PlayWave(const BYTE* pData, size_t nSize);
    // A MessageBeep type: MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION,
    // MB_ICONASTERISK; anything else the plain beep.
    void Beep(UINT type);

    // The theme's event id for a box type.
    static const char* EventOfBoxType(UINT type);

private:
    std::unique_ptr<CSoundOutput> m_output;
    std::function<void()> m_bell;
};

}  // namespace platform::gtkhost
