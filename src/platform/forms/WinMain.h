// SPDX-License-Identifier: MIT
// The program's entry as the form library knows it. The platform's own main
// checks for a display, calls WinMain, then takes the application down.
#pragma once

using HINSTANCE = void*;
using LPSTR = char*;
#define WINAPI

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
