// Runs with one program's icon linked in, as that program has it: once the application object exists, its windows
// have an icon for a menu, a task bar and a task switcher.
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char** argv) {
    const QGuiApplication app(argc, argv);
    const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
    for (const int side : {16, 48, 256}) {
        if (!sizes.contains(QSize(side, side))) {
            std::fprintf(stderr, "FAIL: no %d px window icon\n", side);
            return 1;
        }
    }
    return 0;
}
