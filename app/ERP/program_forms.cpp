#include "program_forms.h"

#include "core/admin/admin_registration.h"
#include "core/kernel/area_opening.h"
#include "core/mainform/form_catalog.h"
#include "core/refdata/refdata_registration.h"

#include <QFileInfo>
#include <QString>

#include <stdexcept>

#include <dlfcn.h>

namespace {

const char *const BibliotecaDasAreas = "liberp_program_areas.so";

// the areas' library: beside this one (the build's lib folder, or the
// installation's), else wherever the loader looks
void *abrirBiblioteca(QString &motivo)
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void *>(&RegistrarFormulariosDoPrograma), &info) && info.dli_fname) {
        const QString caminho = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QLatin1Char('/') +
                                QLatin1String(BibliotecaDasAreas);
        if (QFileInfo::exists(caminho))
            if (void *b = ::dlopen(QFileInfo(caminho).absoluteFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_GLOBAL))
                return b;
    }
    if (void *b = ::dlopen(BibliotecaDasAreas, RTLD_NOW | RTLD_GLOBAL))
        return b;
    const char *erro = ::dlerror();
    motivo = erro ? QString::fromLocal8Bit(erro) : QString();
    return nullptr;
}

void abrirAreas()
{
    QString motivo;
    void *biblioteca = abrirBiblioteca(motivo);
    using Entrada = void (*)();
    auto entrada = biblioteca ? reinterpret_cast<Entrada>(::dlsym(biblioteca, "erp_registrar_areas_do_programa")) : nullptr;
    if (!entrada)
        throw std::runtime_error(QStringLiteral("Os módulos do sistema (%1) não puderam ser abertos: %2.\n"
                                                "Reinstale o programa.")
                                     .arg(QLatin1String(BibliotecaDasAreas),
                                          motivo.isEmpty() ? QStringLiteral("a entrada da biblioteca não existe") : motivo)
                                     .toStdString());
    entrada();
}

} // namespace

[[gnu::cold]] void RegistrarFormulariosDoPrograma()
{
    RegistrarTodosFormularios();
    RegistrarFormulariosAdministracao();
    RegistrarFormulariosReferencias();
    AberturaDasAreas::Definir(&abrirAreas);
}
