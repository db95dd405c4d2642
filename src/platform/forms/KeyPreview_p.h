// SPDX-License-Identifier: MIT
// The forms' key preview. Private to the form library.
#pragma once

// From here on a key press goes to its form's OnKeyDown before the control
// it is meant for; to be called once the application object exists.
void InstallKeyPreview();
