/*
 * Keeps the one opening routine handed over and runs it by key under a single lock, then has the
 * data modules registered meanwhile created.
 */
#include "area_opening.h"

#include "startup.h"

#include <QStringList>

#include <mutex>

namespace AberturaDasAreas {

namespace {
struct Estado {
    // Recursive because an opening may call AbrirPara again on its own thread, which must reach
    // the abrindo test and get false instead of deadlocking.
    std::recursive_mutex trava;
    Abertura abrir;
    bool abrindo = false;
};
Estado &estado()
{
    static Estado e;
    return e;
}
} // namespace

void Definir(Abertura abrir)
{
    Estado &e = estado();
    std::lock_guard<std::recursive_mutex> guarda(e.trava);
    e.abrir = std::move(abrir);
}

bool AbrirPara(const QString &chave)
{
    Estado &e = estado();
    std::lock_guard<std::recursive_mutex> guarda(e.trava);
    if (!e.abrir || e.abrindo)
        return false;
    e.abrindo = true;
    // Resets abrindo when the opening throws too, so the next need can try again.
    struct Fim {
        bool &abrindo;
        ~Fim() { abrindo = false; }
    } fim{e.abrindo};
    const QStringList antes = CriacaoAplicacao::registradas();
    const bool abriu = e.abrir(chave);
    // the data modules the libraries registered as they loaded
    if (abriu)
        CriacaoAplicacao::criarRegistradasDepois(antes);
    return abriu;
}

bool AbrirTodas() { return AbrirPara(QString()); }

} // namespace AberturaDasAreas
