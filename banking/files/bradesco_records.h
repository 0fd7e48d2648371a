// The Bradesco CNAB 400 files: the remittance (header, detail type 1 with
// the title, detail type 2 with the messages, trailer) and the return
// (header and the type 1 detail of each title), each record one table of
// the record layer (bradesco_records400.h, shared with the slip kit); the
// nosso-número check digit; the writer of a whole remittance and the reader
// of a return into the titles the one settlement takes.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/return_settlement.h"
#include "banking/slipkit/bankfiles/bradesco_records400.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

struct BoletoArquivo;
struct ParcelaRemessa;

namespace TBradesco {

// The nosso-número check digit: modulus 11 with weights up to 7 over the
// wallet followed by the number filled with zeros to 11 digits; remainder 1
// gives "P", 0 gives "0", any other 11 minus it. Throws ErroConversao for a
// wallet or number that is not made of digits.
QString DigitoNossoNumero(const QString &carteira, const QString &nossoNumero);

// "APOS O VENCIMENTO COBRAR MULTA DE R$:1,50 E JUROS DE R$:0,05 AO DIA";
// where that passes the type 2 record's 80 positions, "APOS VENC. MULTA R$
// 24.691,20 E JUROS R$ 2.469,12 AO DIA"
inline constexpr int kLarguraInstrucao = 80;
QString TextoInstrucao(const ParcelaRemessa &p);

// The lines of one remittance: the header, for each instalment its type 1
// and type 2 records, the trailer; record sequences 1 to 2k + 2. `razao` is
// the company's name, `sequencia` the remittance number, `data` the day it
// is written. Throws RegistroFixo::CampoInvalido naming the record and the
// field of a value that does not fit.
RegistroFixo::Linha Header(const QString &cedente, const QString &razao, const QDate &data, int sequencia);
RegistroFixo::Linha Detalhe1(const ParcelaRemessa &p, int sequencia);
RegistroFixo::Linha Detalhe2(const ParcelaRemessa &p, int sequencia);
RegistroFixo::Linha Trailer(int sequencia);
void EscreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, const QString &razao,
                     const QDate &data, int sequencia, const std::vector<ParcelaRemessa> &parcelas);

// the movement codes of a return that mean the title was paid
bool OcorrenciaPagamento(const QString &codigo);
QString DescricaoOcorrencia(const QString &codigo);

// A return file read whole: what its header says it belongs to and its
// titles (type 1 records), each with the bank's identification of the
// title for the grid. Throws ArquivoBancoRecusado,
// naming the line, for a file that is not a Bradesco collection return, a
// line that is not 400 characters long or a field that does not read.
struct Retorno {
    IdentificacaoRetorno identificacao;
    std::vector<TituloRetorno> titulos;
    QStringList identificacoes;
    QString agenciaConta; // the wallet, agency and account of the details: the same on every title
};
Retorno LerRetorno(const QStringList &linhas);

} // namespace TBradesco
#pragma GCC visibility pop
