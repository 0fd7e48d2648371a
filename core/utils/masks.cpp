#include "core/utils/masks.h"
#include "core/utils/text_routines.h"

#include <initializer_list>

namespace {

struct Grupo
{
    int inicio; // from 0
    int tamanho;
    const char *depois;
};

QString aplicar(const QString &s, std::initializer_list<Grupo> grupos)
{
    QString r;
    for (const Grupo &g : grupos)
        r += s.mid(g.inicio, g.tamanho) + QLatin1String(g.depois);
    return r;
}

} // namespace

QString FormatarCNPJ(const QString &cnpj)
{
    return aplicar(cnpj.toUpper(), {{0, 2, "."}, {2, 3, "."}, {5, 3, "/"}, {8, 4, "-"}, {12, 2, ""}});
}

QString FormatarCEP(const QString &cep)
{
    return aplicar(cep, {{0, 2, "."}, {2, 3, "-"}, {5, 3, ""}});
}

QString FormatarNCM(const QString &ncm)
{
    if (Aparar(ncm).isEmpty())
        return {};
    return aplicar(ncm, {{0, 2, "."}, {2, 3, "."}, {5, 3, ""}});
}
