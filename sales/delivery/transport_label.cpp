#include "transport_label.h"

#include "products/labels/barcode_labels.h"

namespace
{
QString a(const char *prefixo, const QString &texto) { return QString::fromLatin1(prefixo) + TextoPPLB(texto); }

// a PPLA text record: the 15-character prefix and the text on one line
QString r(const char *prefixo, QString texto)
{
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QString::fromLatin1(prefixo) + texto;
}
} // namespace

QStringList LinhasTransportePPLB(const EtiquetaTransporte &e)
{
    QStringList l;
    l << QStringLiteral("N") << QStringLiteral("ZB") << QStringLiteral("D5") << QStringLiteral("S1") << QStringLiteral("JF")
      << QStringLiteral("O");
    l << a("A30,40,0,4,1,1,N,", e.razao) << a("A30,70,0,4,1,1,N,", e.fantasia)
      << a("A650,70,0,2,1,1,N,", QLatin1Char('(') + e.ddd + QLatin1Char(')') + e.fone)
      << a("A30,100,0,2,1,1,N,", e.endereco) << a("A400,100,0,2,1,1,N,", e.bairro) << a("A650,100,0,2,1,1,N,", e.cep)
      << a("A30,130,0,2,1,1,N,", QStringLiteral("Compl:") + e.complemento)
      << a("A500,130,0,4,1,1,R,", QStringLiteral("ZONA ") + e.zona)
      << a("A30,160,0,4,1,1,N,", e.cidade + QLatin1Char('/') + e.uf);
    l << a("A300,200,0,4,1,1,R,", QStringLiteral("PD    ")) << a("A420,200,0,4,1,1,R,", QStringLiteral("OP    "))
      << a("A540,200,0,4,1,1,R,", QStringLiteral("OS    "));
    l << a("A30,240,0,4,1,1,R,", QStringLiteral("DOC. MANUAL ")) << a("A300,240,0,4,1,1,N,", e.pdManual)
      << a("A420,240,0,4,1,1,N,", e.opManual) << a("A540,240,0,4,1,1,N,", e.osManual);
    l << a("A30,270,0,4,1,1,R,", QStringLiteral("DOC. SISTEMA")) << a("A300,270,0,4,1,1,N,", e.pdSistema)
      << a("A420,270,0,4,1,1,N,", e.opSistema) << a("A540,270,0,4,1,1,N,", e.osSistema);
    if (!e.nfe.trimmed().isEmpty())
        l << a("A30,300,0,4,1,1,R,", QStringLiteral("NOTA FISCAL"));
    l << a("A300,300,0,4,1,1,N,", e.nfe) << a("A420,300,0,4,1,1,N,", e.cupom) << a("A540,300,0,4,1,1,N,", e.servico);
    l << a("A30,350,0,2,1,1,R,", QStringLiteral("TRANSPORTADOR")) << a("A30,380,0,2,1,1,N,", e.transportador.left(40));
    l << a("A30,410,0,5,1,1,N,", QStringLiteral("VOLUMES")) << a("A310,410,0,5,1,1,R,", e.volumes)
      << a("A430,410,0,5,1,1,N,", QStringLiteral("CAIXAS"));
    l << a("A30,480,0,3,1,1,N,", QStringLiteral("TIPO FRETE ")) << a("A200,480,0,3,1,1,R,", e.frete);
    l << QStringLiteral("P") + e.quantidade.trimmed();
    return l;
}

QStringList LinhasTransportePPLA(const EtiquetaTransporte &e)
{
    QStringList l;
    l << QStringLiteral(" ") + QChar(2) + QStringLiteral("L") << QStringLiteral("D11");
    l << r("130104302400010", e.razao) << r("130104302200010", e.fantasia)
      << r("130104302200310", QLatin1Char('(') + e.ddd + QLatin1Char(')') + e.fone) << r("130104302000010", e.bairro)
      << r("130104302000310", e.cep) << r("130104301800010", QStringLiteral("Compl:") + e.complemento)
      << r("130104301800310", QStringLiteral("ZONA")) << r("130104301600010", e.cidade + QLatin1Char('/') + e.uf);
    l << r("120104301500200", QStringLiteral("PD        OP        OS"));
    l << r("120104301300010", QStringLiteral("DOC. MANUAL")) << r("120104301300200", e.pdManual)
      << r("120104301300400", e.opManual) << r("120104301300600", e.osManual);
    l << r("120104301200010", QStringLiteral("DOC. SISTEMA")) << r("120104301200200", e.pdSistema)
      << r("120104301200400", e.opSistema) << r("120104301200600", e.osSistema);
    l << r("120104301000200", e.nfe) << r("120104301000400", e.cupom) << r("120104301000600", e.servico);
    l << r("120104300900010", QStringLiteral("TRANSPORTADOR")) << r("120104300700010", e.transportador.left(40));
    l << r("130104300400010", QStringLiteral("VOLUMES")) << r("130104300400090", e.volumes)
      << r("130104300400140", QStringLiteral("CAIXAS"));
    bool ok = false;
    const int n = e.quantidade.trimmed().toInt(&ok);
    l << QStringLiteral("Q%1").arg(ok ? n : 0, 4, 10, QLatin1Char('0')) << QStringLiteral("E");
    return l;
}

QStringList PortasEtiqueta()
{
    QStringList p;
    for (int i = 1; i <= 4; ++i)
        p << QStringLiteral("LPT%1").arg(i);
    for (int i = 1; i <= 8; ++i)
        p << QStringLiteral("COM%1").arg(i);
    return p;
}
