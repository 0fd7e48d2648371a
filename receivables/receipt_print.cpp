#include "receipt_print.h"

#include "settlement_format.h"
#include "settlement_rules.h"

#include "core/config/deployment.h"
#include "core/data/query.h"
#include "core/encoding/win1252.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace
{

QString html(const QString &s) { return s.toHtmlEscaped(); }
QString texto(const Query &q, const char *campo)
{
    return dbvalue::toString(q.value(QString::fromLatin1(campo))).trimmed();
}
int inteiro(const Query &q, const char *campo) { return int(dbvalue::toInt(q.value(QString::fromLatin1(campo)))); }

} // namespace

DadosRecibo LerDadosRecibo(Connection &c, int empresa, int numero)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT B.NUMERO, B.VALOR_RECEBIDO, B.JUROS, B.DESCONTOS, R.TITULO, PA.PARCELA, F.PARCELAS, CL.FANTASIA, "
        "CI.DESCRICAO AS NOME_CIDADE FROM RECEBER_BAIXA B "
        "JOIN RECEBER_PARCELA PA ON PA.FATURA = B.FATURA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
        "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO LEFT JOIN CLIENTE CL ON CL.CLIENTE = R.CLIENTE "
        "LEFT JOIN EMPRESA E ON E.EMPRESA = B.EMPRESA LEFT JOIN CIDADE CI ON CI.CIDADE = E.CIDADE "
        "WHERE B.EMPRESA = :EMPRESA AND B.NUMERO = :NUMERO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.Open();
    DadosRecibo d;
    if (q.IsEmpty())
        return d;
    d.numero = inteiro(q, "NUMERO");
    d.titulo = texto(q, "TITULO");
    d.parcela = ParcelaDeParcelas(inteiro(q, "PARCELA"), inteiro(q, "PARCELAS"));
    d.total = TotalRecebido(dbvalue::toDecimal(q.value(QStringLiteral("VALOR_RECEBIDO"))),
                            dbvalue::toDecimal(q.value(QStringLiteral("JUROS"))),
                            dbvalue::toDecimal(q.value(QStringLiteral("DESCONTOS"))));
    d.fantasiaCliente = texto(q, "FANTASIA");
    d.cidadeEmpresa = texto(q, "NOME_CIDADE");
    return d;
}

void PrepararRecibo(TextReport &rel)
{
    rel.TamanhoQteColunas = 96;
    rel.NumerodeCopias = 2;
    rel.TitulodoRelatorio = QStringLiteral("Comprovante de Recebimento");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
}

void ImprimirRecibo(TextReport &rel, const DadosRecibo &d)
{
    const QColor azul(Qt::blue);
    rel.ImpF(3, 21, QStringLiteral("Comprovante de Recebimento ") + PadL(QString::number(d.numero), 6, QLatin1Char('0')),
             Estilo::Negrito, azul);
    rel.Imp(6, 75, QStringLiteral("R$: "));
    rel.ImpVal(6, 80, d.total, QStringLiteral("###,##0.00"), Estilo::Negrito);
    rel.Imp(9, 1, QStringLiteral("Recebi(emos) de : ") + d.fantasiaCliente);
    const QString extenso = ExtensoRecibo(d.total);
    rel.Imp(10, 1, QStringLiteral("A quantia acima (") + extenso.mid(0, 75));
    rel.Imp(11, 1, extenso.mid(75, 92));
    rel.Imp(13, 1, QStringLiteral("Referente ao "));
    rel.Imp(13, 14, QStringLiteral("Documento :") + d.titulo + QStringLiteral(" Parcela:") + d.parcela);
    rel.Imp(17, 60, d.cidadeEmpresa.left(15) + QLatin1Char(',') + ExtensoMes(d.servidor.date()));
    rel.Imp(21, 35, QString(40, QLatin1Char('-')));
    rel.ImpF(22, 35, d.empresaFantasia.left(40), Estilo::Negrito, azul);
    rel.Imp(23, 35, QStringLiteral("CNPJ: ") + d.empresaCNPJ);
    rel.Imp(27, 1, QStringLiteral("USUARIO : ") + d.usuario);
    rel.Imp(28, 1, QStringLiteral("TERMINAL: ") + d.terminal);
    rel.Imp(29, 1, QStringLiteral("HORAS___: ") + d.servidor.time().toString(QStringLiteral("hh:mm:ss")));
}

DadosAviso LerDadosAviso(Connection &c, int empresa, int numero)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT B.NUMERO, B.FATURA, R.ANOTACAO AS HISTORICO, R.EMISSAO, R.CLIENTE, CL.RAZAO, CL.FANTASIA, "
        "CL.ENDERECO, CI.DESCRICAO AS CIDADE, CI.UF, CL.EMAIL, R.TITULO AS DOCUMENTO, PA.PARCELA, F.PARCELAS, "
        "PA.VENCIMENTO, PA.VALOR, B.VALOR_RECEBIDO, B.DATA_RECEBIMENTO, E.DESCRICAO AS ESPECIE "
        "FROM RECEBER_BAIXA B JOIN RECEBER_PARCELA PA ON PA.FATURA = B.FATURA "
        "JOIN RECEBER R ON R.RECEBER = PA.RECEBER JOIN CLIENTE CL ON CL.CLIENTE = R.CLIENTE "
        "JOIN CIDADE CI ON CI.CIDADE = CL.CIDADE JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
        "JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
        "WHERE B.EMPRESA = :EMPRESA AND B.NUMERO = :NUMERO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.Open();
    DadosAviso d;
    if (q.IsEmpty())
        return d;
    d.existe = true;
    d.numero = inteiro(q, "NUMERO");
    d.fatura = inteiro(q, "FATURA");
    d.historico = texto(q, "HISTORICO");
    d.emissao = dbvalue::toDate(q.value(QStringLiteral("EMISSAO")));
    d.cliente = QString::number(inteiro(q, "CLIENTE")) + QLatin1Char('-') + texto(q, "RAZAO");
    d.fantasia = texto(q, "FANTASIA");
    d.endereco = texto(q, "ENDERECO");
    d.cidade = texto(q, "CIDADE");
    d.uf = texto(q, "UF");
    d.email = texto(q, "EMAIL");
    d.documento = texto(q, "DOCUMENTO");
    d.parcela = QString::number(inteiro(q, "PARCELA")) + QLatin1Char('/') + QString::number(inteiro(q, "PARCELAS"));
    d.vencimento = dbvalue::toDate(q.value(QStringLiteral("VENCIMENTO")));
    d.valor = dbvalue::toDecimal(q.value(QStringLiteral("VALOR")));
    d.valorRecebido = dbvalue::toDecimal(q.value(QStringLiteral("VALOR_RECEBIDO")));
    d.dataRecebimento = dbvalue::toDate(q.value(QStringLiteral("DATA_RECEBIMENTO")));
    d.especie = texto(q, "ESPECIE");
    return d;
}

QString HtmlAviso(const DadosAviso &d, const QString &empresaFantasia, const QDateTime &agora)
{
    return HtmlAvisoBaixa(d, empresaFantasia, agora,
                          {QStringLiteral("Aviso de recebimento"), QStringLiteral("Valor Recebido")});
}
