// The FTP exchanges over libcurl: one easy handle at a time in a multi
// handle that Step waits on for a bounded time, the URL built from checked
// names, and libcurl's results sorted into the causes the dialog reports.
#include "platform/os/FtpTransfer.h"

#include <curl/curl.h>

#include <algorithm>

namespace platform {
namespace {

// One set of limits for the whole process, made at first use. Begin reads it for each exchange, so
// a change applies from the next start on and not to one already running.
FtpTimeouts& Timeouts()
{
    static FtpTimeouts timeouts;
    return timeouts;
}

// libcurl's process-wide set-up, once, on the UI thread before any handle.
void InitCurlOnce()
{
    // The initialiser of a local static runs only on the first call, so curl_global_init is called
    // once however many exchanges begin.
    static const bool bDone = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)bDone;
}

// Host names, addresses and a port: nothing that could end the URL's
// authority or add a user to it.
bool IsPlainHost(const std::string& host)
{
    if (host.empty() || host.size() > 255)
        return false;
    // Brackets and colons are let through for forms like "[::1]:21". Characters such as '/', '@',
    // '?', '#', '%' and blanks are refused, since the text is put into the URL unescaped.
    return std::all_of(host.begin(), host.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.'
            || ch == '-' || ch == '_' || ch == ':' || ch == '[' || ch == ']';
    });
}

// One name of a URL path, percent-encoded.
std::string Escaped(CURL* pEasy, const std::string& name)
{
    // Takes a single name, because a '/' would be encoded as well. The result is libcurl's memory
    // and goes back through curl_free, which accepts the null of a failed call.
    char* pEscaped = curl_easy_escape(pEasy, name.c_str(), static_cast<int>(name.size()));
    std::string result = pEscaped != nullptr ? pEscaped : "";
    curl_free(pEscaped);
    return result;
}

// The folder as a URL path ending in '/'. A leading '/' names the server's
// root, which an FTP URL writes as "%2F"; without it the path starts in the
// login folder.
std::string FolderPath(CURL* pEasy, const std::string& folder)
{
    std::string path = !folder.empty() && folder[0] == '/' ? "%2F" : "";
    size_t nStart = 0;
    // "/pub/a b" becomes "%2Fpub/a%20b/", "a//b/" becomes "a/b/" because empty pieces are skipped,
    // and an empty folder gives an empty path, the login folder.
    while (nStart <= folder.size()) {
        size_t nEnd = folder.find('/', nStart);
        if (nEnd == std::string::npos)
            nEnd = folder.size();
        if (nEnd > nStart)
            path += Escaped(pEasy, folder.substr(nStart, nEnd - nStart)) + "/";
        nStart = nEnd + 1;
    }
    return path;
}

}  // namespace

// Owns the libcurl objects of one transfer. The multi handle lives as long as this object, while
// the easy handle and its command list belong to a single exchange and are replaced by the next.
struct CFtpTransfer::Handles {
    CURLM* pMulti = nullptr;
    CURL* pEasy = nullptr;
    curl_slist* pPostQuote = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    void DropEasy()
    {
        if (pEasy != nullptr) {
            // The easy handle has to leave the multi handle before it is cleaned up. The command
            // list is freed last, because libcurl keeps only a pointer to it while the handle
            // exists.
            curl_multi_remove_handle(pMulti, pEasy);
            curl_easy_cleanup(pEasy);
            pEasy = nullptr;
        }
        curl_slist_free_all(pPostQuote);
        pPostQuote = nullptr;
    }
    // The easy handle goes first, since DropEasy still needs the multi handle to remove it from.
    ~Handles()
    {
        DropEasy();
        if (pMulti != nullptr)
            curl_multi_cleanup(pMulti);
    }
};

// Hands back the former limits so that a caller can restore them afterwards.
FtpTimeouts SetFtpTimeouts(const FtpTimeouts& timeouts)
{
    const FtpTimeouts previous = Timeouts();
    Timeouts() = timeouts;
    return previous;
}

// Refusing control characters matters beyond the URL: the rename and delete commands carry the
// name unescaped, and a CR LF in it would end the command and begin another. The cast to unsigned
// lets the bytes of UTF-8 characters, 0x80 and up, pass.
bool IsPlainFtpName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char ch) {
        return ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F;
    });
}

// Checks each piece between slashes and skips empty ones, so "", "/" and "/pub//in/" are accepted,
// while "pub/../in" fails at its second piece.
bool IsPlainFtpFolder(const std::string& folder)
{
    size_t nStart = 0;
    while (nStart <= folder.size()) {
        size_t nEnd = folder.find('/', nStart);
        if (nEnd == std::string::npos)
            nEnd = folder.size();
        if (nEnd > nStart && !IsPlainFtpName(folder.substr(nStart, nEnd - nStart)))
            return false;
        nStart = nEnd + 1;
    }
    return true;
}

CFtpTransfer::CFtpTransfer()
    : m_handles(std::make_unique<Handles>())
{
}

// Defined here, where Handles is complete, as the unique_ptr needs to destroy it.
CFtpTransfer::~CFtpTransfer() = default;

// Common start of the four exchanges: drops what the last one left, clears its results, then
// prepares a new easy handle. The Start methods must set their own flags, file and size after this
// call, as it resets them. On false, m_failure holds the cause and nothing is running.
bool CFtpTransfer::Begin(const FtpServer& server)
{
    InitCurlOnce();
    m_handles->DropEasy();
    m_bRunning = false;
    m_bListing = m_bDownload = m_bDeleting = false;
    m_bWriteFailed = m_bReadFailed = m_bListTooLong = false;
    m_bSawReply = m_bSawGarbage = false;
    m_pFile = nullptr;
    m_nUploadSize = m_nReceived = 0;
    m_listing.clear();
    m_names.clear();
    m_failure = FtpFailure::None;
    m_strDetail.clear();
    // An empty buffer later tells Finish that libcurl wrote no message of its own.
    m_handles->error[0] = '\0';

    std::string host = server.host;
    if (host.compare(0, 6, "ftp://") == 0)
        host.erase(0, 6);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (!IsPlainHost(host)) {
        m_failure = FtpFailure::NotFound;
        return false;
    }
    m_strBaseUrl = "ftp://" + host + "/";
    // Kept from one exchange to the next, because the multi handle holds libcurl's connection
    // cache and a later exchange can use an open connection again.
    if (m_handles->pMulti == nullptr)
        m_handles->pMulti = curl_multi_init();
    CURL* pEasy = m_handles->pMulti != nullptr ? curl_easy_init() : nullptr;
    if (pEasy == nullptr) {
        m_failure = FtpFailure::Other;
        return false;
    }
    m_handles->pEasy = pEasy;
    curl_easy_setopt(pEasy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(pEasy, CURLOPT_USERNAME, server.user.empty() ? "anonymous" : server.user.c_str());
    curl_easy_setopt(pEasy, CURLOPT_PASSWORD, server.password.c_str());
    // libcurl writes here as long as the easy handle exists, so the buffer sits in Handles beside
    // it.
    curl_easy_setopt(pEasy, CURLOPT_ERRORBUFFER, m_handles->error);
    curl_easy_setopt(pEasy, CURLOPT_NOSIGNAL, 1L);
    // libcurl shows the server's reply lines only to a debug function.
    curl_easy_setopt(pEasy, CURLOPT_DEBUGFUNCTION, &CFtpTransfer::OnDebug);
    curl_easy_setopt(pEasy, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(pEasy, CURLOPT_VERBOSE, 1L);
    const FtpTimeouts& limits = Timeouts();
    curl_easy_setopt(pEasy, CURLOPT_CONNECTTIMEOUT_MS, limits.nConnectMs);
    // A transfer slower than this rate for the given number of seconds is ended by libcurl as
    // timed out, which Finish reports as NoAnswer. A stalled server therefore can't hold the
    // dialog forever.
    curl_easy_setopt(pEasy, CURLOPT_LOW_SPEED_LIMIT, limits.nLowSpeedBytes);
    curl_easy_setopt(pEasy, CURLOPT_LOW_SPEED_TIME, limits.nLowSpeedSeconds);
    curl_easy_setopt(pEasy, CURLOPT_SERVER_RESPONSE_TIMEOUT, limits.nLowSpeedSeconds);
    curl_easy_setopt(pEasy, CURLOPT_ACCEPTTIMEOUT_MS, limits.nConnectMs);
    // Fewer, larger steps while the dialog pumps its messages between them.
    curl_easy_setopt(pEasy, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(pEasy, CURLOPT_UPLOAD_BUFFERSIZE, 256L * 1024L);
    return true;
}

// Last step of each start: after it the exchange moves only when Step is called. libcurl copies
// the URL, so the local string may go.
bool CFtpTransfer::Launch(const std::string& path)
{
    const std::string url = m_strBaseUrl + path;
    curl_easy_setopt(m_handles->pEasy, CURLOPT_URL, url.c_str());
    m_bRunning = curl_multi_add_handle(m_handles->pMulti, m_handles->pEasy) == CURLM_OK;
    if (!m_bRunning)
        m_failure = FtpFailure::Other;
    return m_bRunning;
}

bool CFtpTransfer::StartList(const FtpServer& server, const std::string& folder)
{
    if (!Begin(server))
        return false;
    CURL* pEasy = m_handles->pEasy;
    // Asks for bare names, one a line, which is the form TakeListing takes apart.
    curl_easy_setopt(pEasy, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(pEasy, CURLOPT_WRITEFUNCTION, &CFtpTransfer::OnListData);
    curl_easy_setopt(pEasy, CURLOPT_WRITEDATA, this);
    m_bListing = true;
    return Launch(FolderPath(pEasy, folder));
}

// The file is borrowed: the caller keeps it open until the exchange is over and closes it. It is
// read from its current position, and nSize must be the number of bytes that follow.
bool CFtpTransfer::StartUpload(const FtpServer& server, const std::string& folder, const std::string& strName,
                               const std::string& strTempName, FILE* pLocal, int64_t nSize,
                               bool bCreateFolders)
{
    if (!Begin(server))
        return false;
    CURL* pEasy = m_handles->pEasy;
    m_pFile = pLocal;
    m_nUploadSize = nSize;
    curl_easy_setopt(pEasy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(pEasy, CURLOPT_READFUNCTION, &CFtpTransfer::OnUploadData);
    curl_easy_setopt(pEasy, CURLOPT_READDATA, this);
    curl_easy_setopt(pEasy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(nSize));
    curl_easy_setopt(pEasy, CURLOPT_FTP_CREATE_MISSING_DIRS,
                     bCreateFolders ? static_cast<long>(CURLFTP_CREATE_DIR)
                                    : static_cast<long>(CURLFTP_CREATE_DIR_NONE));
    // Sent in the folder once the whole file is there: the server's copy
    // is replaced only by a complete one.
    m_handles->pPostQuote = curl_slist_append(nullptr, ("RNFR " + strTempName).c_str());
    // The order counts, since RNTO completes the RNFR before it. If the server refuses either,
    // libcurl ends with CURLE_QUOTE_ERROR, and the upload fails even though its data arrived.
    m_handles->pPostQuote = curl_slist_append(m_handles->pPostQuote, ("RNTO " + strName).c_str());
    curl_easy_setopt(pEasy, CURLOPT_POSTQUOTE, m_handles->pPostQuote);
    return Launch(FolderPath(pEasy, folder) + Escaped(pEasy, strTempName));
}

// pSink is borrowed too, and is only written to. Making the file final or discarding it is up to
// the caller once the exchange has ended.
bool CFtpTransfer::StartDownload(const FtpServer& server, const std::string& folder,
                                 const std::string& strName, FILE* pSink)
{
    if (!Begin(server))
        return false;
    CURL* pEasy = m_handles->pEasy;
    m_pFile = pSink;
    m_bDownload = true;
    curl_easy_setopt(pEasy, CURLOPT_WRITEFUNCTION, &CFtpTransfer::OnDownloadData);
    curl_easy_setopt(pEasy, CURLOPT_WRITEDATA, this);
    return Launch(FolderPath(pEasy, folder) + Escaped(pEasy, strName));
}

bool CFtpTransfer::StartDelete(const FtpServer& server, const std::string& folder, const std::string& strName)
{
    if (!Begin(server))
        return false;
    CURL* pEasy = m_handles->pEasy;
    // Keeps Finish from checking the byte count as it does for an upload, since no file is sent
    // here.
    m_bDeleting = true;
    // Only into the folder, then the command; '*' lets a missing file pass.
    curl_easy_setopt(pEasy, CURLOPT_NOBODY, 1L);
    m_handles->pPostQuote = curl_slist_append(nullptr, ("*DELE " + strName).c_str());
    curl_easy_setopt(pEasy, CURLOPT_POSTQUOTE, m_handles->pPostQuote);
    return Launch(FolderPath(pEasy, folder));
}

// Moves the exchange on and returns true while it has to be called again. After false, Failure()
// tells how it ended. The wait ends early when the network has something to do, and libcurl's
// callbacks run inside this call, on the caller's thread.
bool CFtpTransfer::Step(int nMaxWaitMs)
{
    if (!m_bRunning)
        return false;
    CURLM* pMulti = m_handles->pMulti;
    int nRunning = 0;
    curl_multi_perform(pMulti, &nRunning);
    // Waiting makes sense only while something is running. The second perform handles at once what
    // the poll woke up for, instead of leaving it to the next call.
    if (nRunning > 0) {
        curl_multi_poll(pMulti, nullptr, 0, std::max(0, nMaxWaitMs), nullptr);
        curl_multi_perform(pMulti, &nRunning);
    }
    // A server whose first words are no FTP reply is not waited for: its
    // lines would only be read on until the timeout.
    if (m_bSawGarbage) {
        m_handles->DropEasy();
        m_bRunning = false;
        m_failure = FtpFailure::NotFtp;
        return false;
    }
    int nQueued = 0;
    // Finish removes the easy handle, and the message is no longer valid after that. Its result is
    // therefore passed by value, and pMsg isn't used again before the next read.
    while (CURLMsg* pMsg = curl_multi_info_read(pMulti, &nQueued)) {
        if (pMsg->msg == CURLMSG_DONE && pMsg->easy_handle == m_handles->pEasy)
            Finish(pMsg->data.result);
    }
    return m_bRunning;
}

// Does nothing once the exchange is over, so the outcome of a finished one isn't overwritten with
// Cancelled.
void CFtpTransfer::Abort()
{
    if (!m_bRunning)
        return;
    // Removing an unfinished handle closes its connection.
    m_handles->DropEasy();
    m_bRunning = false;
    m_failure = FtpFailure::Cancelled;
}

int64_t CFtpTransfer::Done() const
{
    if (m_handles->pEasy == nullptr)
        return 0;
    curl_off_t nDone = 0;
    // The second half of the test covers an upload of an empty file, whose size of 0 looks the
    // same as no upload. A listing reports 0, because OnListData doesn't count its bytes in
    // m_nReceived.
    if (m_nUploadSize > 0 || (!m_bDownload && !m_bListing))
        curl_easy_getinfo(m_handles->pEasy, CURLINFO_SIZE_UPLOAD_T, &nDone);
    else
        nDone = m_nReceived;
    return nDone;
}

int64_t CFtpTransfer::Total() const
{
    if (!m_bDownload)
        return m_nUploadSize;
    // libcurl answers -1 when the server didn't announce a size. The caller gets 0 for that, the
    // same as for an empty file, so 0 has to be read as "unknown".
    curl_off_t nTotal = -1;
    if (m_handles->pEasy != nullptr)
        curl_easy_getinfo(m_handles->pEasy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &nTotal);
    return nTotal > 0 ? nTotal : 0;
}

// Turns libcurl's result into a cause, then checks a success once more against the byte counts.
// The easy handle is dropped only at the end, since Done() and Total() still ask it for their
// numbers.
void CFtpTransfer::Finish(int nCode)
{
    m_bRunning = false;
    const auto code = static_cast<CURLcode>(nCode);
    m_strDetail = m_handles->error[0] != '\0' ? m_handles->error : curl_easy_strerror(code);
    switch (code) {
    case CURLE_OK:
        m_failure = FtpFailure::None;
        m_strDetail.clear();
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        m_failure = FtpFailure::NotFound;
        break;
    case CURLE_COULDNT_CONNECT:
        m_failure = FtpFailure::Refused;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        m_failure = FtpFailure::NoAnswer;
        break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_UNSUPPORTED_PROTOCOL:
        m_failure = FtpFailure::NotFtp;
        break;
    case CURLE_LOGIN_DENIED:
        m_failure = FtpFailure::Login;
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
        m_failure = FtpFailure::Folder;
        break;
    // The same code means different things: for a listing it is the folder that the server
    // couldn't find, for the others the file.
    case CURLE_REMOTE_FILE_NOT_FOUND:
        m_failure = m_bListing ? FtpFailure::Folder : FtpFailure::RemoteFile;
        break;
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
        m_failure = FtpFailure::RemoteFile;
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_USE_REST:
        m_failure = FtpFailure::ConnectionLost;
        break;
    // libcurl gives this code whenever the data wasn't taken. The flag set in OnDownloadData tells
    // a failed write to the local file from other reasons.
    case CURLE_WRITE_ERROR:
        m_failure = m_bWriteFailed ? FtpFailure::LocalWrite : FtpFailure::Other;
        break;
    // Likewise, only the flag from OnUploadData makes this an error of the local file.
    case CURLE_READ_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
        m_failure = m_bReadFailed ? FtpFailure::LocalRead : FtpFailure::Other;
        break;
    default:
        m_failure = FtpFailure::Other;
        break;
    }
    if (m_failure == FtpFailure::None) {
        // A file is whole only when every byte the server announced came.
        if (m_bDownload && Total() > 0 && m_nReceived != Total())
            m_failure = FtpFailure::ConnectionLost;
        else if (!m_bDownload && !m_bListing && !m_bDeleting && Done() != m_nUploadSize)
            m_failure = FtpFailure::ConnectionLost;
        // Runs for a successful listing only, so after a failure the list of names stays empty.
        if (m_bListing)
            TakeListing();
    }
    m_handles->DropEasy();
}

void CFtpTransfer::TakeListing()
{
    // A listing cut at the bound loses its last, partial line.
    if (m_bListTooLong)
        m_listing.erase(std::min(m_listing.size(), m_listing.find_last_of('\n') + 1));
    size_t nStart = 0;
    // Cleans one line at a time: "pub/a.txt\r" loses its CR, then the folder, and "a.txt" is kept.
    // The CR has to go first, because IsPlainFtpName refuses control characters. "." and ".." are
    // dropped by the same check, as are names too long for the bound.
    while (nStart < m_listing.size()) {
        size_t nEnd = m_listing.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = m_listing.size();
        std::string name = m_listing.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (!name.empty() && name.back() == '\r')
            name.pop_back();
        // Some servers answer NLST with the folder before each name.
        if (const size_t nSlash = name.find_last_of('/'); nSlash != std::string::npos)
            name.erase(0, nSlash + 1);
        if (name.size() <= kMaxNameBytes && IsPlainFtpName(name))
            m_names.push_back(name);
    }
    m_listing.clear();
}

// Judges only the first line the server sends and ignores everything after it. The verdict is just
// stored here, and Step acts on it after libcurl has returned, because a handle can't be removed
// from within its own callback.
int CFtpTransfer::OnDebug(void* /*pEasy*/, int nType, char* data, size_t size, void* self)
{
    auto* pThis = static_cast<CFtpTransfer*>(self);
    if (nType != CURLINFO_HEADER_IN || pThis->m_bSawReply || pThis->m_bSawGarbage)
        return 0;
    const auto IsDigit = [&](size_t i) { return i < size && data[i] >= '0' && data[i] <= '9'; };
    // "220 ready" and "220-Welcome", the start of a reply of several lines, both pass. "SSH-2.0"
    // has no digits in front and counts as garbage, as does a line of fewer than four characters.
    const bool bReply = IsDigit(0) && IsDigit(1) && IsDigit(2) && size > 3
        && (data[3] == ' ' || data[3] == '-');
    pThis->m_bSawReply = bReply;
    pThis->m_bSawGarbage = !bReply;
    return 0;
}

size_t CFtpTransfer::OnListData(char* data, size_t size, size_t count, void* self)
{
    auto* pThis = static_cast<CFtpTransfer*>(self);
    const size_t nBytes = size * count;
    // The inner min keeps the unsigned subtraction from going below 0. With room for 10 bytes and
    // 30 arriving, 10 are kept and the listing is marked as cut. All 30 are still reported as
    // taken, since a smaller number would make libcurl fail the exchange.
    const size_t nRoom = kMaxListingBytes - std::min(kMaxListingBytes, pThis->m_listing.size());
    // Past the bound the rest is dropped: the names read so far stand.
    pThis->m_listing.append(data, std::min(nBytes, nRoom));
    pThis->m_bListTooLong = pThis->m_bListTooLong || nBytes > nRoom;
    return nBytes;
}

size_t CFtpTransfer::OnDownloadData(char* data, size_t size, size_t count, void* self)
{
    auto* pThis = static_cast<CFtpTransfer*>(self);
    const size_t nBytes = size * count;
    // Returning 0 for data that did arrive makes libcurl stop with CURLE_WRITE_ERROR, and the flag
    // lets Finish name the local file as the cause. Bytes are counted only after they were
    // written, so m_nReceived matches what went to the stream.
    if (std::fwrite(data, 1, nBytes, pThis->m_pFile) != nBytes || std::ferror(pThis->m_pFile)) {
        pThis->m_bWriteFailed = true;
        return 0;
    }
    pThis->m_nReceived += static_cast<int64_t>(nBytes);
    return nBytes;
}

size_t CFtpTransfer::OnUploadData(char* data, size_t size, size_t count, void* self)
{
    auto* pThis = static_cast<CFtpTransfer*>(self);
    const size_t nRead = std::fread(data, 1, size * count, pThis->m_pFile);
    // fread gives 0 both at the end of the file and on an error. A plain 0 tells libcurl that the
    // data is complete, so an error has to abort instead, or a cut file could pass for a finished
    // one.
    if (nRead == 0 && std::ferror(pThis->m_pFile)) {
        pThis->m_bReadFailed = true;
        return CURL_READFUNC_ABORT;
    }
    return nRead;
}

}  // namespace platform
