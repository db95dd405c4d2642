// SPDX-License-Identifier: MIT
// What any other client of the X server can send the window, bounded before
// Qt sees it: key presses it makes up, and selection requests that would
// keep the window answering for seconds.
#pragma once

// From now on, on X11: a key event another client sent (XSendEvent) is
// dropped, as xterm drops it, since only the server's own come from the
// keyboard (XTest's among them); a request for MULTIPLE forms of the
// clipboard or the selection with more pairs than a real client asks for is
// refused at once, where Qt would convert each of any number of them.
void BoundXEvents();
