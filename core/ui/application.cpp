#include "application.h"
#include "edit_style.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

#include <atomic>
#include <cstdio>

namespace {
Application::Handler &slot()
{
    static Application::Handler h;
    return h;
}
} // namespace

namespace {
// password edits show "*" for every character, as the forms were drawn
class EstiloDoPrograma : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};
} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setStyle(new EstiloDoPrograma);
    // every edit framed from the start; the colours file sets its own colours
    AplicarEstiloDeEdicaoNoPrograma();
}

bool Application::CarregarTraducaoQt()
{
    static QTranslator *traducao = nullptr;
    if (traducao)
        return true;
    auto *t = new QTranslator(qApp);
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    const QStringList pastas{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString &pasta : pastas)
        if (t->load(ptBR, QStringLiteral("qtbase"), QStringLiteral("_"), pasta) && QCoreApplication::installTranslator(t)) {
            traducao = t;
            return true;
        }
    delete t;
    return false;
}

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

namespace {
std::atomic<int> g_trabalhosDeFundo{0};
}

void TrabalhoDeFundoIniciado()
{
    ++g_trabalhosDeFundo;
}

void TrabalhoDeFundoConcluido()
{
    --g_trabalhosDeFundo;
}

int TrabalhosDeFundoPendentes()
{
    return g_trabalhosDeFundo.load();
}
