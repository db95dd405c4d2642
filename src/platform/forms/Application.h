// SPDX-License-Identifier: MIT
// The application that starts the toolkit and runs the program's forms.
#pragma once

#include <functional>
#include <string>

#include "Classes.h"
#include "sysutils.h"

class QApplication;
class TForm;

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
        if (!MainForm())
            SetMainForm(form);  // whose font the application took while it was built
    }
    void Run();
    // Ends the application: destroys its forms, then the toolkit.
    void Terminate();

    void ShowException(Exception* E);
    // Where an exception that left an event handler goes: OnException if
    // set, else ShowException.
    void HandleException(TObject* Sender, Exception* E);
    TExceptionEvent OnException;

    TForm* MainForm() const;

private:
    static void SetMainForm(TForm* form);
    std::string title;  // the program's own name
    QApplication* toolkit = nullptr;
};

extern TApplication* Application;
