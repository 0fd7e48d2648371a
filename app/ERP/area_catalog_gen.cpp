// Writes the catalogue of the program's areas (area_catalog.h) to the file
// named by its argument: runs each area's registration routine in the order
// of EntradasDasAreas, the forms of the routines before it taken away, and
// writes the library that defines the routine, its symbol and the classes it
// registered. A class two routines register, or a routine whose library and
// symbol the loader cannot tell, ends it with an error: the build stops.
#include "program_areas.h"

#include "core/access/form_launcher.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdio>

#include <dlfcn.h>

namespace {

QByteArray literal(const QString &s)
{
    QByteArray b = s.toUtf8();
    b.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + b + '"';
}

int falha(const QString &motivo)
{
    std::fprintf(stderr, "catálogo das áreas: %s\n", motivo.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return falha(QStringLiteral("uso: erp_area_catalog <arquivo.cpp>"));
    QByteArray listas, areas;
    QHash<QString, QString> donoDaChave;
    int n = 0;
    for (const EntradaDeArea &e : EntradasDasAreas()) {
        Dl_info info{};
        if (!::dladdr(reinterpret_cast<void *>(e.registrar), &info) || !info.dli_fname || !info.dli_sname ||
            info.dli_saddr != reinterpret_cast<void *>(e.registrar))
            return falha(QStringLiteral("a rotina %1 não tem símbolo exportado").arg(n));
        const QString biblioteca = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
        const QString simbolo = QString::fromLatin1(info.dli_sname);
        if (!biblioteca.startsWith(QLatin1String("liberp_")) || biblioteca.startsWith(QLatin1String("liberp_program")))
            return falha(QStringLiteral("%1 está em %2, fora das bibliotecas das áreas").arg(simbolo, biblioteca));
        // what the routines before it registered is taken away: a class
        // this one registers again shows up as registered twice
        for (const QString &c : FormRegistry::classes())
            FormRegistry::remover(c);
        e.registrar();
        QStringList chaves = FormRegistry::classes();
        if (e.outraChave)
            chaves << QString::fromLatin1(e.outraChave);
        listas += "const char *const chaves" + QByteArray::number(n) + "[] = {";
        for (const QString &c : chaves) {
            if (donoDaChave.contains(c))
                return falha(QStringLiteral("%1 é registrado por %2 e por %3").arg(c, donoDaChave.value(c), simbolo));
            donoDaChave.insert(c, simbolo);
            listas += literal(c) + ", ";
        }
        listas += "nullptr};\n";
        areas += "    {" + literal(biblioteca) + ", " + literal(simbolo) + ", chaves" + QByteArray::number(n) + "},\n";
        ++n;
    }
    const QByteArray texto = "// written by the build (area_catalog_gen.cpp): do not edit\n#include \"app/ERP/area_catalog.h\"\n\n"
                             "namespace {\n" +
                             listas + "} // namespace\n\nconst AreaDoCatalogo CatalogoDasAreas[] = {\n" + areas +
                             "};\nconst std::size_t QuantasAreasNoCatalogo = " + QByteArray::number(n) + ";\n";
    QFile f(QString::fromLocal8Bit(argv[1]));
    // the same catalogue leaves the file as it was: nothing rebuilt
    if (f.open(QIODevice::ReadOnly) && f.readAll() == texto)
        return 0;
    f.close();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto) != texto.size())
        return falha(QStringLiteral("não foi possível gravar %1").arg(f.fileName()));
    return 0;
}
