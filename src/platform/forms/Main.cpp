// SPDX-License-Identifier: MIT
#include "WinMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Application.h"
#include "PlatformChoice.h"
#include "ProgramName_p.h"

int main()
{
    const std::vector<std::string> candidates = PlatformCandidates(std::getenv);
    if (!UseFirstWorkingPlatform(candidates)) {
        // Qt would abort with a page of text; say what is wrong instead.
        std::string tried;
        for (const std::string& candidate : candidates)
            tried += (tried.empty() ? "" : ", ") + candidate;
        std::replace(tried.begin(), tried.end(), '\n', ' ');  // one line, whatever the environment holds
        const char* name = ProgramName().c_str();
        std::fprintf(stderr,
            "%s: nincs elérhető grafikus kijelző (próbálva: %s); indítsa grafikus munkamenetben, "
            "vagy képernyő nélkül így: xvfb-run %s (ehhez telepítse az xvfb csomagot)\n",
            name, tried.c_str(), name);
        return 1;
    }
    char noCommandLine[] = "";
    const int result = WinMain(nullptr, nullptr, noCommandLine, 1);
    Application->Terminate();
    return result;
}
