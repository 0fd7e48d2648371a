// The slips of a monthly billing: the instalments of the working company's
// titles emitted on one date (each listed once, with its customer), their
// slip images in the slip folder, and the batch e-mail that sends each
// customer the image of its slip as an attachment.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/cancellable_import.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class Connection;
struct SetupBoleto;

struct ParcelaCobranca {
    int cliente = 0, fatura = 0, receber = 0;
    QString razao, email, sistema, cidade;
    QDate emissao, vencimento;
    Decimal valor, desconto;
};

// the list's query: :EMPRESA, :EMISSAO and, for the overdue ones, :HOJE
QString SqlParcelasCobranca(bool atrasadas);
// The instalments of the titles emitted on `emissao`, by customer name;
// with `atrasadasEm`, only those due before that day and not paid at all.
std::vector<ParcelaCobranca> ListarParcelasCobranca(Connection &c, int empresa, const QDate &emissao,
                                                    const std::optional<QDate> &atrasadasEm = std::nullopt);

// The slip image of every instalment listed, on the setup given (its bank's
// slip), into the slip folder (an image there is replaced). Answers the
// images written; a slip that cannot be made is told in `avisos` and the
// run goes on; the progress may cancel between instalments.
int GerarImagensCobranca(Connection &c, int empresa, const std::vector<ParcelaCobranca> &parcelas,
                         const SetupBoleto &setup, QStringList &avisos, const ProgressoImportacao &progresso = {});

// one message of the batch
struct EnvioBoleto {
    QString destinatario, mensagem, anexo;
};
// the message of one instalment prepared by hand (the grid's double click)
EnvioBoleto MensagemDaParcela(const ParcelaCobranca &p);

struct ResultadoLoteBoletos {
    int enviados = 0;
    QStringList naoEncontrados; // "Não encontrado:" + the image's path
};
// Every instalment with an e-mail address, in list order, once each: its
// image as the attachment of a message "Segue anexo" / "Obrigado" through
// `enviar` (the program's e-mail routine with the form's account); a
// missing image is listed and the batch goes on.
ResultadoLoteBoletos EnviarLoteBoletos(const std::vector<ParcelaCobranca> &parcelas,
                                       const std::function<bool(const EnvioBoleto &)> &enviar);
#pragma GCC visibility pop
