/*
 * Binds the titles' shared settlement writer to the receivable side. One constant description
 * names the tables, columns, number generator and refusal type, and the balance read, the row lock
 * and the writer all work from it. TDMReceber owns a GravadorBaixa and passes it EmpresaAtual as
 * the company, while the free functions take the company as an argument.
 */
#include "settlement_module.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

const LadoBaixa &LadoBaixaReceber()
{
    // Built on the first call and handed out by reference afterwards. The refusal is a callback so
    // that the shared writer can raise BaixaRecusada without knowing that type.
    static const LadoBaixa lado{
        .tabela = "RECEBER", .tabelaParcela = "RECEBER_PARCELA", .tabelaBaixa = "RECEBER_BAIXA",
        .colunaBaixado = "VALOR_RECEBIDO", .colunaData = "DATA_RECEBIMENTO", .parte = "CLIENTE",
        .geradorBaixa = "GEN_RECEBER_BAIXA", .avisoAcimaDoAberto = kAvisoValorAcimaDoAberto,
        .ultimaBaixa = &BaixaReceber, .recusar = [](const QString &m) { throw BaixaRecusada(m); },
        .travaParte = true, .comTarifa = true
    };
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
void TDMReceber::ReservarNumerosBaixa(int quantos) { gravador_->ReservarNumeros(quantos); }
void TDMReceber::TravarCliente(int fatura) { gravador_->TravarParte(EmpresaAtual, fatura); }

int TDMReceber::InserirBaixa(const DadosBaixa &d)
{
    // A field added to DadosBaixa reaches the writer only if it is copied here as well. Three
    // change name on the way: valorRecebido becomes valor, dataRecebimento becomes data and
    // clienteTravado becomes parteTravada.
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
    b.parteTravada = d.clienteTravado;
    b.servidor = d.servidor;
    return gravador_->Gravar(EmpresaAtual, std::move(b));
}
