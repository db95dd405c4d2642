// SPDX-License-Identifier: MIT
// Windows built from a form resource, and the application that runs them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Classes.h"
#include "Controls.h"
#include "Handlers.h"
#include "sysutils.h"

class TMainMenu;

// A top-level window. Its constructor reads the form's resource, creates every
// control it declares and binds each event to the handler of that name in the
// table the form class publishes.
class TForm : public TWinControl {
public:
    ~TForm() override;

    void Show();
    int ClientWidth() const { return clientWidth; }
    int ClientHeight() const { return clientHeight; }
    QWidget* ClientWidget() const override;

    TKeyEvent OnKeyDown;

    // Handles a key press before the focused control does; true if the
    // handler took the key (set it to 0), so the control must not see it.
    bool PreviewKeyDown(Word key, TShiftState shift);

    void SetCaption(const std::string& value) override;
    bool ReadProperty(TPropertyReader& reader) override;

protected:
    // From the resource compiled into the program for the class, the Qt
    // resource :/forms/<className>.dfm.
    TForm(TComponent* Owner, const std::string& className, const THandlerTable& handlers);
    // From the resource text given (the tests and fuzzers build forms so).
    TForm(TComponent* Owner, const std::string& className, const THandlerTable& handlers, std::string_view resource);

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
    [[noreturn]] void MissingComponent(const char* name) const;
    void Load(const std::string& className, std::string_view resource, const THandlerTable& handlers);
    friend class FormWindow;
    void Closed();
    void FitClientArea();
    void SizeBeforeFirstShow();

    int clientWidth = 0;
    int clientHeight = 0;
    bool keyPreview = false;
    bool shown = false;
    TMainMenu* menu = nullptr;
    std::string menuName;
};

// The form resource compiled into the program for a form class (the Qt
// resource :/forms/<className>.dfm); Exception if there is none.
std::string CompiledFormResource(const std::string& className);

using TExceptionEvent = std::function<void(TObject* Sender, Exception* E)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    template <class T> void CreateForm(T*& reference)
    {
        reference = nullptr;
        T* form = new T(this);
        reference = form;
        if (!mainForm)
            mainForm = form;  // whose font the application took while it was built
    }
    void Run();
    // Ends the application: destroys its forms, then the toolkit.
    void Terminate();

    void ShowException(Exception* E);
    // Where an exception that left an event handler goes: OnException if
    // set, else ShowException.
    void HandleException(TObject* Sender, Exception* E);
    TExceptionEvent OnException;

    TForm* MainForm() const { return mainForm; }

private:
    std::string title = "pelikon_project";
    TForm* mainForm = nullptr;
};

extern TApplication* Application;
