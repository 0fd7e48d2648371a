/*
 * Reads one service order into a NotaModeloA and places it at fixed rows and columns of a text
 * report. LerNotaModeloA does the database work with two queries, one for the order with its
 * customer, city and plan and one for the service lines. EscreverNotaModeloA then takes everything
 * it prints from that structure. Its coordinates assume the page size that ConfigurarNotaModeloA
 * sets.
 */
#include "service_invoice_print.h"

#include "services/data/service_order_values.h"

#include "core/data/named_statement.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"

using namespace sql_nomeado;

namespace
{

// Service lines take rows 22 to 41, twenty to a form; row 42 is kept for the total.
constexpr int kPrimeiraLinha = 22;
constexpr int kLinhaTotal = 42;
const QString kMascara = QStringLiteral("###,##0.00");

// Cuts or pads to exactly `largura` characters, so a long text cannot run into the next printed
// field: at 30, a name of 34 letters loses its last 4 and one of 10 gains 20 blanks.
QString preencher(const QString &s, int largura) { return s.left(largura).leftJustified(largura, QLatin1Char(' ')); }

void cabecalho(TextReport &r, const NotaModeloA &n)
{
    const int b = Estilo::Negrito;
    r.ImpF(11, 24, QString::number(n.entrada.day()), b);
    r.ImpF(11, 32, MesExtenso(n.entrada.month()), b);
    r.ImpF(11, 48, QString::number(n.entrada.year()), b);
    r.ImpF(13, 26, preencher(n.razao, 30), b);
    r.ImpF(14, 26, preencher(n.endereco, 30), b);
    r.ImpF(14, 70, preencher(n.bairro, 15), b);
    r.ImpF(16, 26, preencher(n.cidade, 25), b);
    r.ImpF(16, 66, preencher(n.uf, 2), b);
    r.ImpF(16, 74, preencher(n.cep, 12), b);
    r.ImpF(17, 26, preencher(n.cnpj, 18), b);
    r.ImpF(17, 64, preencher(n.inscricao, 18), b);
    r.ImpF(19, 26, n.plano, b);
}

} // namespace

void ConfigurarNotaModeloA(TextReport &r)
{
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
}

void EscreverNotaModeloA(TextReport &r, const NotaModeloA &n)
{
    const int b = Estilo::Negrito;
    cabecalho(r, n);
    int linha = kPrimeiraLinha;
    for (const NotaModeloA::Linha &l : n.linhas) {
        // Tested before a line is written, so a new form starts only when there is a line for it:
        // 20 lines stay on one form, and the 21st opens a second one at row 22.
        if (linha >= kLinhaTotal) {
            r.Novapagina();
            cabecalho(r, n);
            linha = kPrimeiraLinha;
        }
        r.ImpF(linha, 20, l.qtd.toString(0, QLatin1Char(',')), b);
        r.ImpF(linha, 26, l.descricao, b);
        r.ImpVal(linha, 64, l.valorComDesconto, kMascara, b);
        r.ImpVal(linha, 74, l.total, kMascara, b);
        ++linha;
    }
    r.ImpVal(kLinhaTotal, 70, n.totalServico, kMascara, b);
}

bool LerNotaModeloA(Connection &c, int empresa, int numero, NotaModeloA &n)
{
    // The LEFT JOINs keep the order's row when its customer, city or plan is missing.
    auto q = abrir(c,
                   QStringLiteral("SELECT O.ENTRADA, O.TOTAL_SERVICO, C.RAZAO, C.ENDERECO, C.BAIRRO, C.CEP, C.CNPJ, "
                                  "C.INSCRICAO, CI.DESCRICAO AS CIDADE, CI.UF, F.DESCRICAO AS PLANO FROM OS O "
                                  "LEFT JOIN CLIENTE C ON C.CLIENTE = O.CLIENTE LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                                  "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = O.FORMAPGTO "
                                  "WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (q->IsEmpty())
        return false;
    // The lines are appended below, so a reused `n` would otherwise keep those of the order read
    // before. When no order is found, `n` is left as it came.
    n = NotaModeloA();
    n.entrada = dbvalue::toDate(q->value(QStringLiteral("ENTRADA")));
    n.totalServico = decimal(*q, "TOTAL_SERVICO");
    n.razao = texto(*q, "RAZAO");
    n.endereco = texto(*q, "ENDERECO");
    n.bairro = texto(*q, "BAIRRO");
    n.cep = texto(*q, "CEP");
    n.cnpj = texto(*q, "CNPJ");
    n.inscricao = texto(*q, "INSCRICAO");
    n.cidade = texto(*q, "CIDADE");
    n.uf = texto(*q, "UF");
    n.plano = texto(*q, "PLANO");
    auto l = abrir(c,
                   QStringLiteral("SELECT L.QTD, L.VALOR, L.DESCONTO, S.DESCRICAO FROM OS_SERVICO L "
                                  "LEFT JOIN SERVICO S ON S.SERVICO = L.SERVICO "
                                  "WHERE L.EMPRESA = :EMPRESA AND L.NUMERO = :NUMERO ORDER BY L.ITEM"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    for (int r = 0; r < l->RecordCount(); ++r) {
        const Decimal qtd = decimal(*l, "QTD", r), valor = decimal(*l, "VALOR", r), desconto = decimal(*l, "DESCONTO", r);
        // Each line's total is worked out here, while the total at the foot is the TOTAL_SERVICO
        // stored in the order.
        n.linhas.push_back({QuantidadeServico(qtd), texto(*l, "DESCRICAO", r), ValorComDesconto(valor, desconto),
                            TotalLinhaServico(qtd, valor, desconto)});
    }
    return true;
}
