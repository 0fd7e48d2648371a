#include "banking/slipkit/slip_title.h"

void TgbEndereco::Copiar(const TgbEndereco &outro)
{
    Rua = outro.Rua;
    Numero = outro.Numero;
    Complemento = outro.Complemento;
    Bairro = outro.Bairro;
    Cidade = outro.Cidade;
    setEstado(outro.Estado());
    setCEP(outro.CEP());
    EMail = outro.EMail;
}

void TgbContaBancaria::Copiar(const TgbContaBancaria &outro)
{
    Banco.Copiar(outro.Banco);
    CodigoAgencia = outro.CodigoAgencia;
    DigitoAgencia = outro.DigitoAgencia;
    NumeroConta = outro.NumeroConta;
    DigitoConta = outro.DigitoConta;
    NomeCliente = outro.NomeCliente;
}

void TgbPessoa::Copiar(const TgbPessoa &outro)
{
    TipoInscricao = outro.TipoInscricao;
    NumeroCPFCGC = outro.NumeroCPFCGC;
    Nome = outro.Nome;
    Endereco.Copiar(outro.Endereco);
    ContaBancaria.Copiar(outro.ContaBancaria);
}

void TgbCedente::Copiar(const TgbCedente &outro)
{
    TgbPessoa::Copiar(outro);
    CodigoCedente = outro.CodigoCedente;
    DigitoCodigoCedente = outro.DigitoCodigoCedente;
}

TgbTitulo::TgbTitulo(QObject *owner) : QObject(owner) {}

void TgbTitulo::Copiar(const TgbTitulo &outro)
{
    if (&outro == this)
        return;
    OcorrenciaOriginal = outro.OcorrenciaOriginal;
    DescricaoOcorrenciaOriginal = outro.DescricaoOcorrenciaOriginal;
    TipoOcorrencia = outro.TipoOcorrencia;
    MotivoRejeicaoComando = outro.MotivoRejeicaoComando;
    DescricaoMotivoRejeicaoComando = outro.DescricaoMotivoRejeicaoComando;
    Cedente.Copiar(outro.Cedente);
    Sacado.Copiar(outro.Sacado);
    LocalPagamento = outro.LocalPagamento;
    LocalPagamentoBanco = outro.LocalPagamentoBanco;
    SeuNumero = outro.SeuNumero;
    NossoNumero = outro.NossoNumero;
    NumeroDocumento = outro.NumeroDocumento;
    Carteira = outro.Carteira;
    AceiteDocumento = outro.AceiteDocumento;
    EspecieDocumento = outro.EspecieDocumento;
    DataProcessamento = outro.DataProcessamento;
    DataDocumento = outro.DataDocumento;
    DataVencimento = outro.DataVencimento;
    DataOcorrencia = outro.DataOcorrencia;
    DataCredito = outro.DataCredito;
    DataAbatimento = outro.DataAbatimento;
    DataDesconto = outro.DataDesconto;
    DataMoraJuros = outro.DataMoraJuros;
    DataProtesto = outro.DataProtesto;
    DataBaixa = outro.DataBaixa;
    ValorDocumento = outro.ValorDocumento;
    ValorDespesaCobranca = outro.ValorDespesaCobranca;
    ValorAbatimento = outro.ValorAbatimento;
    ValorDesconto = outro.ValorDesconto;
    ValorMoraJuros = outro.ValorMoraJuros;
    PercentualMulta = outro.PercentualMulta;
    ValorIOF = outro.ValorIOF;
    ValorOutrasDespesas = outro.ValorOutrasDespesas;
    ValorOutrosCreditos = outro.ValorOutrosCreditos;
    ValorPago = outro.ValorPago;
    Instrucoes = outro.Instrucoes;
    EmissaoBoleto = outro.EmissaoBoleto;
    // Convenio and LogoMarcaEmpresa stay this title's own
}

QString TgbTitulo::CalcularDigitoNossoNumero() const
{
    return DigitoNossoNumeroBoleto(*this);
}

TextosBoleto TgbTitulo::TextosDoBanco() const
{
    TextosBoleto textos;
    textos.AgenciaCodigoCedente =
        Cedente.ContaBancaria.CodigoAgencia + QLatin1Char('/') + Cedente.CodigoCedente;
    textos.NossoNumero = NossoNumero + QLatin1Char('-') + CalcularDigitoNossoNumero();
    textos.Carteira = Carteira;
    FormatarBoletoBanco(*this, textos);
    return textos;
}

int TgbTituloList::Add(const TgbTitulo &titulo)
{
    auto novo = std::make_unique<TgbTitulo>();
    novo->Copiar(titulo);
    titulos_.push_back(std::move(novo));
    return Count() - 1;
}

void TgbTituloList::Delete(int indice)
{
    titulos_.erase(titulos_.begin() + indice);
}
