/*
 * Provides what the workshop reports share: code lookups, the page header and the billing lines. A
 * name is read in two places with the same queries, by the panel as a code is entered and by the
 * run itself through nomeDoCodigo. Billing reports pass one TotaisFaturamento to
 * LinhaFaturamentoOS for each order and then to FimFaturamentoOS, which prints what has
 * accumulated.
 */
#include "workshop_report_base.h"

#include "core/access/form_launcher.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/working_context.h"
#include "core/report/database_rows.h"

namespace reloficina {

namespace {

// No row gives nullopt, while a row with a blank name gives an empty string, so callers can tell
// an unknown code from an unnamed one.
std::optional<QString> NomeNaConexao(Connection &conexao, const QString &sql, qlonglong codigo, int empresa)
{
    FonteBancoDados fonte(&conexao);
    QVariantMap p{{QStringLiteral("CODIGO"), codigo}};
    // The company is bound only where the text names it, since the other queries have no such
    // parameter.
    if (sql.contains(QLatin1String(":EMPRESA")))
        p.insert(QStringLiteral("EMPRESA"), empresa);
    const ReportTable t = fonte.abrir({sql, p});
    if (t.linhas.empty())
        return std::nullopt;
    // Reads the first column by position, whereas nomeDoCodigo reads it by the name NOME; a name
    // query must satisfy both.
    return dbvalue::toString(t.linhas.front().front()).trimmed();
}

} // namespace

CodigoRelatorio CodigoDaTabela(const QString &edit, const QString &painel, const QString &rotulo,
                               const QString &parametro, const QString &pesquisa, const QString &sqlNome,
                               Connection *conexao)
{
    CodigoRelatorio c;
    c.edit = edit;
    c.painel = painel;
    c.rotulo = rotulo;
    c.parametro = parametro;
    c.vazioTodos = false;
    c.avisoNaoLocalizado.clear(); // the empty panel says it
    // The lambdas run after this function has returned, so they hold copies of the texts;
    // references would dangle.
    c.pesquisa = [pesquisa] { return AbrirPesquisa(pesquisa); };
    // The connection is held as a bare pointer and must outlive the returned object. EmpresaAtual
    // is read at each lookup, so a change of company takes effect without rebuilding the panel.
    c.consulta = [sqlNome, conexao, rotulo](const QString &texto) -> std::optional<QString> {
        // Text that yields no code answers an empty name; nullopt is kept for a code that has no
        // row.
        const std::optional<qlonglong> cod = relvendas::CodigoDigitado(texto, rotulo);
        if (!cod)
            return QString();
        return NomeNaConexao(ConexaoDoFormulario(conexao), sqlNome, *cod, EmpresaAtual);
    };
    return c;
}

// The sort puts the working company's row first and then the lowest company. With company 2
// working, rows of 1, 2 and 3 give that of 2; rows of 1 and 3 alone give that of 1.
QString SqlNomeTecnico()
{
    return QStringLiteral("SELECT NOME FROM TECNICO WHERE TECNICO = :CODIGO "
                          "ORDER BY CASE WHEN EMPRESA = :EMPRESA THEN 0 ELSE 1 END, EMPRESA ROWS 1");
}
QString SqlNomeCliente() { return QStringLiteral("SELECT RAZAO AS NOME FROM CLIENTE WHERE CLIENTE = :CODIGO"); }
QString SqlNomeGrupoServico()
{
    return QStringLiteral("SELECT DESCRICAO AS NOME FROM GRUPO_SERVICO WHERE GRUPO = :CODIGO");
}
QString SqlNomeEspecie() { return QStringLiteral("SELECT DESCRICAO AS NOME FROM ESPECIE WHERE ESPECIE = :CODIGO"); }
QString SqlNomeGrupoProduto() { return QStringLiteral("SELECT DESCRICAO AS NOME FROM GRUPO WHERE GRUPO = :CODIGO"); }
QString SqlNomeImpressor() { return QStringLiteral("SELECT NOME FROM IMPRESSOR WHERE CODIGO = :CODIGO"); }
QString SqlNomeRebobinador() { return QStringLiteral("SELECT NOME FROM REBOBINADOR WHERE CODIGO = :CODIGO"); }

} // namespace reloficina

void RelatorioOficina::cabecalhoOficina(int pagina, bool colunasCondensadas, const QList<LinhaCabecalho> &extras,
                                        FormaEmpresa forma)
{
    CabecalhoPadrao c = cabecalho();
    c.formaEmpresa = forma;
    c.linhasExtras = extras;
    c.estiloColunas = colunasCondensadas ? reloficina::Condensado : Estilo::Normal;
    // Linha now points at the first body line, so the header has to be printed before any row of
    // the page.
    Linha = ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
}

qlonglong RelatorioOficina::codigoExigido(const QString &parametro, const QString &rotulo) const
{
    const std::optional<qlonglong> c = codigo(parametro, rotulo);
    // Tests for a missing code, not for its value. The exception ends the caller's preparation
    // before any query uses the code.
    if (!c)
        throw TextReportError(QStringLiteral("Informe o código de %1.").arg(rotulo));
    return *c;
}

// Uses the company of the run, where the panel's lookup uses the current one.
QString RelatorioOficina::nomeDoCodigo(const QString &sql, qlonglong codigo)
{
    QVariantMap p{{QStringLiteral("CODIGO"), codigo}};
    if (sql.contains(QLatin1String(":EMPRESA")))
        p.insert(QStringLiteral("EMPRESA"), empresa());
    return primeiro({sql, p}, QStringLiteral("NOME"));
}

void TotaisFaturamento::somar(const TotaisFaturamento &o)
{
    registros += o.registros;
    servico += o.servico;
    produto += o.produto;
    desconto += o.desconto;
}

// Spaced by hand to stand over the columns of LinhaFaturamentoOS; moving a column there means
// changing both lines here.
QStringList CabecalhoFaturamentoOS()
{
    return {QStringLiteral("DATA         ORDEM                                                                     TOTAL         "
                           "TOTAL         TOTAL                 "),
            QStringLiteral("SAIDA        NUMERO    ATENDIMENTO           CLIENTE                                   SERVICO  (+)  "
                           "PRODUTO  (-)  DESCONTO   (=)   TOTAL")};
}

LinhaComprimida LinhaFaturamentoOS(const ReportRow &row, TotaisFaturamento &totais)
{
    const QString mascara = QStringLiteral("###,##0.00");
    // Each amount is rounded before it is printed, combined or added, so the line adds up across
    // and the totals add up down the page: 100.00 + 50.00 - 10.00 prints 140.00.
    const Decimal s = ArredondarDinheiro(row.numero(QStringLiteral("TOTAL_SERVICO")));
    const Decimal p = ArredondarDinheiro(row.numero(QStringLiteral("TOTAL_PRODUTO")));
    const Decimal d = ArredondarDinheiro(row.numero(QStringLiteral("TOTAL_DESCONTO")));
    LinhaComprimida l(1);
    l.em(1, row.data(QStringLiteral("SAIDA")).toString(QStringLiteral("dd/MM/yyyy")))
        .em(10, relvendas::zeros(dbvalue::toInt(row.valor(QStringLiteral("NUMERO"))), 7))
        .campo(17, row.texto(QStringLiteral("NOME_ATENDIMENTO")), 20)
        .em(33, row.texto(QStringLiteral("RAZAO")).leftJustified(38, u'.', true))
        .valor(60, s, mascara)
        .valor(70, p, mascara)
        .valor(80, d, mascara)
        .valor(90, s + p - d, mascara);
    // The totals grow here, as the line is built, whether or not the caller prints it.
    ++totais.registros;
    totais.servico += s;
    totais.produto += p;
    totais.desconto += d;
    return l;
}

void FimFaturamentoOS(TextReport &r, int linha, const TotaisFaturamento &t)
{
    const QString mascara = QStringLiteral("###,##0.00");
    r.Imp(linha, 1, QString::number(t.registros) + QStringLiteral(" Registro(s)"));
    // Starts at column 60 and repeats the columns 60, 70, 80 and 90 of the order lines, so each
    // total falls under its own amounts.
    LinhaComprimida l(60);
    l.valor(60, t.servico, mascara).valor(70, t.produto, mascara).valor(80, t.desconto, mascara).valor(90, t.total(), mascara);
    l.imprimir(r, linha);
}
