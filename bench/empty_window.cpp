// An empty Qt main window of the editor's size: what Pixelwick's start-up
// time and memory are measured against (scripts/measure-startup.sh).
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Empty Qt window");
    window.resize(945, 663);
    window.show();
    return app.exec();
}
