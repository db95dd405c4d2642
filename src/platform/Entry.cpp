#include "Entry.h"

#include <QByteArray>
#include <cstdio>
#include <xcb/xcb.h>

#include "Forms.h"

namespace {

// Without a display the toolkit would abort; say what is wrong instead.
bool DisplayReachable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;  // another platform plugin reports for itself
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool ok = connection && xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

}  // namespace

int main()
{
    if (!DisplayReachable()) {
        std::fputs("pelikon_project: nincs elérhető grafikus kijelző (DISPLAY); "
                   "indítsa grafikus munkamenetben, vagy képernyő nélkül így: xvfb-run pelikon_project\n",
                   stderr);
        return 1;
    }
    char noCommandLine[] = "";
    const int result = WinMain(nullptr, nullptr, noCommandLine, 1);
    Application->Terminate();
    return result;
}
