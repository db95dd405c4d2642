// SPDX-License-Identifier: MIT
// Builds a window from any bytes taken as its form resource (offscreen): it
// is built, or construction raises Exception naming a line (". sor:") and
// leaves nothing behind; no crash, no leak.
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Application.h"
#include "Forms.h"

namespace {

// The names a fuzzed resource can bind its events to; those of the
// calculator's own form among them, so its resource builds as it stands.
class TFuzzForm : public TForm {
public:
    TFuzzForm(TComponent* Owner, std::string_view resource) : TForm(Owner, "TFuzzForm", Handlers(), resource) { }

private:
    void Notify(TObject*) { }
    void MouseMove(TObject*, TShiftState, int, int) { }
    void KeyDown(TObject*, Word&, TShiftState) { }

    static const THandlerTable& Handlers()
    {
        static const THandlerTable table = [] {
            THandlerTable t;
            for (const char* name : {"Click", "btnNegalasClick", "BitBtn1Click", "BitBtn2Click", "BitBtn3Click",
                     "BitBtn19Click", "Nvjegy1Click", "BitBtn4Click"})
                t.Add(name, &TFuzzForm::Notify);
            t.Add("FormKeyDown", &TFuzzForm::KeyDown).Add("KeyDown", &TFuzzForm::KeyDown);
            t.Add("Move", &TFuzzForm::MouseMove).Add("Leave", &TFuzzForm::Notify);
            for (const char* key :
                {"BitBtn1", "BitBtn2", "BitBtn3", "btnMC", "btnMR", "btnMS", "btnMPlusz", "gomb7", "gomb8", "gomb9",
                    "btnOsztas", "btnSqrt", "gomb4", "gomb5", "gomb6", "btnSzorzas", "btnSzazalek", "gomb1", "gomb2",
                    "gomb3", "btnMinusz", "btnReciprok", "gomb0", "btnNegalas", "BitBtn19", "btnPlusz", "btnEgyenlo"}) {
                t.Add((std::string(key) + "MouseMove").c_str(), &TFuzzForm::MouseMove);
                t.Add((std::string(key) + "MouseLeave").c_str(), &TFuzzForm::Notify);
            }
            return t;
        }();
        return table;
    }
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "building a form: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->OnException = [](TObject*, Exception* e) { Fail("a handler raised: " + e->Message); };
    // libFuzzer ends with exit(), after which Qt's own statics go first;
    // deleting the application behind them crashes inside Qt. So the process
    // ends here, with libFuzzer's status, before that teardown.
    on_exit([](int status, void*) { std::_Exit(status); }, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view resource(reinterpret_cast<const char*>(data), size);
    const int components = Application->ComponentCount();
    TFuzzForm* form = nullptr;
    try {
        form = new TFuzzForm(Application, resource);
    } catch (const Exception& e) {
        if (e.Message.find(". sor:") == std::string::npos)
            Fail("an error that names no line: " + e.Message);
        if (Application->ComponentCount() != components)
            Fail("a failed form left a component behind");
        return 0;
    }
    form->Show();
    QApplication::processEvents();
    delete form;
    if (Application->ComponentCount() != components)
        Fail("a destroyed form left a component behind");
    return 0;
}
