// The CNAB 240 remittance of collection titles: the seven record types
// (file header, batch header, segments P, Q and R, batch trailer, file
// trailer) of each family's description (banking/layouts/cnab240, shared
// with the slip kit through cnab240_tables.h), and the writer of a whole
// file for the four families of banks the program sends it to. A file is one batch: header, batch header, P, Q
// and R per title (their sequence counts 1, 2, 3, ... through the batch),
// batch trailer (3 x titles + 2 records) and file trailer (3 x titles + 4).
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/bankfiles/cnab240_tables.h"
#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

struct ParcelaRemessa;

namespace cnab240 {

// The SICOOB nosso número of segment P: the bill number in 9 digits, its
// check digit (the slip's: sicoob400::DigitoNossoNumeroSicoob over the
// setup's cooperative, beneficiary code and digit and the bill), the
// instalment in 2 digits, "01", "1" and 5 blanks (20 characters). Throws
// RegistroFixo::CampoInvalido for a bill the digit cannot be taken of.
QString NossoNumeroSicoob(const ParcelaRemessa &p);

} // namespace cnab240

enum class FamiliaCNAB240 { Sicoob, Caixa, Itau, BancoBrasil };

// the bank's code (the name its file header carries is its description's)
int BancoDaFamilia(FamiliaCNAB240 f);

// what the two headers carry: the collection account and the company
struct CabecalhoCNAB240 {
    int banco = 0; // the setup's bank (the SICOOB family writes it; the others their own code)
    QString agencia, agenciaDigito, conta, contaDigito, convenio;
    QString empresaCNPJ, empresaRazao;
    int sequencia = 1;
    QDate geracao;
    // the firm's fixed agreement text that the other families write in the
    // file header instead of the setup's
    QString convenioFixo;
    // The SICOOB remittance form's own contents: the beneficiary code in the
    // header's account field, no agreement in the file header, the time of
    // generation and layout 081; segment P with the plan's interest from the
    // due date, registration "0", delivery "2" and 5 days to protest.
    bool formularioCobranca = false;
    QTime hora; // also Caixa's time of generation (zeros when not valid)
    // the beneficiary's code; Caixa's headers take the first title's and
    // this one only for a file without titles
    QString cedente, cedenteDigito;
};

// Writes the whole remittance of `parcelas` (each with its own collection
// account and payer) to `arquivo`. Throws RegistroFixo::CampoInvalido,
// saying which title and field, when a value does not fit its field.
void EscreverRemessaCNAB240(RegistroFixo::ArquivoSaida &arquivo, FamiliaCNAB240 familia,
                            const CabecalhoCNAB240 &cabecalho, const std::vector<ParcelaRemessa> &parcelas);
#pragma GCC visibility pop
