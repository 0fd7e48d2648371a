#include "reversal_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/working_context.h"

namespace
{

// the payable side of the settlement view and the reversal
const LadoEstorno &ladoEstornoPagar()
{
    static const LadoEstorno lado = [] {
        LadoEstorno l;
        l.baixa = &LadoBaixaPagar;
        l.classeVisao = "TVISUALISAR_PAGAMENTO";
        l.tituloVisao = "PAGAMENTO DA FATURA";
        l.gradeVisao = "dbgPagamentos";
        l.rotuloConta = "Debitado Conta Movimento";
        l.textoCheque = "Visualizar Cheque";
        l.textoEstornar = "Estonar Pagamento";
        // as after summing them: the current row is the last settlement
        l.totalAntesDaEspecie = l.ultimaAtual = l.escolheBaixa = true;
        l.classeEstorno = "TfrmEstornoPagamento";
        l.acessoNegado = "Acesso negado !";
        l.rotuloNumero = "Número Baixa";
        l.rotuloParte = "Fornecedor";
        l.nomeParte = "lblFornecedor";
        l.rotuloValor = "Valor Pagamento";
        l.nomeValor = "lblValorPago";
        l.rotuloData = "Data Pagamento";
        l.nomeData = "lblDataPagamento";
        l.confirmacao = "Confirma o estorno do pagamento ?";
        l.direito = &DireitoEstornoPagamento;
        l.abrirCheque = [](const BaixaDaFaturaTitulo *b) {
            ContaChequeEmitido = b ? b->codigoConta : 0;
            NumeroChequeEmitido = b ? b->cheque : 0;
            AbrirFormulario(QStringLiteral("TCHEQUE_EMITIDO"));
        };
        l.faturaSelecionada = &FaturaPagar;
        l.baixaSelecionada = &BaixaPagar;
        return l;
    }();
    return lado;
}

} // namespace

bool DireitoEstornoPagamento()
{
    return UsuarioSuper == QLatin1String("S") || AcessoMenu(QStringLiteral("MNUEstornoPagamento"));
}

TVISUALISAR_PAGAMENTO::TVISUALISAR_PAGAMENTO(QWidget *parent)
    : VisaoBaixasTitulo(ladoEstornoPagar(), parent), dbgPagamentos(dbgBaixas)
{
}

TfrmEstornoPagamento::TfrmEstornoPagamento(QWidget *parent)
    : EstornoTitulo(ladoEstornoPagar(), parent), lblFornecedor(lblParte), lblValorPago(lblValorBaixado),
      lblDataPagamento(lblDataBaixa)
{
}
