#include "settlement_module.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

const LadoBaixa &LadoBaixaReceber()
{
    static const LadoBaixa lado = [] {
        LadoBaixa l;
        l.tabela = "RECEBER";
        l.tabelaParcela = "RECEBER_PARCELA";
        l.tabelaBaixa = "RECEBER_BAIXA";
        l.colunaBaixado = "VALOR_RECEBIDO";
        l.colunaData = "DATA_RECEBIMENTO";
        l.parte = "CLIENTE";
        l.geradorBaixa = "GEN_RECEBER_BAIXA";
        l.avisoAcimaDoAberto = kAvisoValorAcimaDoAberto;
        l.ultimaBaixa = &BaixaReceber;
        l.recusar = [](const QString &m) { throw BaixaRecusada(m); };
        l.travaParte = true; // the customer's row, then the instalment's
        l.comTarifa = true;
        return l;
    }();
    return lado;
}

SaldoParcela LerSaldoParcela(Connection &c, int empresa, int fatura)
{
    const SaldoParcelaTitulo s = LerSaldoParcelaTitulo(LadoBaixaReceber(), c, empresa, fatura);
    return {s.existe, s.valor, s.baixado};
}

bool TravarParcela(Connection &c, int empresa, int fatura)
{
    return TravarParcelaTitulo(LadoBaixaReceber(), c, empresa, fatura);
}

TDMReceber::TDMReceber() : TDMReceber(VIVudorov->CONEXAO) {}
TDMReceber::TDMReceber(Connection &conexao) : gravador_(std::make_unique<GravadorBaixa>(LadoBaixaReceber(), conexao)) {}
TDMReceber::~TDMReceber() = default;

int TDMReceber::NumeroBaixa() { return gravador_->Numero(); }

int TDMReceber::InserirBaixa(const DadosBaixa &d)
{
    BaixaTitulo b;
    b.numero = d.numero;
    b.fatura = d.fatura;
    b.valor = d.valorRecebido;
    b.juros = d.juros;
    b.descontos = d.descontos;
    b.tarifa = d.tarifa;
    b.data = d.dataRecebimento;
    b.atraso = d.atraso;
    b.especie = d.especie;
    b.contaCorrente = d.contaCorrente;
    b.cheque = d.cheque;
    b.planoContas = d.planoContas;
    b.loteContabilidade = d.loteContabilidade;
    b.historico = d.historico;
    b.apenasEmAberto = d.apenasEmAberto;
    b.lactoData = d.lactoData;
    b.lactoHora = d.lactoHora;
    b.lancamentos = d.lancamentos;
    return gravador_->Gravar(EmpresaAtual, std::move(b));
}
