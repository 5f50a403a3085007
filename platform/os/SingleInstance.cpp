// One running program per user: the socket, its server and a later start's handover.
#include "platform/os/SingleInstance.h"

#include <utility>

namespace platform {

std::string EncodeInstanceCommand(const InstanceCommand& /*command*/)
{
    return {};
}

std::optional<InstanceCommand> DecodeInstanceCommand(const std::string& /*line*/)
{
    return std::nullopt;
}

std::string InstanceSocketPath(const std::string& /*strName*/)
{
    return {};
}

CSingleInstanceServer::~CSingleInstanceServer()
{
    Close();
}

bool CSingleInstanceServer::Listen(const std::string& strPath, Handler handler)
{
    m_strPath = strPath;
    m_handler = std::move(handler);
    return false;
}

void CSingleInstanceServer::WatchInHost()
{
}

void CSingleInstanceServer::ServeReady()
{
}

void CSingleInstanceServer::Close()
{
}

InstanceHandover SendToRunningInstance(const std::string& /*strPath*/, const InstanceCommand& /*command*/)
{
    return InstanceHandover::NoServer;
}

}  // namespace platform
