#include "service_statement.h"

#include "sales/prints/customer_statement.h"
#include "sales/prints/order_print_frame.h"

#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"

using namespace impressao_pedido;

namespace {

constexpr int kUltimaLinha = 63;

} // namespace

void ConfigurarExtratoOS(TextReport &rel)
{
    ConfigurarComponentePedido(rel, ComponentePedido::EXTRATO);
    rel.TitulodoRelatorio = QStringLiteral("Extrato Financeiro");
}

void EscreverExtratoOS(TextReport &rel, const DadosExtrato &d, const QDate &hoje)
{
    rel.OnNewPage = nullptr;
    AbrirImpressaoPedido(rel);
    int L = 1;
    auto pagina = [&] {
        if (L > kUltimaLinha) {
            rel.Novapagina();
            L = 1;
        }
    };
    const QString traco = linhaDe(QLatin1Char('-'), 95);
    const QString din = QStringLiteral("###,##0.00");

    rel.Imp(1, 1, traco);
    rel.ImpF(2, 1, EmpresaFantasia, N, Azul);
    rel.Imp(2, 77, QStringLiteral("PAGINA.:001"));
    rel.ImpF(3, 1, QStringLiteral("EXTRATO DE CONTAS A RECEBER"), N);
    rel.Imp(3, 77, QStringLiteral("EMISSÃO:") + data(hoje));
    rel.ImpF(4, 1, QStringLiteral("CLIENTE...: ") + z(d.cliente, 5) + QLatin1Char('-') + d.razao, N);
    rel.Imp(5, 1, traco);
    rel.Imp(6, 1, QStringLiteral("                                                     DESCONTO                                  "));
    rel.Imp(7, 1, QStringLiteral("FATURA      ESPECIE  PCL  VENCIMENTO        VALOR    ATE VENCTO  ATRASO    JUROS          TOTAL"));
    rel.Imp(8, 1, traco);
    L = 9;

    Decimal somaAberto, somaDesconto, somaJuros, somaTotal;
    int faturas = 0;
    for (const FaturaExtrato &f : d.faturas) {
        pagina();
        const JuroExtrato j = CalcularJuroExtrato(f, hoje);
        rel.Imp(L, 1, r(QString::number(f.fatura), 6));
        rel.Imp(L, 13, z(f.especie, 2) + QLatin1Char('-'));
        rel.Imp(L, 16, f.nomeEspecie.left(3));
        rel.Imp(L, 22, f.parcela);
        rel.Imp(L, 27, data(f.vencimento));
        rel.ImpVal(L, 39, f.aberto, din, C10);
        rel.ImpVal(L, 52, f.valorDesconto, din, C10);
        rel.ImpVal(L, 64, Decimal(j.diasAtraso), QStringLiteral("####0"), C10);
        rel.ImpVal(L, 70, j.juros, QStringLiteral("##,##0.00"), C10);
        rel.ImpVal(L, 84, j.total, din, C10);
        somaAberto += f.aberto;
        somaDesconto += f.valorDesconto;
        somaJuros += j.juros;
        // the grand total is the sum of the column above it, discounts included
        somaTotal += j.total;
        ++faturas;
        ++L;
    }
    pagina();
    rel.Imp(L, 1, traco);
    rel.ImpF(L + 1, 1, r(QString::number(faturas), 4) + QStringLiteral(" FATURAS"), N);
    rel.ImpF(L + 1, 20, QStringLiteral("TOTAL R$:"), N);
    rel.ImpVal(L + 1, 39, somaAberto, din, C10 | N);
    rel.ImpVal(L + 1, 52, somaDesconto, din, C10 | N);
    rel.ImpVal(L + 1, 69, somaJuros, din, C10 | N);
    rel.ImpVal(L + 1, 82, somaTotal, QStringLiteral("#,###,##0.00"), C10 | N);
    L += 2;
    // the cheque block's heading stays together on one page
    if (L + 5 > kUltimaLinha) {
        rel.Novapagina();
        L = 0;
    }
    rel.Imp(L + 1, 1, traco);
    rel.Imp(L + 2, 1, QStringLiteral("CHEQUES PRE-DATADOS"));
    rel.Imp(L + 3, 1, traco);
    rel.Imp(L + 4, 1, QStringLiteral("COD      BANCO          VENCIMENTO   CHEQUE           VALOR   TITULAR                          "));
    rel.Imp(L + 5, 1, traco);
    L += 6;

    Decimal somaCheques;
    int cheques = 0;
    for (const ChequeExtratoPedido &ch : d.cheques) {
        pagina();
        rel.Imp(L, 1, QString::number(ch.codigo));
        rel.Imp(L, 10, r(QString::number(ch.banco), 3) + QLatin1Char('-'));
        rel.Imp(L, 14, ch.nomeBanco.left(10));
        rel.Imp(L, 26, data(ch.vencimento));
        rel.Imp(L, 38, ch.cheque.left(11));
        rel.ImpVal(L, 50, ch.valor, QStringLiteral("##,##0.00"), C10);
        rel.Imp(L, 63, ch.titular.left(25));
        somaCheques += ch.valor;
        ++cheques;
        ++L;
    }
    if (L + 1 > kUltimaLinha) {
        rel.Novapagina();
        L = 1;
    }
    rel.Imp(L, 1, linhaDe(QLatin1Char('-'), 96));
    rel.ImpVal(L + 1, 47, somaCheques, QStringLiteral("#,###,##0.00"), C10);
    rel.ImpF(L + 1, 1, QString::number(cheques) + QStringLiteral(" REGISTROS LISTADOS"), N);
}

void ExtratoFinanceiroOS(Connection &c, int cliente)
{
    TextReport EXTRATO;
    ConfigurarExtratoOS(EXTRATO);
    {
        AguardeProcessando aguarde;
        EscreverExtratoOS(EXTRATO, LerExtratoCliente(c, EmpresaAtual, cliente), QDate::currentDate());
    }
    EXTRATO.Fechar();
}
