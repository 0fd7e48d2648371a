#include "area_opening.h"

#include "startup.h"

#include <QStringList>

#include <mutex>

namespace AberturaDasAreas {

namespace {
struct Estado {
    std::recursive_mutex trava;
    Abertura abrir;
    bool abertas = false;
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
    e.abertas = false;
}

bool Abrir()
{
    Estado &e = estado();
    std::lock_guard<std::recursive_mutex> guarda(e.trava);
    if (e.abertas)
        return true;
    if (!e.abrir || e.abrindo)
        return false;
    e.abrindo = true;
    struct Fim {
        bool &abrindo;
        ~Fim() { abrindo = false; }
    } fim{e.abrindo};
    const QStringList antes = CriacaoAplicacao::registradas();
    e.abrir();
    // the data modules the areas' libraries registered as they loaded
    CriacaoAplicacao::criarRegistradasDepois(antes);
    e.abertas = true;
    return true;
}

bool Abertas()
{
    Estado &e = estado();
    std::lock_guard<std::recursive_mutex> guarda(e.trava);
    return e.abertas;
}

} // namespace AberturaDasAreas
