#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnoke"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Varnoke"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
