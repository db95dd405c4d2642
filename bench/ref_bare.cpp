// SPDX-License-Identifier: MIT
// Start-up reference: the least a Qt Widgets window costs, an empty one of
// the calculator's client size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(254, 222);
    window.show();
    return app.exec();
}
