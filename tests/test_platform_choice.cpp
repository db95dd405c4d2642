// SPDX-License-Identifier: MIT
#include "PlatformChoice.h"

#include <QDir>
#include <QLibraryInfo>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Environment = std::map<std::string, std::string>;

// Runs PlatformCandidates and FirstWorkingPlatform on made-up environments, handed over through an
// EnvironmentReader instead of the process's own variables. The candidate cases compare whole
// lists in order. The choice cases run in a fixture that opens real unix sockets in a temporary
// folder, and ExpectChoices puts that folder's path into each environment before asking for the
// platform.
EnvironmentReader Reader(const Environment& env)
{
    // The map is captured by reference and the returned pointer points into it, so the map must
    // outlive the reader and stay unchanged while it is used.
    return [&env](const char* name) -> const char* {
        auto found = env.find(name);
        // An unset variable gives null and one set to nothing gives "". The cases rely on the
        // difference: an empty WAYLAND_DISPLAY still puts wayland first, an unset one does not.
        return found == env.end() ? nullptr : found->second.c_str();
    };
}

struct CandidateCase {
    Environment env;
    std::vector<std::string> expected;
};

TEST(PlatformCandidates, FollowQtsOrder)
{
    // A non-empty QT_QPA_PLATFORM replaces the guess from the other variables, while an empty one
    // counts as unset. Its entries are split at semicolons and keep their arguments:
    // "xcb:foo;;wayland-egl;" gives "xcb:foo" and "wayland-egl", with the empty entries dropped.
    const CandidateCase cases[] = {
        {{}, {"xcb"}}, {{{"DISPLAY", ":0"}}, {"xcb"}}, {{{"DISPLAY", ""}}, {"xcb"}},  // set, though empty
        {{{"WAYLAND_DISPLAY", "wayland-1"}}, {"wayland", "xcb"}}, {{{"WAYLAND_DISPLAY", ""}}, {"wayland", "xcb"}},
        {{{"XDG_SESSION_TYPE", "wayland"}}, {"wayland", "xcb"}}, {{{"XDG_SESSION_TYPE", "x11"}}, {"xcb"}},
        {{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}}, {"wayland", "xcb"}},
        {{{"QT_QPA_PLATFORM", ""}, {"XDG_SESSION_TYPE", "wayland"}}, {"wayland", "xcb"}},
        {{{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-1"}}, {"offscreen"}},
        {{{"QT_QPA_PLATFORM", "xcb:foo;;wayland-egl;"}}, {"xcb:foo", "wayland-egl"}},
        {{{"QT_QPA_PLATFORM", ":;::;vnc"}}, {"vnc"}},  // Qt skips entries that name no plugin
    };
    for (const CandidateCase& c : cases) {
        std::string described;
        for (const auto& [name, value] : c.env)
            described.append(name).append("='").append(value).append("' ");
        EXPECT_EQ(PlatformCandidates(Reader(c.env)), c.expected) << described;
    }
}

// A unix socket that accepts connections, as a compositor's does.
class ListeningSocket {
public:
    explicit ListeningSocket(const std::filesystem::path& path) : fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // Copying one byte less than the array holds leaves the last byte at the zero it was
        // initialised to, so the path stays terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // The steps must run in this order, and the first failure leaves ok false for the fixture
        // to assert on. Nothing here calls accept: the kernel completes a connection from the
        // listen queue, which is enough for a client's connect to succeed.
        ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 4) == 0;
    }
    // Closing the descriptor does not remove the socket's file.
    ~ListeningSocket() { close(fd); }
    // A copy would close the same descriptor a second time.
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool ok = false;

private:
    int fd;
};

class FirstWorkingPlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelikon-platform-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's in place, so pattern is the finished
        // path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        runtime = pattern;
        listening = std::make_unique<ListeningSocket>(runtime / "wayland-7");
        ASSERT_TRUE(listening->ok);
        // Answers under the default name, so a case that expects this socket to be passed over
        // cannot succeed merely because nothing was there.
        listening0 = std::make_unique<ListeningSocket>(runtime / "wayland-0");
        ASSERT_TRUE(listening0->ok);
        // Destroyed when SetUp returns, which leaves a file that refuses connections. That is a
        // different case from wayland-9, which has no file at all.
        ListeningSocket gone(runtime / "wayland-gone");  // its file stays, nobody answers
        ASSERT_TRUE(gone.ok);
    }
    // Runs even when an assertion in SetUp failed, so either pointer may still be null here; reset
    // allows that.
    void TearDown() override
    {
        listening.reset();
        listening0.reset();
        std::filesystem::remove_all(runtime);
    }
    std::filesystem::path runtime;
    std::unique_ptr<ListeningSocket> listening, listening0;
};

struct ChoiceCase {
    const char* what;
    std::vector<std::string> candidates;
    Environment env;  // "$R" stands for the runtime folder
    std::optional<std::string> expected;
};

void ExpectChoices(const std::vector<ChoiceCase>& cases, const std::filesystem::path& runtime)
{
    for (const ChoiceCase& c : cases) {
        // The cases are const, so the folder goes into a copy. The copy also outlives the reader
        // made from it below.
        Environment env = c.env;
        // Only a leading "$R" is replaced: "$R/wayland-7" becomes the folder followed by
        // "/wayland-7", and "$R" alone becomes the folder.
        for (auto& [name, value] : env)
            if (value.starts_with("$R"))
                value = runtime.string() + value.substr(2);
        EXPECT_EQ(FirstWorkingPlatform(c.candidates, Reader(env)), c.expected) << c.what;
    }
}

TEST_F(FirstWorkingPlatformTest, TakesTheFirstThatCanStart)
{
    ExpectChoices(
        {
            {"nothing to try", {}, {}, std::nullopt},
            {"other plugins are taken on trust", {"offscreen", "xcb"}, {}, "offscreen"},
            {"no DISPLAY, no X server", {"xcb", "minimal"}, {}, "minimal"},
            {"an X display nobody serves", {"xcb"}, {{"DISPLAY", ":65000"}}, std::nullopt},
            {"a compositor, but Qt has no such plugin", {"wayland-nonesuch", "minimal"},
                {{"WAYLAND_DISPLAY", "$R/wayland-7"}}, "minimal"},
        },
        runtime);
}

// Qt's Wayland plugins come in a package of their own, which a build without
// the Wayland tests' packages need not have.
bool QtWaylandInstalled()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String("/platforms"));
    // Both files must be there; with only one of them the Wayland cases are skipped.
    return platforms.exists(QLatin1String("libqwayland-generic.so")) &&
        platforms.exists(QLatin1String("libqwayland-egl.so"));
}

TEST_F(FirstWorkingPlatformTest, TakesWaylandWhereACompositorAnswers)
{
    if (!QtWaylandInstalled())
        GTEST_SKIP() << "needs Qt's Wayland platform plugins: apt-get install qt6-wayland";
    // The expected value is the candidate exactly as it was given, with its argument and its case.
    // An unset WAYLAND_DISPLAY leads to wayland-0, but an empty one does not, although that socket
    // is listening.
    ExpectChoices(
        {
            {"a compositor's socket relative to the runtime folder", {"wayland", "minimal"},
                {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", "$R"}}, "wayland"},
            {"an absolute socket path needs no runtime folder", {"wayland:arg", "minimal"},
                {{"WAYLAND_DISPLAY", "$R/wayland-7"}}, "wayland:arg"},
            {"wayland-0 by default", {"wayland", "minimal"}, {{"XDG_RUNTIME_DIR", "$R"}}, "wayland"},
            {"a relative socket without a runtime folder", {"wayland", "minimal"}, {{"WAYLAND_DISPLAY", "wayland-7"}},
                "minimal"},
            {"a runtime folder that is not a path", {"wayland", "minimal"},
                {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", "relative"}}, "minimal"},
            {"an empty WAYLAND_DISPLAY is no wayland-0", {"wayland", "minimal"},
                {{"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", "$R"}}, "minimal"},
            {"a socket nobody answers on", {"wayland", "minimal"},
                {{"WAYLAND_DISPLAY", "wayland-gone"}, {"XDG_RUNTIME_DIR", "$R"}}, "minimal"},
            {"no such socket", {"wayland"}, {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", "$R"}},
                std::nullopt},
            {"the name's case does not matter", {"Wayland-EGL"}, {{"WAYLAND_DISPLAY", "$R/wayland-7"}}, "Wayland-EGL"},
        },
        runtime);
}

}  // namespace
