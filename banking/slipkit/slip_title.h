// The slip kit's title: one object holds everything printed on one bank
// slip, with its beneficiary (the firm) and its payer (the customer); the
// collection groups titles for a bank file.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/slip_bank.h"
#include "banking/slipkit/slip_codes.h"
#include "core/data/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The members' positions are used by the per-bank tables and the bank files:
// keep their order.
enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };

enum TAceiteDocumento { adSim, adNao };

enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };

enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };

enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant
};

enum TTipoOcorrencia {
    // remittance commands
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    // return occurrences
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

class TgbEndereco
{
public:
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString EMail;

    // fixed capacities: a longer value keeps its first 2 or 10 characters
    const QString &Estado() const { return estado_; }
    void setEstado(const QString &valor) { estado_ = valor.left(2); }
    const QString &CEP() const { return cep_; }
    void setCEP(const QString &valor) { cep_ = valor.left(10); }

    void Copiar(const TgbEndereco &outro);

private:
    QString estado_;
    QString cep_;
};

class TgbContaBancaria
{
public:
    TgbBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString NomeCliente;

    void Copiar(const TgbContaBancaria &outro);
};

// A party of the slip: the payer, and the base of the beneficiary. The
// address and the account belong to the party.
class TgbPessoa
{
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC; // CPF or CNPJ as the caller gives it
    QString Nome;
    TgbEndereco Endereco;
    TgbContaBancaria ContaBancaria;

    void Copiar(const TgbPessoa &outro);
};

// The beneficiary, with its code at the bank and that code's check digit.
class TgbCedente : public TgbPessoa
{
public:
    QString CodigoCedente;
    QString DigitoCodigoCedente;

    void Copiar(const TgbCedente &outro);
};

// One bank slip. Sits on a form as a non-visual component (its parent owns
// it). Every property keeps its value from one slip to the next until it is
// written again.
class TgbTitulo : public QObject
{
    Q_OBJECT
public:
    explicit TgbTitulo(QObject *owner = nullptr);

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString DescricaoOcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString DescricaoMotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    QString LocalPagamentoBanco;
    TgbCedente Cedente;
    TgbPessoa Sacado;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    QString Convenio;
    QString LogoMarcaEmpresa; // file name relative to the program's folder
    TAceiteDocumento AceiteDocumento = adNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    // a null date is "no date"
    QDate DataProcessamento;
    QDate DataDocumento;
    QDate DataVencimento;
    QDate DataOcorrencia;
    QDate DataCredito;
    QDate DataAbatimento;
    QDate DataDesconto;
    QDate DataMoraJuros;
    QDate DataProtesto;
    QDate DataBaixa;
    Decimal ValorDocumento;
    Decimal ValorDespesaCobranca;
    Decimal ValorAbatimento;
    Decimal ValorDesconto;
    Decimal ValorMoraJuros;
    // the fine in per cent from the day after the due date; 0: none
    Decimal PercentualMulta;
    Decimal ValorIOF;
    Decimal ValorOutrasDespesas;
    Decimal ValorOutrosCreditos;
    // a return's amount paid by the payer (interest added, discount and
    // rebate taken off); 0 on a remittance
    Decimal ValorPago;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;

    // Copies every property of the other title except Convenio and
    // LogoMarcaEmpresa, which this title keeps.
    void Copiar(const TgbTitulo &outro);

    // the nosso-número check digit from the bank's rule class
    QString CalcularDigitoNossoNumero() const;

    // The 44-digit bar code: bank, currency "9", general check digit, due-date
    // factor, value in cents and the bank's 25-digit free field.
    TgbCobCodBar GerarCodigoBarra() const;

    // The four bank boxes of the printed slip: the presets (agency "/"
    // beneficiary code, nosso número "-" check digit, wallet, empty species)
    // replaced by the bank's own texts when its rule class formats them.
    TextosBoleto TextosDoBanco() const;
};

// A list of titles that owns its entries.
class TgbTituloList
{
public:
    TgbTituloList() = default;
    TgbTituloList(const TgbTituloList &) = delete;
    TgbTituloList &operator=(const TgbTituloList &) = delete;

    int Count() const { return int(titulos_.size()); }
    // index from 0
    TgbTitulo &Items(int indice) { return *titulos_.at(size_t(indice)); }
    const TgbTitulo &Items(int indice) const { return *titulos_.at(size_t(indice)); }
    // appends a copy of the title (the caller keeps its own) and answers its position
    int Add(const TgbTitulo &titulo);
    void Delete(int indice);
    void Clear() { titulos_.clear(); }

private:
    std::vector<std::unique_ptr<TgbTitulo>> titulos_;
};

// The titles of one bank file with the file's data.
class TgbCobranca : public QObject
{
    Q_OBJECT
public:
    explicit TgbCobranca(QObject *owner = nullptr) : QObject(owner) {}

    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TgbTituloList Titulos;
};
#pragma GCC visibility pop
