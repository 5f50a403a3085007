// CDesktopSound and the libcanberra output. libcanberra plays on its own
// threads and calls back on one of them when a sound ends: the callback
// only removes the private copy, which touches nothing of the UI thread.
#include "platform/host/gtk/DesktopSound.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/user/MessageBox.h"

#ifdef KESTRAV_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace platform::gtkhost {
namespace {

// Writes the block to a new file of its own in the runtime folder; the
// path, or empty when that cannot be done.
std::string WritePrivateCopy(const BYTE* pData, size_t nSize)
{
    // The copy needs an absolute runtime folder; with the variable unset or relative the path
    // comes back empty and PlayWave rings the bell.
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir == nullptr || dir[0] != '/')
        return {};
    std::string path = std::string(dir) + "/kestrav-sound-XXXXXX";
    // mkstemp writes the chosen name over the six X's, so it needs a writable, zero-terminated
    // buffer; the real path is read back from it.
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());  // mode 0600, a new name
    if (fd < 0)
        return {};
    path = name.data();
    size_t nDone = 0;
    // write may take fewer bytes than asked, so each turn goes on from nDone, and an interrupted
    // call is simply repeated. With nSize 0 the loop is skipped and an empty file results.
    while (nDone < nSize) {
        const ssize_t n = write(fd, pData + nDone, nSize - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        nDone += static_cast<size_t>(n);
    }
    // close stands first so that the descriptor is released even after a short write; it can also
    // be the call that reports a failed write. A partial file is removed, never played.
    if (close(fd) != 0 || nDone != nSize) {
        unlink(path.c_str());
        return {};
    }
    return path;
}

#ifdef KESTRAV_HAVE_CANBERRA
class CCanberraOutput : public CSoundOutput {
public:
    CCanberraOutput()
    {
        // A null context marks the failure; PlayFile and PlayEvent test for it and answer false,
        // which leads to the bell.
        if (ca_context_create(&m_context) != CA_SUCCESS)
            m_context = nullptr;
        else
            ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Kestrav", nullptr);
    }
    ~CCanberraOutput() override
    {
        if (m_context != nullptr)
            ca_context_destroy(m_context);
    }
    CCanberraOutput(const CCanberraOutput&) = delete;
    CCanberraOutput& operator=(const CCanberraOutput&) = delete;

    // Every path that answers false has already run onEnd, so the caller must not clean up a
    // second time.
    bool PlayFile(const std::string& path, std::function<void()> onEnd) override
    {
        if (m_context == nullptr) {
            onEnd();
            return false;
        }
        ca_proplist* props = nullptr;
        if (ca_proplist_create(&props) != CA_SUCCESS) {
            onEnd();
            return false;
        }
        ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, path.c_str());
        // Each copy has a fresh name and is deleted after playing, so a cached sample could never
        // be used again.
        ca_proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
        // The C callback carries only a pointer, so the function moves to the heap. Once the play
        // call succeeds it belongs to Finished, which may already have deleted it on another
        // thread; pEnd must not be touched after that.
        auto* pEnd = new std::function<void()>(std::move(onEnd));  // freed by Finished
        const int result = ca_context_play_full(m_context, 0, props, &CCanberraOutput::Finished, pEnd);
        ca_proplist_destroy(props);
        if (result != CA_SUCCESS) {
            // No callback comes for a sound that never started.
            (*pEnd)();
            delete pEnd;
            return false;
        }
        return true;
    }

    bool PlayEvent(const char* eventId) override
    {
        return m_context != nullptr
            && ca_context_play(m_context, 0, CA_PROP_EVENT_ID, eventId, CA_PROP_CANBERRA_CACHE_CONTROL,
                               "permanent", nullptr)
            == CA_SUCCESS;
    }

private:
    // The result code is ignored: a sound that was cancelled or failed midway must release its
    // file and pEnd just like one that played out.
    static void Finished(ca_context*, uint32_t, int, void* userdata)
    {
        auto* pEnd = static_cast<std::function<void()>*>(userdata);
        (*pEnd)();
        delete pEnd;
    }

    ca_context* m_context = nullptr;
};
#endif

}  // namespace

std::unique_ptr<CSoundOutput> MakeCanberraOutput()
{
#ifdef KESTRAV_HAVE_CANBERRA
    // Not null even when no context could be made; such an output refuses each sound instead.
    return std::make_unique<CCanberraOutput>();
#else
    return nullptr;
#endif
}

CDesktopSound::CDesktopSound(std::unique_ptr<CSoundOutput> output, std::function<void()> bell)
    : m_output(std::move(output))
    , m_bell(std::move(bell))
{
}

void CDesktopSound::PlayWave(const BYTE* pData, size_t nSize)
{
    if (m_output != nullptr) {
        const std::string path = WritePrivateCopy(pData, nSize);
        // The lambda holds its own copy of the path, since it may run after PlayWave has returned.
        // When PlayFile answers false the file is already gone, and only the bell is left to do.
        if (!path.empty() && m_output->PlayFile(path, [path] { unlink(path.c_str()); }))
            return;
    }
    if (m_bell)
        m_bell();
}

void CDesktopSound::Beep(UINT type)
{
    if (m_output != nullptr && m_output->PlayEvent(EventOfBoxType(type)))
        return;
    if (m_bell)
        m_bell();
}

const char* CDesktopSound::EventOfBoxType(UINT type)
{
    // The mask drops button and other bits: 0x14 (MB_ICONHAND with MB_YESNO) gives 0x10, the error
    // sound, while 0xFFFFFFFF gives 0xF0, which matches no case and becomes the plain bell.
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return "dialog-error";
    case MB_ICONQUESTION:
        return "dialog-question";
    case MB_ICONEXCLAMATION:
        return "dialog-warning";
    case MB_ICONASTERISK:
        return "dialog-information";
    default:
        return "bell";
    }
}

}  // namespace platform::gtkhost
