/*
 * Turns a requested key into an opened area: the build's catalogue is indexed by key, the area's
 * library is loaded and its registration routine run, at most once per successful opening. The
 * core forms are registered directly, then a closure holding the index and the opened marks is
 * handed to AberturaDasAreas to answer later requests. The answer is true when the request opened
 * something new and false when nothing changed; a library or routine that can't be found throws.
 */
#include "program_forms.h"

#include "area_catalog.h"

#include "core/admin/admin_registration.h"
#include "core/kernel/area_opening.h"
#include "core/mainform/form_catalog.h"
#include "core/refdata/refdata_registration.h"

#include <QHash>
#include <QString>

#include <stdexcept>
#include <vector>

#include <dlfcn.h>

namespace {

// a library of the areas, by the library search of this one (its RUNPATH:
// the build's lib folder, or the installation's)
void *abrirBiblioteca(const char *nome, QString &motivo)
{
    // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, instead of at a
    // later call; RTLD_GLOBAL offers the symbols to libraries opened afterwards. The handle is not
    // closed, since what was registered points into the library's code.
    if (void *b = ::dlopen(nome, RTLD_NOW | RTLD_GLOBAL))
        return b;
    const char *erro = ::dlerror();
    motivo = erro ? QString::fromLocal8Bit(erro) : QString();
    return nullptr;
}

struct Areas {
    std::vector<bool> abertas = std::vector<bool>(QuantasAreasNoCatalogo, false);
    QHash<QString, std::size_t> porChave;
    Areas()
    {
        // Each key list ends at a null pointer. A key listed by two areas stays with the later
        // one, as insert replaces the value.
        for (std::size_t i = 0; i < QuantasAreasNoCatalogo; ++i)
            for (const char *const *c = CatalogoDasAreas[i].chaves; *c; ++c)
                porChave.insert(QString::fromUtf8(*c), i);
    }

    // runs the area's registration from its library, once
    bool abrir(std::size_t i)
    {
        if (abertas[i])
            return false;
        const AreaDoCatalogo &a = CatalogoDasAreas[i];
        QString motivo;
        void *biblioteca = abrirBiblioteca(a.biblioteca, motivo);
        using Registro = void (*)();
        // With the library open but the symbol absent, motivo stays empty and the message below
        // uses its own text.
        auto registrar = biblioteca ? reinterpret_cast<Registro>(::dlsym(biblioteca, a.simbolo)) : nullptr;
        if (!registrar)
            throw std::runtime_error(QStringLiteral("Os módulos do sistema (%1) não puderam ser abertos: %2.\n"
                                                    "Reinstale o programa.")
                                         .arg(QLatin1String(a.biblioteca),
                                              motivo.isEmpty() ? QStringLiteral("a entrada da biblioteca não existe") : motivo)
                                         .toStdString());
        registrar();
        // Marked only after the routine returns, so an opening that throws is tried again on the
        // next request.
        abertas[i] = true;
        return true;
    }

    // the cash book's and the journal's writers come with the first area:
    // every area posts through them, and their libraries are below all
    bool abrirEscritores()
    {
        bool abriu = false;
        // abrir stands left of || so that it runs even when abriu is already true.
        for (const char *chave : {AberturaDasAreas::LancadorCaixa, AberturaDasAreas::LancadorContabil})
            if (auto it = porChave.constFind(QLatin1String(chave)); it != porChave.constEnd())
                abriu = abrir(*it) || abriu;
        return abriu;
    }

    bool para(const QString &chave)
    {
        if (chave.isEmpty()) {
            bool abriu = false;
            for (std::size_t i = 0; i < QuantasAreasNoCatalogo; ++i)
                abriu = abrir(i) || abriu;
            return abriu;
        }
        const auto it = porChave.constFind(chave);
        if (it == porChave.constEnd())
            return false;
        // Kept apart because the key may itself be a writer's: on a first request for
        // LancadorCaixa this call opens it, abrir then answers false, and the result must still be
        // true.
        const bool escritores = abrirEscritores();
        return abrir(*it) || escritores;
    }
};

} // namespace

[[gnu::cold]] void RegistrarFormulariosDoPrograma()
{
    RegistrarTodosFormularios();
    RegistrarFormulariosAdministracao();
    RegistrarFormulariosReferencias();
    // The shared pointer keeps one set of opened marks however often the closure is copied.
    AberturaDasAreas::Definir([areas = std::make_shared<Areas>()](const QString &chave) { return areas->para(chave); });
}
