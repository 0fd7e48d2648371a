#include "report_header.h"

QString textoEmpresa(FormaEmpresa forma, const ReportContext &ctx)
{
    if (forma == FormaEmpresa::ComCodigo)
        return QStringLiteral("EMPRESA :[") + QString::number(ctx.EmpresaAtual).rightJustified(2, u'0')
               + QStringLiteral("] - ") + ctx.EmpresaFantasia;
    return ctx.EmpresaFantasia;
}

void ImprimirTopoCabecalho(TextReport &r, int pagina, const CabecalhoPadrao &c, const ReportContext &ctx)
{
    const QDateTime agora = ctx.agora ? ctx.agora() : QDateTime::currentDateTime();

    r.Imp(1, 1, QString(c.larguraRegua, u'-'));
    const QString empresa = textoEmpresa(c.formaEmpresa, ctx);
    switch (c.formaEmpresa) {
    case FormaEmpresa::Simples: r.Imp(2, 1, empresa); break;
    case FormaEmpresa::Negrito:
    case FormaEmpresa::ComCodigo: r.ImpF(2, 1, empresa, Estilo::Negrito); break;
    case FormaEmpresa::NegritoAzul: r.ImpF(2, 1, empresa, Estilo::Negrito, QColor(Qt::blue)); break;
    }
    const QString numero = c.digitosPagina > 0 ? QString::number(pagina).rightJustified(c.digitosPagina, u'0')
                                               : QString::number(pagina);
    r.Imp(2, c.colunaPagina, c.rotuloPagina + numero);
    if (c.hora)
        r.Imp(2, c.colunaHora, agora.time().toString(QStringLiteral("hh:mm")));

    r.ImpF(3, 1, c.titulo, c.estiloTitulo);
    r.Imp(3, c.colunaEmissao, c.rotuloEmissao + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
}

int ImprimirCabecalhoPadrao(TextReport &r, int pagina, const CabecalhoPadrao &c, const ReportContext &ctx)
{
    const QString regua(c.larguraRegua, u'-');
    ImprimirTopoCabecalho(r, pagina, c, ctx);

    int linha = 4;
    for (const LinhaCabecalho &l : c.linhasExtras)
        r.ImpF(linha++, l.coluna, l.texto, l.estilos);
    r.Imp(linha++, 1, regua);
    for (const QString &h : c.colunas)
        r.ImpF(linha++, 1, h, c.estiloColunas);
    r.Imp(linha++, 1, regua);
    return linha;
}
