#include "reversal_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/working_context.h"

namespace
{

// the receivable side of the settlement view and the reversal
const LadoEstorno &ladoEstornoReceber()
{
    static const LadoEstorno lado = [] {
        LadoEstorno l;
        l.baixa = &LadoBaixaReceber;
        l.classeVisao = "TVISUALISAR_RECEBIMENTO";
        l.tituloVisao = "RECEBIMENTOS DA FATURA";
        l.gradeVisao = "dbgRecebimentos";
        l.rotuloConta = "Creditado Conta Movimento";
        l.textoCheque = "Abrir Cadastro Cheque";
        l.textoEstornar = "Estonar Recebimento";
        l.classeEstorno = "TfrmEstornoRecebimento";
        l.acessoNegado = "Acesso Nagado !";
        l.rotuloNumero = "Número";
        l.rotuloParte = "Cliente";
        l.nomeParte = "lblCliente";
        l.rotuloValor = "Valor Recebido";
        l.nomeValor = "lblValorRecebido";
        l.rotuloData = "Data Recebimento";
        l.nomeData = "lblDataRecebimento";
        l.confirmacao = "Confirma o estorno do recebimento ?";
        l.direito = &DireitoEstornoRecebimento;
        l.abrirCheque = [](const BaixaDaFaturaTitulo *b) {
            ChequeSelecionado = b ? b->cheque : 0;
            AbrirFormulario(QStringLiteral("TLCT_CHEQUE"));
        };
        l.faturaSelecionada = &FaturaReceber;
        l.baixaSelecionada = &BaixaReceber;
        return l;
    }();
    return lado;
}

} // namespace

bool DireitoEstornoRecebimento()
{
    return UsuarioSuper == QLatin1String("S") || AcessoMenu(QStringLiteral("MNUEstornoRecebimento"));
}

TVISUALISAR_RECEBIMENTO::TVISUALISAR_RECEBIMENTO(QWidget *parent)
    : VisaoBaixasTitulo(ladoEstornoReceber(), parent), dbgRecebimentos(dbgBaixas)
{
}

TfrmEstornoRecebimento::TfrmEstornoRecebimento(QWidget *parent)
    : EstornoTitulo(ladoEstornoReceber(), parent), lblCliente(lblParte), lblValorRecebido(lblValorBaixado),
      lblDataRecebimento(lblDataBaixa)
{
}
