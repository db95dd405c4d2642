// SPDX-License-Identifier: MIT
// Windows built from a form resource.
#pragma once

#include <string>
#include <string_view>

#include "Classes.h"
#include "Controls.h"
#include "Handlers.h"

class TMainMenu;

// A top-level window. Its constructor reads the form's resource, creates every
// control it declares and binds each event to the handler of that name in the
// table the form class publishes.
class TForm : public TWinControl {
public:
    ~TForm() override;

    void Show();
    int ClientWidth() const { return clientWidth; }
    // Widens or narrows the window by the change, wherever the user has sized it.
    void SetClientWidth(int value);
    int ClientHeight() const { return clientHeight; }
    QWidget* ClientWidget() const override;

    TKeyEvent OnKeyDown;
    // The character a key press types, once OnKeyDown has left the key; the
    // handler takes it by emptying Key.
    TTextEvent OnKeyPress;

    // The application's main form, the first TApplication::CreateForm makes:
    // closing it ends the application's run, and until there is one, each
    // form's font becomes the application's as the form is read.
    static TForm* MainForm();

    // Handles a key press before the focused control does; true if the
    // handler took the key (set it to 0), so the control must not see it.
    bool PreviewKeyDown(Word key, TShiftState shift);
    // Then, for a key that types a character: true if OnKeyPress took it.
    // digitNeedsShift: see KeyDigitNeedsShift.
    bool PreviewKeyPress(const std::string& character, bool digitNeedsShift = false);
    // While OnKeyPress runs: the key pressed is a main-row digit key whose
    // digit needs Shift in the layout typed with (the French one), so that
    // pressed alone it types another character.
    bool KeyDigitNeedsShift() const { return keyDigitNeedsShift; }

    void SetCaption(const std::string& value) override;
    void PropertiesRead(const TComponentProperties& properties) override;
    TAccessibleKind AccessibleKind() const override { return TAccessibleKind::Window; }

protected:
    // From the resource compiled into the program for the class, the Qt
    // resource :/forms/<className>.dfm.
    TForm(TComponent* Owner, const std::string& className, const THandlerTable& handlers);
    // From the resource text given (the tests and fuzzers build forms so).
    TForm(TComponent* Owner, const std::string& className, const THandlerTable& handlers, std::string_view resource);

    // The frame is the window manager's and the client size rules: the
    // window only moves.
    void PlaceWidget() override;
    void ApplyFont() override;

    // The control of this name that the resource created, of the class the
    // form declares it with.
    template <class T> T* Published(const char* name) const
    {
        T* found = dynamic_cast<T*>(FindComponent(name));
        if (!found)
            MissingComponent(name);
        return found;
    }

private:
    friend class TApplication;
    static void SetMainForm(TForm* form);

    [[noreturn]] void MissingComponent(const char* name) const;
    void Load(const std::string& className, std::string_view resource, const THandlerTable& handlers);
    void Closed();
    void FitClientArea();
    // Below this size the client area scrolls: what the controls need.
    void NeedClientSize();
    void SizeBeforeFirstShow();

    int clientWidth = 0;
    int clientHeight = 0;
    bool keyPreview = false;
    bool keyDigitNeedsShift = false;
    bool shown = false;
    TMainMenu* menu = nullptr;
    std::string menuName;
};

// Rings the desktop's bell.
void Beep();

// The form resource compiled into the program for a form class (the Qt
// resource :/forms/<className>.dfm); Exception if there is none.
std::string_view CompiledFormResource(const std::string& className);
