// SICOOB's CNAB 400 files: the remittance (header, one type 1 detail per
// instalment, trailer; lines of 400 characters) and the return, read into
// the titles the return settlement takes. The return header is in the
// arrangement of the remittance header (cooperative prefix, beneficiary
// code, bank identification), which is what the file is checked against.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/return_settlement.h"
#include "banking/slipkit/bankfiles/sicoob_return400.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

struct ParcelaRemessa;

namespace sicoob400 {

const RegistroFixo::Registro &Header();
const RegistroFixo::Registro &Detalhe();
const RegistroFixo::Registro &Trailer();

// The nosso-número check digit of the remittance detail: modulus 11 with
// the weights 3, 7, 9, 1 from the last character over the prefix (4), the
// beneficiary code (9), its digit and the number (7). Throws
// RegistroFixo::CampoInvalido when the number has more than 7 digits.
int DigitoNossoNumeroSicoob(const QString &prefixo, const QString &cedente, const QString &cedenteDigito,
                            int numero);

// what the header carries besides the selection
struct CabecalhoRemessa400 {
    QString empresaRazao, empresaCNPJ;
    QString agencia, agenciaDigito, cedente, cedenteDigito;
    int sequencia = 1;
    QDate gravacao;
};

// Writes the whole remittance; throws RegistroFixo::CampoInvalido naming
// the bill and the field of a value that does not fit.
void EscreverRemessa400(RegistroFixo::ArquivoSaida &arquivo, const CabecalhoRemessa400 &cabecalho,
                        const std::vector<ParcelaRemessa> &parcelas);

// whether a movement code of the return means the title was paid, and its text
bool OcorrenciaDePagamento(const QString &codigo);
QString DescricaoOcorrencia(const QString &codigo);

struct Retorno400 {
    IdentificacaoRetorno identificacao; // of the header
    std::vector<TituloRetorno> titulos;
};
// Reads the lines of a return file: the header (the first line, type "0")
// and every type 1 detail (LerDetalhesRetorno); other records are passed over. Throws
// ArquivoBancoRecusado, saying the line, for a file without a header or a
// detail that is not exactly 400 characters or holds a bad date or amount.
Retorno400 LerRetorno400(const QStringList &linhas);

} // namespace sicoob400
#pragma GCC visibility pop
