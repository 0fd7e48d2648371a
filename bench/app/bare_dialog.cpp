// A bare Qt dialog, the floor of the program's start-up: the application,
// one dialog shown and painted, then the peak memory of the process
// (VmHWM, kB) on the standard output.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog d;
    auto *l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("Diálogo"), &d));
    d.show();
    QTimer::singleShot(0, &d, [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &linha : status.readAll().split('\n'))
                if (linha.startsWith("VmHWM:"))
                    std::printf("%s\n", linha.simplified().mid(7).replace(" kB", "").constData());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
