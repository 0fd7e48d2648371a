#include "application.h"

#include <cstdio>

namespace {
Application::Handler &slot()
{
    static Application::Handler h;
    return h;
}
} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (const Handler &h = slot()) {
            h(receiver, std::current_exception());
        } else {
            try {
                throw;
            } catch (const std::exception &e) {
                std::fprintf(stderr, "exceção não tratada: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "exceção não tratada\n");
            }
        }
        return false;
    }
}

void Application::setExceptionHandler(Handler h) { slot() = std::move(h); }

const Application::Handler &Application::exceptionHandler() { return slot(); }
