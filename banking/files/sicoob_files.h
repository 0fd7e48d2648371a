// The SICOOB remittance form's file actions without the form: the
// remittance of a setup's selection as a CNAB 400 or a CNAB 240 file, and
// the reading of a CNAB 400 return with the settlement of its payments.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/remittance_common.h"
#include "banking/files/return_settlement.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;

enum class LeiauteRemessa { Cnab400, Cnab240 };

// the working company's name and CNPJ as the file headers carry them
struct EmpresaArquivo {
    QString razao, cnpj;
};
EmpresaArquivo LerEmpresaArquivo(Connection &c, int empresa);

// The SICOOB remittance of `selecao` into `a`: the CNAB 400 file, or the
// CNAB 240 one with segments P, Q and R, as the SICOOB form writes them and
// the slip kit's form writes its SICOOB setups.
void EscreverRemessaSicoob(RegistroFixo::ArquivoSaida &a, const EmpresaArquivo &e, const BoletoArquivo &boleto,
                           const std::vector<ParcelaRemessa> &selecao, LeiauteRemessa leiaute, int sequencia,
                           const QDate &hoje, const QTime &agora);

// Writes `selecao` (the open instalments of the setup) as the setup's next
// remittance file "remessa<number>.txt" in `pasta`, and advances the
// setup's number (GravarRemessa).
RemessaGravada GerarRemessaSicoob(Connection &c, int empresa, const BoletoArquivo &boleto,
                                  const std::vector<ParcelaRemessa> &selecao, LeiauteRemessa leiaute,
                                  const QString &pasta, const QDate &hoje, const QTime &agora);

// Reads the return file `caminho`, checks that it is of `boleto`, and
// settles its payments (BaixarRetorno; with `baixar` false only lists).
// Throws ArquivoBancoRecusado before anything is settled when the file is
// missing, malformed or of another setup.
ResultadoRetorno ProcessarRetornoSicoob(Connection &c, const BoletoArquivo &boleto, const QString &caminho,
                                        const DestinoRetorno &destino, bool baixar = true,
                                        const ProgressoImportacao &progresso = {});
#pragma GCC visibility pop
