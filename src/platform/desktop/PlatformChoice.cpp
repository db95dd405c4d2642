// SPDX-License-Identifier: MIT
#include "PlatformChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Debian builds Qt with xcb as the platform it falls back to.
constexpr std::string_view kDefaultPlatform = "xcb";

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        if (end > 0)
            parts.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}

// The plugin a candidate names, as Qt reads it: the first part before a
// colon, in lower case.
std::string PluginName(const std::string& candidate)
{
    const std::vector<std::string> parts = Split(candidate, ':');
    std::string name = parts.empty() ? std::string() : parts.front();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool IsSet(const EnvironmentReader& getenv, const char* name)
{
    return getenv(name) != nullptr;
}

// The connection that found the X server answering. An X server resets when
// its last client leaves (and Xvfb -terminate then ends): dropped before Qt
// connects, the server would be resetting, or gone, when Qt comes.
xcb_connection_t* heldX11Connection = nullptr;

bool XServerAnswers(const EnvironmentReader& getenv)
{
    const char* display = getenv("DISPLAY");
    if (!display || !*display)
        return false;  // xcb would fall back on the real environment
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool ok = connection && xcb_connection_has_error(connection) == 0;
    if (ok && !heldX11Connection)
        heldX11Connection = connection;
    else
        xcb_disconnect(connection);
    return ok;
}

// Where libwayland looks for the compositor; empty where it would give up.
std::string WaylandSocketPath(const EnvironmentReader& getenv)
{
    const char* name = getenv("WAYLAND_DISPLAY");
    std::string display = name ? name : "wayland-0";
    if (display.starts_with('/'))
        return display;
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime == '/' ? std::string(runtime) + "/" + display : std::string();
}

bool CompositorAnswers(const EnvironmentReader& getenv)
{
    if (IsSet(getenv, "WAYLAND_SOCKET"))
        return true;  // a connection handed down by the parent
    const std::string path = WaylandSocketPath(getenv);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// Reads each plugin's metadata without loading it, as Qt's own lookup does.
bool PlatformPluginInstalled(const std::string& name, const EnvironmentReader& getenv)
{
    QStringList folders;
    if (const char* extra = getenv("QT_QPA_PLATFORM_PLUGIN_PATH"); extra && *extra)
        folders << QFile::decodeName(extra);
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QLatin1String("/platforms");
    const QString key = QString::fromStdString(name);
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            if (meta.value(QLatin1String("IID")).toString() !=
                QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3"))
                continue;
            const QJsonArray keys =
                meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
            for (const auto& k : keys)
                if (k.toString().compare(key, Qt::CaseInsensitive) == 0)
                    return true;
        }
    }
    return false;
}

bool CanStart(const std::string& plugin, const EnvironmentReader& getenv)
{
    if (plugin == "xcb")
        return XServerAnswers(getenv);
    if (plugin.starts_with("wayland"))
        return CompositorAnswers(getenv) && PlatformPluginInstalled(plugin, getenv);
    return true;  // offscreen, minimal, vnc, ...: nothing to check before Qt does
}

}  // namespace

std::vector<std::string> PlatformCandidates(const EnvironmentReader& getenv)
{
    std::vector<std::string> candidates;
    if (const char* chosen = getenv("QT_QPA_PLATFORM"); chosen && *chosen) {
        candidates = Split(chosen, ';');
    } else {
        if (IsSet(getenv, "DISPLAY"))
            candidates.emplace_back("xcb");
        const char* session = getenv("XDG_SESSION_TYPE");
        if (IsSet(getenv, "WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland"))
            candidates.insert(candidates.begin(), "wayland");
        if (std::ranges::find(candidates, kDefaultPlatform) == candidates.end())
            candidates.emplace_back(kDefaultPlatform);
    }
    std::erase_if(candidates, [](const std::string& c) { return PluginName(c).empty(); });  // Qt skips these too
    return candidates;
}

std::optional<std::string> FirstWorkingPlatform(
    const std::vector<std::string>& candidates, const EnvironmentReader& getenv)
{
    for (const std::string& candidate : candidates)
        if (CanStart(PluginName(candidate), getenv))
            return candidate;
    return std::nullopt;
}

bool UseFirstWorkingPlatform(const std::vector<std::string>& candidates)
{
    const std::optional<std::string> platform = FirstWorkingPlatform(candidates, std::getenv);
    if (platform)
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    return platform.has_value();
}

void ReleaseProbeConnections()
{
    if (heldX11Connection)
        xcb_disconnect(heldX11Connection);
    heldX11Connection = nullptr;
}
