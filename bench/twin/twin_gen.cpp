// SPDX-License-Identifier: MIT
// Writes the plain-Qt twin of a form: C++ that builds, by direct Qt Widgets
// calls, the window the form library builds from the form resource, for the
// start-up benchmark to hold the program against. Run at build time, so the
// twin follows every change of the form. The widgets come in the order the
// resource makes them, each with its final place, text, palette and font
// (TwinModel.cpp); a palette entry or font equal to what the widget inherits
// is left out, and widgets of one class and parent share their palette.
//
//   twin_gen FORM.dfm OUT     writes OUT.h and OUT.cpp: struct TwinForm
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TwinModel.h"
#include "sysutils.h"

namespace {

using twin::Colour;
using twin::Entry;
using twin::Font;
using twin::Group;
using twin::Kind;
using twin::Node;
using twin::Role;

// One colour read the same way, not only one value.
bool Same(const Colour& a, const Colour& b)
{
    return a.fixed ? b.fixed && a.rgb == b.rgb : !b.fixed && a.read == b.read;
}

std::string Hex(unsigned v)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", v & 0xFFu);
    return text;
}

// A UTF-8 text as a UTF-16 literal, QStringLiteral(u"..."), ASCII spelled out.
std::string Literal(const std::string& utf8)
{
    std::string out = "QStringLiteral(u\"";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned long cp = length == 1 ? c : c & (0x3Fu >> (length - 1));
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        i += static_cast<std::size_t>(length);
        if (cp == '"' || cp == '\\') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp >= 0x20 && cp < 0x7F) {
            out += static_cast<char>(cp);
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, cp < 0x10000 ? "\\u%04lx" : "\\U%08lx", cp);
            out += escape;
        }
    }
    return out + "\")";
}

// Captions carry no access letters (TBitBtn::SetCaption, TMenuItem::SetCaption).
std::string NoAccessLetters(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

const char* GroupName(Group g)
{
    switch (g) {
    case Group::Active: return "QPalette::Active";
    case Group::Inactive: return "QPalette::Inactive";
    case Group::Disabled: return "QPalette::Disabled";
    }
    return "";
}

const char* RoleName(Role r)
{
    switch (r) {
    case Role::WindowText: return "QPalette::WindowText";
    case Role::Button: return "QPalette::Button";
    case Role::Text: return "QPalette::Text";
    case Role::ButtonText: return "QPalette::ButtonText";
    case Role::Window: return "QPalette::Window";
    }
    return "";
}

std::string EntryKey(Entry e)
{
    return std::to_string(static_cast<int>(e.group)) + "." + std::to_string(static_cast<int>(e.role));
}

const char* QtClass(Kind kind)
{
    switch (kind) {
    case Kind::Form: return "QMainWindow";
    case Kind::BitBtn: return "QPushButton";
    case Kind::Memo: return "QLineEdit";
    case Kind::Label: return "TwinLabel";
    case Kind::Shape: return "ShapeWidget";
    case Kind::Panel: return "PanelWidget";
    case Kind::MainMenu: return "QMenuBar";
    case Kind::MenuItem: return "QAction";
    }
    return "";
}

class Writer {
public:
    explicit Writer(const Node& form) : form(form) { }

    void Write(const std::string& source, const std::string& out)
    {
        const std::string banner = "// Generated from " + source + " by twin_gen; do not edit.\n";
        Body();
        std::ofstream h(out + ".h");
        h << banner << "#pragma once\n\n#include <QAction>\n#include <QLineEdit>\n#include <QMainWindow>\n"
          << "#include <QMenuBar>\n#include <QPushButton>\n#include <string_view>\n\n#include \"TwinWidgets.h\"\n\n"
          << "// The window of the form " << form.name << ", built directly with Qt Widgets.\n"
          << "struct TwinForm {\n    TwinForm();\n    ~TwinForm();\n"
          << "    TwinForm(const TwinForm&) = delete;\n    TwinForm& operator=(const TwinForm&) = delete;\n\n"
          << "    static constexpr int kClientWidth = " << form.clientWidth << ";\n"
          << "    static constexpr int kClientHeight = " << form.clientHeight << ";\n"
          << "    static constexpr bool kHasMenu = " << (form.menuName.empty() ? "false" : "true") << ";\n"
          << "    QMainWindow* window;  // owns every widget below\n    QWidget* client;  // its client area\n"
          << "    QWidget* firstFocus;  // the first control in tab order that takes the focus, or null\n"
          << "    // The control of this name in the form resource, or null.\n"
          << "    QWidget* Control(std::string_view name) const;\n"
          << members.str() << "};\n";
        std::ofstream cpp(out + ".cpp");
        const std::string base = out.substr(out.find_last_of('/') + 1);
        cpp << banner << "#include \"" << base
            << ".h\"\n\n#include <QApplication>\n#include <QFont>\n#include <QMenu>\n"
            << "#include <QPalette>\n#include <QShortcut>\n\nTwinForm::TwinForm()\n{\n"
            << body.str() << "}\n\nTwinForm::~TwinForm()\n{\n"
            << teardown.str() << "    delete window;\n}\n\n"
            << "QWidget* TwinForm::Control(std::string_view name) const\n{\n"
            << "    const std::pair<std::string_view, QWidget*> controls[] = {" << named.str() << "};\n"
            << "    for (const auto& [n, w] : controls)\n        if (n == name)\n            return w;\n"
            << "    return nullptr;\n}\n";
        if (!h || !cpp)
            throw Exception("cannot write " + out + ".h/.cpp");
    }

private:
    void Line(const std::string& text) { body << "    " << text << "\n"; }

    static std::string Widget(const Node& n) { return n.kind == Kind::Form ? "window" : n.name; }
    static std::string ClientOf(const Node& n) { return n.kind == Kind::Form ? "client" : n.name; }

    static std::string ColourAt(const Node& n, const Colour& c)
    {
        if (c.fixed)
            return "QColor(" + Hex(c.rgb >> 16) + ", " + Hex(c.rgb >> 8) + ", " + Hex(c.rgb) + ")";
        return Widget(n) + "->palette().color(" + GroupName(c.read.group) + ", " + RoleName(c.read.role) + ")";
    }

    void Body()
    {
        Line("// The form's font is the application's from the start (TForm::ApplyFont).");
        if (form.qtFont)
            Line("QApplication::setFont(" + FontVariable(form, *form.qtFont) + ".resolve(QApplication::font()));");
        Line("window = new QMainWindow;");
        Line("client = new QWidget;");
        Line("window->setCentralWidget(client);");
        Line("window->move(" + std::to_string(form.left) + ", " + std::to_string(form.top) + ");");
        if (!form.caption.empty())
            Line("window->setWindowTitle(" + Literal(form.caption) + ");");
        Appearance(form);
        Children(form);
        Focus();
        if (!form.menuName.empty())
            Line("window->setMenuBar(" + form.menuName + ");");
        for (const auto& child : form.children)
            if (child->kind == Kind::MainMenu && child->name != form.menuName)
                teardown << "    delete " << child->name << ";  // not the window's\n";
    }

    void Children(const Node& parent)
    {
        for (const auto& child : parent.children) {
            created[child.get()] = static_cast<int>(created.size());
            members << "    " << QtClass(child->kind) << "* " << child->name << ";\n";
            if (child->IsControl()) {
                Control(*child, parent);
                named << (named.tellp() > 0 ? ", " : "") << "{\"" << child->name << "\", " << child->name << "}";
            } else
                MenuPart(*child, parent);
            Children(*child);
        }
    }

    void Control(const Node& n, const Node& parent)
    {
        const std::string& w = n.name;
        const std::string in = ClientOf(parent);
        if (n.kind == Kind::BitBtn && !n.caption.empty())
            Line(w + " = new QPushButton(" + Literal(NoAccessLetters(n.caption)) + ", " + in + ");");
        else
            Line(w + " = new " + QtClass(n.kind) + "(" + in + ");");
        if (n.kind == Kind::Label && !n.caption.empty())
            Line(w + "->setText(" + Literal(n.caption) + ");");
        if (!n.alignment.empty())
            Line(w + "->setAlignment(" + n.alignment + " | Qt::AlignVCenter);");
        if (n.brush)
            Line(w + "->brush = " + ColourAt(n, *n.brush) + ";");
        if (n.pen)
            Line(w + "->pen = " + ColourAt(n, *n.pen) + ";");
        if (n.singleBorder)
            Line(w + "->singleBorder = true;");
        Line(w + "->setGeometry(" + std::to_string(n.left) + ", " + std::to_string(n.top) + ", " +
            std::to_string(n.width) + ", " + std::to_string(n.height) + ");");
        Appearance(n);
        // TBitBtn::SetCancel: Qt takes the shortcut only while the key is shown and enabled.
        if (n.cancel)
            Line("new QShortcut(QKeySequence(Qt::Key_Escape), " + w + ", " + w + ", &QPushButton::click);");
        if (!n.enabled)
            Line(w + "->setEnabled(false);");
        if (!n.visible)
            Line(w + "->hide();");
    }

    void MenuPart(const Node& n, const Node& parent)
    {
        const std::string text = Literal(NoAccessLetters(n.caption));
        if (n.kind == Kind::MainMenu) {
            Line(n.name + " = new QMenuBar;");
            // TMainMenu: F10 opens the first menu.
            if (!n.children.empty())
                Line("new QShortcut(QKeySequence(Qt::Key_F10), " + n.name + ", [bar = " + n.name +
                    "] { bar->setActiveAction(bar->actions().constFirst()); });");
            return;
        }
        const std::string in = parent.kind == Kind::MainMenu ? parent.name : parent.name + "Menu";
        if (n.children.empty()) {
            Line(n.name + " = " + in + "->addAction(" + text + ");");
            // TMenuItem::SetChecked and SetShortCut: a Ctrl and a letter, here.
            if (n.checkable)
                Line(n.name + "->setCheckable(true);");
            if (n.shortCut != 0) {
                const int letter = n.shortCut & 0xFF;
                if ((n.shortCut & ~0xFF) != 0x4000 || letter < 'A' || letter > 'Z')
                    throw Exception(n.name + ": only a Ctrl and a letter are written as a shortcut");
                Line(n.name + "->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_" +
                    std::string(1, static_cast<char>(letter)) + "));");
            }
        } else {
            Line("QMenu* " + n.name + "Menu = " + in + "->addMenu(" + text + ");");
            Line(n.name + " = " + n.name + "Menu->menuAction();");
        }
    }

    // The palette entries and font the platform gives the widget, less those
    // it would inherit anyway.
    void Appearance(const Node& n)
    {
        std::map<Entry, Colour> needed;
        for (const auto& [entry, colour] : n.palette)
            if (!(colour == twin::Inherited(n, entry)))
                needed[entry] = colour;
        if (!needed.empty())
            Line(Widget(n) + "->setPalette(" + PaletteVariable(n, needed) + ");");
        // The window's background is drawn anyway.
        if (n.autoFill && n.kind != Kind::Form && n.kind != Kind::Panel)
            Line(Widget(n) + "->setAutoFillBackground(true);");
        if (n.kind != Kind::Form && n.qtFont && !(twin::InheritedFont(n) == n.qtFont))
            Line(Widget(n) + "->setFont(" + FontVariable(n, *n.qtFont) + ");");
    }

    std::string PaletteVariable(const Node& n, const std::map<Entry, Colour>& needed)
    {
        // Widgets of one class in one parent start from one palette.
        std::string key = std::string(QtClass(n.kind)) + " in " + (n.parent ? ClientOf(*n.parent) : "") + ":";
        // Appended piece by piece: GCC 12 warns falsely of an overlap in " " + a temporary.
        for (const auto& [e, c] : needed) {
            key += ' ';
            key += EntryKey(e);
            key += '=';
            key += c.fixed ? Hex(c.rgb >> 16) + Hex(c.rgb >> 8) + Hex(c.rgb) : EntryKey(c.read);
        }
        auto [it, added] = palettes.try_emplace(key, "palette" + std::to_string(palettes.size() + 1));
        if (!added)
            return it->second;
        const std::string& p = it->second;
        Line("QPalette " + p + " = " + Widget(n) + "->palette();");
        for (Role role : {Role::Window, Role::WindowText, Role::ButtonText, Role::Text}) {
            std::vector<std::pair<Group, Colour>> groups;
            for (const auto& [e, c] : needed)
                if (e.role == role)
                    groups.emplace_back(e.group, c);
            // All three groups alike: one call, as the platform's own setColor(role, colour).
            if (groups.size() == 3 && Same(groups[0].second, groups[1].second) &&
                Same(groups[1].second, groups[2].second)) {
                Line(p + ".setColor(" + RoleName(role) + ", " + ColourAt(n, groups[0].second) + ");");
                continue;
            }
            for (const auto& [g, c] : groups)
                Line(p + ".setColor(" + GroupName(g) + ", " + RoleName(role) + ", " + ColourAt(n, c) + ");");
        }
        return p;
    }

    std::string FontVariable(const Node& n, const Font& f)
    {
        const bool ownStrategy = n.unshaped;
        const std::string key = f.family + "/" + std::to_string(f.pixelSize) + "/" + std::to_string(f.bold) +
            std::to_string(f.italic) + std::to_string(ownStrategy);
        auto [it, added] = fonts.try_emplace(key, "font" + std::to_string(fonts.size() + 1));
        if (!added)
            return it->second;
        const std::string& v = it->second;
        Line("QFont " + v + "(" + Literal(f.family) + ");");
        if (ownStrategy)
            Line(v + ".setStyleStrategy(QFont::PreferNoShaping);");
        Line(v + ".setPixelSize(" + std::to_string(f.pixelSize) + ");");
        Line(v + ".setBold(" + (f.bold ? "true" : "false") + ");");
        Line(v + ".setItalic(" + (f.italic ? "true" : "false") + ");");
        return v;
    }

    // TForm::FitClientArea sets the tab order; Qt's own, the order the
    // widgets were made in, is left where it is the same. TForm::Show gives
    // the first tab stop shown and enabled the focus.
    void Focus()
    {
        const std::vector<const Node*> chain = twin::TabChain(form);
        bool inOrder = true;
        for (std::size_t i = 1; i < chain.size(); ++i)
            inOrder = inOrder && created.at(chain[i - 1]) < created.at(chain[i]);
        for (std::size_t i = 1; !inOrder && i < chain.size(); ++i)
            Line("QWidget::setTabOrder(" + chain[i - 1]->name + ", " + chain[i]->name + ");");
        std::string first = "nullptr";
        for (const Node* n : chain)
            if (twin::ShownAndEnabled(*n)) {
                first = n->name;
                break;
            }
        Line("firstFocus = " + first + ";");
    }

    const Node& form;
    std::ostringstream members, body, teardown, named;
    std::map<std::string, std::string> palettes, fonts;
    std::map<const Node*, int> created;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: twin_gen FORM.dfm OUT\n", stderr);
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in)
            throw Exception(std::string("cannot read ") + argv[1]);
        const std::unique_ptr<Node> form = twin::ReadForm(text.str());
        const std::string source = argv[1];
        Writer(*form).Write(source.substr(source.find_last_of('/') + 1), argv[2]);
    } catch (const Exception& e) {
        std::fprintf(stderr, "twin_gen: %s: %s\n", argv[1], e.Message.c_str());
        return 1;
    }
    return 0;
}
