// The files of the CrediSIS cooperative (bank 097), each record one table of
// the record layer: the remittance (header, detail, optional-data record,
// trailer, 400 characters each) and its return, and the older collection
// movement file of one bank and issue date (header, detail, trailer).
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/return_settlement.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

struct BoletoArquivo;
struct ParcelaRemessa;

namespace TCrediSIS {

const RegistroFixo::Registro &REMESSA_HEADER();
const RegistroFixo::Registro &REMESSA_DETALHE();
const RegistroFixo::Registro &REMESSA_DETALHE_OPCIONAL();
const RegistroFixo::Registro &REMESSA_TRAILER();
const RegistroFixo::Registro &RETORNO_HEADER();
const RegistroFixo::Registro &RETORNO_DETALHE();

// the company whose titles a remittance sends
struct Empresa {
    QString razao;
    QString cnpj;
};

// The lines of one remittance: the header, for each instalment its detail
// and its optional-data record, the trailer; record sequences 1 to 2k + 2.
// Throws RegistroFixo::CampoInvalido naming the record and the field of a
// value that does not fit, ArquivoBancoRecusado for a company CNPJ without
// a check digit.
RegistroFixo::Linha Header(const BoletoArquivo &boleto, const Empresa &empresa, const QDate &data, int remessa);
RegistroFixo::Linha Detalhe(const ParcelaRemessa &p, const Empresa &empresa, const QDate &data, int sequencia);
RegistroFixo::Linha DetalheOpcional(const ParcelaRemessa &p, const QDate &data, int sequencia);
RegistroFixo::Linha Trailer(int sequencia);
void EscreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, const Empresa &empresa,
                     const QDate &data, int remessa, const std::vector<ParcelaRemessa> &parcelas);

// the payer type of the records: "02" for a company ("J"), "01" otherwise
QString TipoPagador(const ParcelaRemessa &p);

bool OcorrenciaPagamento(const QString &codigo);
QString DescricaoOcorrencia(const QString &codigo);

// The refusal of a payment whose amount paid is not the title's value plus
// interest less discount and rebate (the cooperative takes no partial
// payment): "campo valor pago: ..."; empty when it is, or when the record
// gives no amount paid or no title value.
QString DiferencaDoValorPago(const Decimal &pago, const Decimal &valorTitulo, const Decimal &juros,
                             const Decimal &descontos);

// A return file read whole: what its header says it belongs to and the
// titles of its type 1 records, each with its nosso número for the grid.
// The record is SICOOB's CNAB 400 return as to its amounts: the title's
// value at 153-165, the fee at 182-188, rebate, discount, amount paid and
// interest at 228, 241, 254 and 267. Throws ArquivoBancoRecusado, naming the
// line, for a file that is not a CrediSIS collection return, a line that is
// not 400 characters long, a field that does not read, a title of another
// agreement or a payment of another amount (DiferencaDoValorPago).
struct Retorno {
    IdentificacaoRetorno identificacao;
    std::vector<TituloRetorno> titulos;
    QStringList nossosNumeros;
};
Retorno LerRetorno(const QStringList &linhas);

// ---- the collection movement file

const RegistroFixo::Registro &MOVIMENTO_HEADER();
const RegistroFixo::Registro &MOVIMENTO_DETALHE();
const RegistroFixo::Registro &MOVIMENTO_TRAILER();

// the firm's collection account at the cooperative, as the header carries it
struct ContaCooperativa {
    QString agencia, conta, digito;
};

// The movement file of the instalments issued on `data`: header, one detail
// per instalment, trailer; the records numbered 1 to k + 2.
void EscreverMovimento(RegistroFixo::ArquivoSaida &arquivo, const ContaCooperativa &conta, const BoletoArquivo &boleto,
                       const Empresa &empresa, const QDate &data, const std::vector<ParcelaRemessa> &parcelas);
// "cob" + ddmmyy + ".txt": the name of the file of that day (in the
// folder that stands for "c:\")
QString NomeArquivoMovimento(const QDate &data);

} // namespace TCrediSIS
#pragma GCC visibility pop
