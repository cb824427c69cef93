// The floor the start-up benchmark measures Quorvex against: the least a Qt Widgets program of
// the same size does before its window appears, one 225 x 253 window with one line edit.

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(225, 253);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(8, 16, 201, 21);
    window.show();
    return QApplication::exec();
}
