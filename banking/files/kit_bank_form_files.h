// The slip kit's bank files for the slip setups: the remittance of a
// setup's open instalments written by the kit's class of the setup's bank
// (each title prepared as the slips prepare it) and the bank's return read
// by the same class into the titles the one return settlement takes.
#pragma once
#pragma GCC visibility push(default)

#include "banking/files/remittance_common.h"
#include "banking/files/return_settlement.h"
#include "banking/slipkit/slip_title.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <vector>

class Connection;

// the bank's three-digit code, by which the kit finds its class
QString CodigoBancoKit(int banco);
// the kit's occurrences of a paid title (the liquidations)
bool OcorrenciaDeLiquidacao(TTipoOcorrencia ocorrencia);

// The lines of the remittance number `sequencia` of the instalments (all of
// the setup `boleto`) in the layout, as the kit's class of the setup's bank
// writes them. Throws ArquivoBancoRecusado with the kit's message (a bank
// without remittances, a title of another bank, a layout the bank does not
// write) or with the instalments of another setup; nothing is written.
QStringList LinhasRemessaKit(Connection &c, int empresa, const BoletoArquivo &boleto,
                             const std::vector<ParcelaRemessa> &parcelas, TLayoutArquivo layout, int sequencia,
                             const QDateTime &agora);
// The remittance into `arquivo`: a SICOOB setup's as the SICOOB form writes
// it (EscreverRemessaSicoob: its positions, nosso número with its digit,
// rates, fine and layout versions), any other bank's as the kit writes it
// (LinhasRemessaKit).
void EscreverRemessaKit(RegistroFixo::ArquivoSaida &arquivo, Connection &c, int empresa, const BoletoArquivo &boleto,
                        const std::vector<ParcelaRemessa> &parcelas, TLayoutArquivo layout, int sequencia,
                        const QDateTime &agora);
// That remittance's file, written as every remittance is (GravarRemessa:
// the setup's number under its row lock, the file whole or not at all).
RemessaGravada GravarRemessaKit(Connection &c, int empresa, const BoletoArquivo &boleto,
                                const std::vector<ParcelaRemessa> &parcelas, TLayoutArquivo layout,
                                const QString &pasta, const std::function<QString(int sequencia)> &nome,
                                const QDateTime &agora);

struct LeituraRetornoKit {
    IdentificacaoRetorno identificacao;
    std::vector<TituloRetorno> titulos;
    QStringList identificacoes; // per title: its nosso número
};
// Banco Real's instalment in the nosso número of its return (45-59): the
// slip's 15 digits, the setup's agreement followed by the instalment in at
// least 4 digits (NossoNumeroConvenio). Empty when the number is not of
// that agreement or holds anything but digits.
QString FaturaDoNossoNumeroReal(const QString &nossoNumero, const QString &convenio);

// The return file read by the kit's class of the setup's bank. A title's
// instalment is the firm's own number the bank gives back (SeuNumero, else
// NumeroDocumento; Caixa's and Banco Real's in their nosso número, which
// their returns give instead); it is paid on a liquidation; the credit date is the
// record's, `semDataCredito` when the record has none. Throws
// ArquivoBancoRecusado with the kit's message (a bank without returns, a
// file of another bank or layout, a field that is not a number).
LeituraRetornoKit LerRetornoKit(const BoletoArquivo &boleto, const QStringList &linhas, const QDate &semDataCredito);
#pragma GCC visibility pop
