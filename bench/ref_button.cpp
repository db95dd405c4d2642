// SPDX-License-Identifier: MIT
// Start-up reference: a Qt Widgets window of the calculator's client size
// with one text button, where the calculator has its first key.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(254, 222);
    auto* button = new QPushButton("Backspace", &window);
    button->setGeometry(56, 52, 60, 27);
    window.show();
    return app.exec();
}
